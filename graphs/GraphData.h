#pragma once
// The numbers behind the two chart screens: a list of criteria and a list of buckets, filled by
// one pass over the register. The bar and trend charts total the transactions per period (one
// criterion per bucket); the pie totals them per account, category or payee (one criterion for
// all buckets) and then turns the totals into shares. Built for a store, the pass reads only the
// register's entries in the asked dates, the chart's total of everything before its start comes
// from the running totals of RegisterCheckpoints, and the pie adds the totals of the blocks of
// EntityBlockSums its dates cover, so that a draw after a menu choice does not read a register of
// a million entries. The pie sums exactly (ExactBucketTotals) unless an amount it adds is no whole
// number of units; then it adds doubles in register order, as the charts always do.

#include "graphs/EntityBlockSums.h"
#include "graphs/GraphBucket.h"
#include "graphs/RegisterCheckpoints.h"
#include "store/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qm::graphs {

enum class Grouping { ByAccount = 0, ByCategory = 1, ByPayee = 2 };

// The pie's flow kinds by their menu codes.
enum class FlowKind : char16_t { Income = u'D', Expense = u'P', NetIncome = u'A', NetExpense = u'L' };

// The three switches of finishShares.
enum class ShareMode { SideOnly, Net };  // count only the side's part of each entity, or its balance
enum class FlowSide { Income, Expense };
enum class OppositeSign { Keep, Drop };

struct FlowSwitches {
    ShareMode mode;
    FlowSide side;
    OppositeSign opposite;
};
FlowSwitches flowSwitches(FlowKind kind, Grouping grouping);

class GraphData {
public:
    // Out of line: the graph data holds many containers (the block totals' among them), whose
    // making and freeing need not be inlined wherever a graph data is made.
    GraphData();
    ~GraphData();
    // Resets every bucket and criterion and empties both lists.
    void resetGraph();
    void addCriterion(const TransactionFilter& filter);
    void addBucket(const GraphBucket& bucket);
    // The entry, or nullptr outside 0 .. count - 1.
    GraphBucket* bucketAt(std::size_t i);
    const TransactionFilter* criterionAt(std::size_t i) const;
    std::size_t bucketCount() const { return buckets_.size(); }
    std::size_t criterionCount() const { return criteria_.size(); }
    std::vector<GraphBucket>& buckets() { return buckets_; }

    // Resets the buckets and adds every transaction to each bucket j whose criterion j it matches.
    void aggregateByCriteria(const TransactionTable& transactions);
    // Resets the buckets and adds every transaction that matches criterion 0 to the bucket of its
    // entity; a split transaction grouped by category adds its lines instead, each to the bucket
    // of the line's category. Summed exactly, as every pie is (see above).
    void aggregateByEntity(const TransactionTable& transactions, const SplitList& allSplits);
    // Drops the empty buckets and, as the switches say, those of the other side; sorts the rest
    // largest first on the income side, most negative first on the expense side; gives the shares.
    // Returns the number of kept buckets.
    std::size_t finishShares(ShareMode mode, FlowSide side, OppositeSign opposite);
    // The total the shares are parts of: the nets of the buckets with a share, as the last
    // finishShares summed them; 0 before any.
    double shareTotal() const { return shareTotal_; }

    // The period series of the bar and trend charts: bucket 0 totals everything before start,
    // buckets 1 .. slots - 1 one period each, from start on (a period's start belongs to it).
    void buildPeriodSeries(RecordStore& store, RecordId account, CalendarDate start, char16_t period,
                           Transfers transfers, std::size_t slots);
    // The pie's entity totals over [from, to), aggregated and finished; gives the number of kept
    // buckets. A single account (not allAccountsId) limits the totals by category or payee.
    std::size_t buildEntityTotals(RecordStore& store, Grouping grouping, FlowKind flow, RecordId account,
                                  CalendarDate from, CalendarDate to, Transfers transfers);

private:
    // What a build was asked: the same question of a store that has not changed since gets the
    // same buckets, kept from then, without a pass over the register (a redraw follows every
    // menu choice, and most choices change only how the buckets are drawn).
    struct Question {
        const RecordStore* store = nullptr;
        std::uint64_t changes = 0;
        bool entityTotals = false;
        RecordId account = 0;
        CalendarDate from = 0;
        CalendarDate to = 0;
        char16_t period = 0;
        Transfers transfers = Transfers::Include;
        Grouping grouping = Grouping::ByAccount;
        FlowKind flow = FlowKind::Income;
        std::size_t slots = 0;
        bool operator==(const Question&) const = default;
    };
    // True when the question was the last one answered: the buckets and criteria are then its
    // answer again. Otherwise notes the question for keepAnswer.
    bool answerAgain(const Question& question);
    void keepAnswer();
    // The aggregations over a register that inDateOrder (if not nullptr) holds the checkpoints
    // of: only the entries in the criteria's dates are read, and where blockSums (if not nullptr)
    // holds the totals of that register's blocks, only the entries of the blocks it has no totals
    // for.
    void aggregateByCriteria(const TransactionTable& transactions, const RegisterCheckpoints* inDateOrder);
    void aggregateByEntity(const TransactionTable& transactions, const SplitList& allSplits,
                           const RegisterCheckpoints* inDateOrder, EntityBlockSums* blockSums);
    // aggregateByCriteria for criteria that are consecutive periods of the same conditions.
    void aggregateByPeriod(const TransactionTable& transactions, std::size_t used,
                           const RegisterCheckpoints* inDateOrder);
    // The checkpoints of the store's register, or nullptr when it is not in date order.
    const RegisterCheckpoints* checkpointsOf(RecordStore& store, RegisterCheckpoints::Kept kept);

    std::vector<GraphBucket> buckets_;
    std::vector<TransactionFilter> criteria_;
    SplitList scratchSplits_;
    RegisterCheckpoints checkpoints_;
    EntityBlockSums blockSums_;
    double shareTotal_ = 0;
    std::optional<Question> answered_;
    std::vector<GraphBucket> answeredBuckets_;
    std::vector<TransactionFilter> answeredCriteria_;
    double answeredShareTotal_ = 0;
};

} // namespace qm::graphs
