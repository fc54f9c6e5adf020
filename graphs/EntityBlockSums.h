#pragma once
// The pie's totals per block of the register: for each stretch of some thousands of entries, the
// exact totals of every account, category (split lines by their own categories) and payee, the
// transfers apart from the rest, so that a pie over years of a register of a million entries adds
// the totals of the blocks its dates cover and reads only the entries of at most two partial
// blocks. A block is summed the first time a pie of its grouping covers it whole, for every flow
// and with and without transfers. Exact sums (store/ExactTotals.h) do not depend on the order of
// the amounts, so the blocks' totals added together are the totals of one pass over their
// entries.
//
// A block stands for a range of dates, fixed when the blocks are laid out, not for a range of
// positions: a save that inserts an entry shifts every later position but leaves every other
// entry in its block. So each save of transactions alone (RecordStore::transactionSavesSince) is
// taken out of and added into the totals of the blocks its dates fall in, and the other blocks
// keep theirs; any other change of the store lays the blocks out again and forgets every total.
//
// Invariant:
//   B1. A summed block's totals are the exact totals of its live entries (of the account asked,
//       or of all), as the store held them at the change count of the last update.
//   B2. Block b holds the entries dated from starts_[b] up to starts_[b + 1] (the last one every
//       later date), at the positions from begins_[b] up to begins_[b + 1].

#include "graphs/GraphBucket.h"
#include "graphs/RegisterCheckpoints.h"
#include "store/RecordStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::graphs {

class EntityBlockSums {
public:
    // Brings the blocks' totals to the store's present change count: by the saves that were its
    // changes since they were up to date, otherwise by forgetting them all and laying the blocks
    // out again for its register. The register must be in date order, as inDateOrder
    // found it at the store's present change count.
    void update(RecordStore& store, const RegisterCheckpoints& inDateOrder);
    std::size_t blockCount() const { return starts_.size(); }
    // The entries of block b are at the positions from blockBegin(b) up to blockBegin(b + 1).
    std::size_t blockBegin(std::size_t block) const { return begins_[block]; }
    // Adds the totals of a block for the entries of one account (or allAccountsId) into byEntity,
    // indexed by the grouping's entity id (grown as needed), and gives true. False leaves
    // byEntity alone: the block has no totals (an amount that is no whole number of units, an
    // entity id beyond the gathered ones, or, after the pie that summed it, so many entities
    // that its totals would cost about as much to add as its entries), and the caller passes
    // over its entries instead.
    bool addBlock(std::size_t block, RecordId account, EntityKind grouping, Transfers transfers,
                  std::vector<ExactBucketTotals>& byEntity);

private:
    // The totals of one grouping in one block: the entries that are no transfers first, from
    // transfersStart on the transfers.
    struct GroupingTotals {
        bool built = false;
        bool summed = false;
        std::uint32_t transfersStart = 0;
        std::vector<RecordId> entities;
        std::vector<ExactBucketTotals> totals;
    };
    using Block = std::array<GroupingTotals, 3>; // by EntityKind
    // The blocks of the entries of one account, or of all. Once a whole block of a grouping had
    // no totals worth keeping, the others would most likely not have either, and are left
    // unsummed: the pie reads their entries, as it would without block totals.
    struct AccountBlocks {
        RecordId account = 0;
        std::vector<Block> blocks;
        std::array<bool, 3> worthSumming{true, true, true}; // by EntityKind
    };
    // The fewest entries in a block, and the most blocks: a longer register gets longer blocks.
    static constexpr std::size_t leastStride = 4096;
    static constexpr std::size_t mostBlocks = 32;
    // A grouping's totals in a block are kept while it has at most one entity (with or without
    // transfers) for each eighth of the block's entries: at most 6 bytes a transaction for each
    // grouping.
    static constexpr std::size_t entriesPerEntity = 8;
    // The sums of a block are gathered in arrays indexed by entity id, as large as the largest id
    // of the grouping's table (the store numbers them from 1), but no larger than this; an entry
    // naming an id beyond leaves its block without totals of that grouping.
    static constexpr std::size_t mostGatheredIds = std::size_t(1) << 20;

    AccountBlocks& blocksOf(RecordId account);
    // Forgets every total and lays the blocks out again: equal numbers of entries, as dated now.
    void layOut(RecordStore& store);
    // Takes the save's removed transactions out of the kept totals and adds its stored ones in;
    // false when the totals do not hold what the save says it removed (they must be forgotten).
    bool apply(const RecordStore::TransactionSave& save);
    bool count(AccountBlocks& blocks, const RecordStore::CountedTransaction& counted, int direction);
    // Sums a block of a grouping and, when its amounts were summed exactly, adds the totals into
    // byEntity as addBlock does (also those of a block with too many entities to keep) and
    // gives true.
    bool build(GroupingTotals& kept, std::size_t first, std::size_t end, RecordId account, EntityKind grouping,
               Transfers transfers, std::vector<ExactBucketTotals>& byEntity);
    // Adds a grouping's gathered totals into byEntity when they were summed exactly, keeps them in
    // the block's totals when they are worth keeping, and clears the gathering.
    void keep(GroupingTotals& kept, EntityKind grouping, bool summed, std::size_t mostEntities, Transfers transfers,
              std::vector<ExactBucketTotals>& byEntity);

    RecordStore* store_ = nullptr;
    std::uint64_t changes_ = 0;
    std::size_t stride_ = leastStride; // the blocks' length as they were laid out
    std::vector<CalendarDate> starts_;
    std::vector<std::size_t> begins_{0};
    // All accounts' blocks and those of the last single account asked about.
    AccountBlocks allAccounts_;
    AccountBlocks oneAccount_;
    SplitList scratchSplits_;
    // Gathering a block's totals: by grouping, transfers and entity id; which ids were touched.
    std::array<std::array<std::vector<ExactBucketTotals>, 2>, 3> gathering_;
    std::array<std::array<std::vector<RecordId>, 2>, 3> touched_;
};

} // namespace qm::graphs
