#include "graphs/EntityBlockSums.h"

#include <algorithm>

namespace qm::graphs {

void EntityBlockSums::update(RecordStore& store)
{
    if (store_ == &store && changes_ == store.changeCount())
        return;
    store_ = &store;
    changes_ = store.changeCount();
    const std::size_t count = store.registerTable().Count();
    stride_ = std::max(leastStride, (count + mostBlocks - 1) / mostBlocks);
    const std::size_t blocks = (count + stride_ - 1) / stride_;
    allAccounts_ = AccountBlocks{allAccountsId, std::vector<Block>(blocks)};
    oneAccount_ = AccountBlocks{};
}

EntityBlockSums::AccountBlocks& EntityBlockSums::blocksOf(RecordId account)
{
    if (account == allAccountsId)
        return allAccounts_;
    if (oneAccount_.account != account)
        oneAccount_ = AccountBlocks{account, std::vector<Block>(allAccounts_.blocks.size())};
    return oneAccount_;
}

bool EntityBlockSums::addBlock(std::size_t block, RecordId account, EntityKind grouping, Transfers transfers,
                               std::vector<ExactBucketTotals>& byEntity)
{
    AccountBlocks& blocks = blocksOf(account);
    if (block >= blocks.blocks.size())
        return false;
    Block& sums = blocks.blocks[block];
    if (!sums.built) {
        const std::size_t first = block * stride_;
        build(sums, first, std::min(first + stride_, store_->registerTable().Count()), account);
    }
    const GroupingTotals& totals = sums.groupings[static_cast<std::size_t>(grouping)];
    if (!totals.summed)
        return false;
    const std::size_t end = transfers == Transfers::Include ? totals.entities.size() : totals.transfersStart;
    for (std::size_t k = 0; k < end; ++k) {
        const RecordId id = totals.entities[k];
        if (byEntity.size() <= id)
            byEntity.resize(std::size_t(id) + 1);
        byEntity[id].add(totals.totals[k]);
    }
    return true;
}

void EntityBlockSums::build(Block& block, std::size_t first, std::size_t end, RecordId account)
{
    block.built = true;
    const TransactionTable& table = store_->registerTable();
    const SplitList& splits = store_->allSplits();
    const CategoryTable& categories = store_->categories();
    bool exact = true;
    bool idsInArrays = true;
    const auto gather = [&](EntityKind grouping, std::size_t transfer, RecordId id, __int128 units,
                            CalendarDate date) {
        if (id == 0) // no entity: no bucket of the pie takes it
            return;
        if (id > largestEntityId) {
            idsInArrays = false;
            return;
        }
        const auto g = static_cast<std::size_t>(grouping);
        std::vector<ExactBucketTotals>& totals = gathering_[g][transfer];
        if (totals.size() <= id)
            totals.resize(std::size_t(id) + 1);
        if (totals[id].count == 0)
            touched_[g][transfer].push_back(id);
        totals[id].add(units, date);
    };
    for (std::size_t i = first; i < end && exact && idsInArrays; ++i) {
        const Transaction& t = table.At(i);
        if (t.id == 0 || (account != allAccountsId && t.accountId != account))
            continue;
        const std::size_t transfer = isTransfer(t) ? 1 : 0;
        const std::optional<__int128> units = exactUnitsOf(t.amount);
        if (!units) {
            exact = false;
            break;
        }
        gather(EntityKind::Account, transfer, t.accountId, *units, t.date);
        gather(EntityKind::Payee, transfer, t.payeeId, *units, t.date);
        if (t.splitCount == 0) {
            gather(EntityKind::Category, transfer, t.categoryId, *units, t.date);
            continue;
        }
        // A split transaction counts for categories by its lines, each for the line's category.
        splits.CollectFor(t.key, scratchSplits_);
        for (std::size_t s = 0; s < scratchSplits_.Count() && exact; ++s) {
            const Split& line = scratchSplits_.At(s);
            const std::optional<__int128> lineUnits = exactUnitsOf(line.amount);
            if (lineUnits)
                gather(EntityKind::Category, transfer, categories.IdOfKey(line.categoryKey), *lineUnits, t.date);
            exact = lineUnits.has_value();
        }
    }
    const std::size_t mostEntities = (end - first) / entriesPerEntity;
    for (std::size_t g = 0; g < block.groupings.size(); ++g) {
        GroupingTotals& kept = block.groupings[g];
        kept.summed = exact && idsInArrays && touched_[g][0].size() + touched_[g][1].size() <= mostEntities;
        for (std::size_t transfer = 0; transfer < 2; ++transfer) {
            if (transfer == 1)
                kept.transfersStart = std::uint32_t(kept.entities.size());
            for (const RecordId id : touched_[g][transfer]) {
                ExactBucketTotals& totals = gathering_[g][transfer][id];
                if (kept.summed) {
                    kept.entities.push_back(id);
                    kept.totals.push_back(totals);
                }
                totals = ExactBucketTotals{};
            }
            touched_[g][transfer].clear();
        }
        kept.entities.shrink_to_fit();
        kept.totals.shrink_to_fit();
    }
}

std::size_t EntityBlockSums::heldBytes() const
{
    std::size_t bytes = 0;
    for (const AccountBlocks* blocks : {&allAccounts_, &oneAccount_}) {
        bytes += blocks->blocks.capacity() * sizeof(Block);
        for (const Block& block : blocks->blocks) {
            for (const GroupingTotals& totals : block.groupings)
                bytes += totals.entities.capacity() * sizeof(RecordId)
                       + totals.totals.capacity() * sizeof(ExactBucketTotals);
        }
    }
    return bytes;
}

} // namespace qm::graphs
