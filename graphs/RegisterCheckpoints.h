#pragma once
// Running totals of the register saved every few thousand entries, for all accounts and for each
// account, with and without transfers, so that the chart's bucket of everything before its start
// costs one saved state carried on over at most one stretch of entries instead of a pass over the
// whole register. Carried on from the saved state, the amounts are added in the same order as by
// a pass from the first entry, so every sum is the same double. The ranges of dates the charts
// ask about are found by a search, since the register is in date order (the deleted entries left
// in place included); a register found out of that order (not compacted) gets no checkpoints, and
// its users pass over all of it. A save of transactions alone leaves the register in date order,
// so after one only the order is known without a pass.

#include "graphs/GraphBucket.h"
#include "store/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::graphs {

class RegisterCheckpoints {
public:
    // What update finds out: only whether the register is in date order (all the pie needs), or
    // the running totals too.
    enum class Kept { Order, Totals };
    // Looks at the store's register in one pass, unless that was done for that store at its
    // present change count and kept as much, or only the order is asked and the store's last
    // change was a save that left it (savedInOrder).
    void update(RecordStore& store, Kept kept);
    // Whether the register was in date order at the last update.
    bool inDateOrder() const { return table_ != nullptr; }
    // The position of the register's first entry dated at or after date (inDateOrder only).
    std::size_t positionOf(CalendarDate date) const;
    // Sets the totals of bucket (reset before) to those of the live entries before position end
    // that filter matches, added in register order, and gives true; false, leaving the bucket
    // alone, for a filter of any conditions but an account and no transfers (as the charts ask),
    // or of an account whose totals were not kept, or when update kept only the order.
    bool addBefore(std::size_t end, const TransactionFilter& filter, GraphBucket& bucket) const;

private:
    // The totals of one account (or all) with or without transfers at every checkpoint.
    struct Totals {
        std::vector<GraphBucket> saved; // before entries 0, stride_, 2 * stride_, ...
        GraphBucket running;
    };
    // The fewest entries between checkpoints, and the most saved totals in all (about 5 MiB): a
    // store of many accounts gets checkpoints further apart. Beyond this many accounts, or for an
    // account id beyond the largest, only the totals of all accounts are kept.
    static constexpr std::size_t leastStride = 4096;
    static constexpr std::size_t mostSavedTotals = 65536;
    static constexpr std::size_t mostAccounts = 256;
    static constexpr RecordId largestAccountId = 0xFFFF;

    // nullptr for an account that has no totals of its own.
    const Totals* totalsOf(RecordId accountId, bool withTransfers) const;
    void forget();
    // Whether the register, in date order at the last update, still is after the store's changes
    // since: when they were all saves of transactions alone.
    bool savedInOrder(const RecordStore& store) const;

    const RecordStore* store_ = nullptr;
    std::uint64_t changes_ = 0;
    const TransactionTable* table_ = nullptr;
    Kept kept_ = Kept::Order;
    std::size_t stride_ = leastStride;
    // Index 0 stands for all accounts, index s > 0 for the account with slotOfAccount_[id] == s;
    // even entries count transfers, odd ones leave them out.
    std::vector<Totals> totals_;
    std::vector<std::uint32_t> slotOfAccount_;
    // Whether every account an entry names has totals of its own: an account without them then
    // has no entries.
    bool everyAccountHasTotals_ = false;
};

} // namespace qm::graphs
