#include "graphs/EntityBlockSums.h"

#include <algorithm>

namespace qm::graphs {

namespace {

// One past the largest id of count records, at most most.
template <typename IdAt>
std::size_t idsBelow(std::size_t count, IdAt idAt, std::size_t most)
{
    std::size_t below = 1;
    for (std::size_t i = 0; i < count; ++i)
        below = std::max(below, std::min(std::size_t(idAt(i)) + 1, most));
    return below;
}

void addTo(std::vector<ExactBucketTotals>& byEntity, RecordId id, const ExactBucketTotals& totals)
{
    if (byEntity.size() <= id)
        byEntity.resize(std::size_t(id) + 1);
    byEntity[id].add(totals);
}

} // namespace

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

    AccountTable& accounts = store.accounts();
    const CategoryTable& categories = store.categories();
    const PayeeTable& payees = store.payees();
    const std::size_t idsOf[] = {
        idsBelow(accounts.Count(WithAll::No), [&](std::size_t i) { return accounts.EntryAt(i, WithAll::No)->id; },
                 mostGatheredIds),
        idsBelow(categories.Count(), [&](std::size_t i) { return categories.entries()[i].id; }, mostGatheredIds),
        idsBelow(payees.Count(), [&](std::size_t i) { return payees.At(i).id; }, mostGatheredIds)};
    for (std::size_t g = 0; g < gathering_.size(); ++g) {
        for (std::vector<ExactBucketTotals>& gathering : gathering_[g])
            gathering.assign(idsOf[g], ExactBucketTotals{});
    }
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
    const auto g = static_cast<std::size_t>(grouping);
    GroupingTotals& totals = sums[g];
    if (!totals.built) {
        if (!blocks.worthSumming[g])
            return false;
        const std::size_t first = block * stride_;
        const std::size_t end = std::min(first + stride_, store_->registerTable().Count());
        const bool added = build(totals, first, end, account, grouping, transfers, byEntity);
        // The register's last block may be too short to judge the others by.
        if (end - first == stride_)
            blocks.worthSumming[g] = totals.summed;
        return added;
    }
    if (!totals.summed)
        return false;
    const std::size_t end = transfers == Transfers::Include ? totals.entities.size() : totals.transfersStart;
    for (std::size_t k = 0; k < end; ++k)
        addTo(byEntity, totals.entities[k], totals.totals[k]);
    return true;
}

bool EntityBlockSums::build(GroupingTotals& kept, std::size_t first, std::size_t end, RecordId account,
                            EntityKind grouping, Transfers transfers, std::vector<ExactBucketTotals>& byEntity)
{
    const TransactionTable& table = store_->registerTable();
    const SplitList& splits = store_->allSplits();
    const CategoryTable& categories = store_->categories();
    const auto g = static_cast<std::size_t>(grouping);
    bool exact = true;
    bool idsGathered = true;
    const auto gather = [&](std::size_t transfer, RecordId id, __int128 units, CalendarDate date) {
        std::vector<ExactBucketTotals>& gathering = gathering_[g][transfer];
        if (id >= gathering.size()) {
            idsGathered = false;
            return;
        }
        if (id == 0) // no entity: no bucket of the pie takes it
            return;
        ExactBucketTotals& totals = gathering[id];
        if (totals.count == 0)
            touched_[g][transfer].push_back(id);
        totals.add(units, date);
    };
    for (std::size_t i = first; i < end && exact; ++i) {
        const Transaction& t = table.At(i);
        if (t.id == 0 || (account != allAccountsId && t.accountId != account))
            continue;
        const std::size_t transfer = isTransfer(t) ? 1 : 0;
        if (grouping == EntityKind::Category && t.splitCount != 0) {
            // A split transaction counts for categories by its lines, each for the line's category.
            splits.CollectFor(t.key, scratchSplits_);
            for (std::size_t s = 0; s < scratchSplits_.Count() && exact; ++s) {
                const Split& line = scratchSplits_.At(s);
                const std::optional<__int128> lineUnits = exactUnitsOf(line.amount);
                exact = lineUnits.has_value();
                if (exact)
                    gather(transfer, categories.IdOfKey(line.categoryKey), *lineUnits, t.date);
            }
            continue;
        }
        const std::optional<__int128> units = exactUnitsOf(t.amount);
        exact = units.has_value();
        if (exact) {
            const RecordId entity = grouping == EntityKind::Account ? t.accountId
                                  : grouping == EntityKind::Payee   ? t.payeeId
                                                                    : t.categoryId;
            gather(transfer, entity, *units, t.date);
        }
    }
    const bool summed = exact && idsGathered;
    keep(kept, grouping, summed, (end - first) / entriesPerEntity, transfers, byEntity);
    return summed;
}

void EntityBlockSums::keep(GroupingTotals& kept, EntityKind grouping, bool summed, std::size_t mostEntities,
                           Transfers transfers, std::vector<ExactBucketTotals>& byEntity)
{
    const auto g = static_cast<std::size_t>(grouping);
    kept.built = true;
    kept.summed = summed && touched_[g][0].size() + touched_[g][1].size() <= mostEntities;
    for (std::size_t transfer = 0; transfer < 2; ++transfer) {
        if (transfer == 1)
            kept.transfersStart = std::uint32_t(kept.entities.size());
        const bool asked = transfer == 0 || transfers == Transfers::Include;
        for (const RecordId id : touched_[g][transfer]) {
            ExactBucketTotals& totals = gathering_[g][transfer][id];
            if (summed && asked)
                addTo(byEntity, id, totals);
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

} // namespace qm::graphs
