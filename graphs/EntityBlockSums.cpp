/*
 * Keeps exact totals per entity for date ranges of the register, so that a pie can add them in
 * place of reading the entries. After a change of the store, update must run before addBlock: it
 * replays the saves into the kept totals or lays the blocks out anew, then looks up the blocks'
 * positions. addBlock answers from kept totals or has build sum the block on first demand. build
 * gathers by entity id in arrays shared by all blocks, and keep moves the result out and empties
 * them for the next block.
 */
#include "graphs/EntityBlockSums.h"

#include <algorithm>

namespace qm::graphs {

namespace {

// One past the largest id of count records, at most most.
template <typename IdAt>
std::size_t idsBelow(std::size_t count, IdAt idAt, std::size_t most)
{
    // Starting from 1 leaves a slot for id 0 even when the table is empty. Ids 3 and 7 give 8.
    std::size_t below = 1;
    for (std::size_t i = 0; i < count; ++i)
        below = std::max(below, std::min(std::size_t(idAt(i)) + 1, most));
    return below;
}

void addTo(std::vector<ExactBucketTotals>& byEntity, RecordId id, const ExactBucketTotals& totals)
{
    // The slots added by growing are empty totals, whose dates and sums change nothing when others
    // are added to them.
    if (byEntity.size() <= id)
        byEntity.resize(std::size_t(id) + 1);
    byEntity[id].add(totals);
}

// Gives share(entity, units) each amount a transaction adds to the totals of a grouping: a split
// transaction grouped by category its lines (lines()), each for the line's category. Stops with
// false at the first amount without exact units, or when share gives false.
template <typename Lines, typename Share>
bool sharesOf(const Transaction& t, EntityKind grouping, const CategoryTable& categories, Lines lines, Share share)
{
    if (grouping == EntityKind::Category && t.splitCount != 0) {
        for (const Split& line : lines()) {
            // A failure here may follow lines already shared, so a caller that gets false must
            // discard what it took.
            const std::optional<__int128> units = exactUnitsOf(line.amount);
            if (!units || !share(categories.IdOfKey(line.categoryKey), *units))
                return false;
        }
        return true;
    }
    const std::optional<__int128> units = exactUnitsOf(t.amount);
    const RecordId entity = grouping == EntityKind::Account ? t.accountId
                          : grouping == EntityKind::Payee   ? t.payeeId
                                                            : t.categoryId;
    return units && share(entity, *units);
}

} // namespace

void EntityBlockSums::update(RecordStore& store, const RegisterCheckpoints& inDateOrder)
{
    if (store_ == &store && changes_ == store.changeCount())
        return;
    // Changes counted by another store cannot be replayed, so a different store always leads to a
    // new layout.
    const auto saves = store_ == &store ? store.transactionSavesSince(changes_) : std::nullopt;
    // Stops at the first save that does not fit. The totals may then be half changed, which does
    // no harm because layOut below forgets them.
    const bool bySaves = saves && std::all_of(saves->begin(), saves->end(),
                                              [this](const RecordStore::TransactionSave& save) { return apply(save); });
    store_ = &store;
    changes_ = store.changeCount();
    if (!bySaves)
        layOut(store);
    // Positions are looked up again even after replayed saves, since an inserted entry shifts the
    // blocks after its own. The extra last element closes the last block.
    begins_.resize(starts_.size() + 1);
    for (std::size_t b = 0; b < starts_.size(); ++b)
        begins_[b] = inDateOrder.positionOf(starts_[b]);
    begins_.back() = store.registerTable().Count();
}

void EntityBlockSums::layOut(RecordStore& store)
{
    const TransactionTable& table = store.registerTable();
    const std::size_t count = table.Count();
    // Rounding up keeps the block count within mostBlocks: 10,000 entries give a stride of 4096
    // and 3 blocks, 1,000,000 give 31,250 and 32.
    stride_ = std::max(leastStride, (count + mostBlocks - 1) / mostBlocks);
    const std::size_t blocks = (count + stride_ - 1) / stride_;
    // The first block starts at date 0, not at its first entry's date, so an entry saved later
    // with an earlier date still finds a block.
    starts_.assign(blocks, 0);
    for (std::size_t b = 1; b < blocks; ++b)
        starts_[b] = table.At(b * stride_).date;
    allAccounts_ = AccountBlocks{allAccountsId, std::vector<Block>(blocks)};
    oneAccount_ = AccountBlocks{};

    AccountTable& accounts = store.accounts();
    const CategoryTable& categories = store.categories();
    const PayeeTable& payees = store.payees();
    // The order must be that of EntityKind, since the loop below indexes this array by grouping.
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

bool EntityBlockSums::apply(const RecordStore::TransactionSave& save)
{
    // Removals come first, so an edited transaction's old amounts leave the totals before its new
    // ones enter.
    for (const RecordStore::CountedTransaction& removed : save.removed) {
        if (!count(allAccounts_, removed, -1) || !count(oneAccount_, removed, -1))
            return false;
    }
    for (const RecordStore::CountedTransaction& added : save.added) {
        if (!count(allAccounts_, added, 1) || !count(oneAccount_, added, 1))
            return false;
    }
    return true;
}

bool EntityBlockSums::count(AccountBlocks& blocks, const RecordStore::CountedTransaction& counted, int direction)
{
    const Transaction& t = counted.transaction;
    // Nothing is kept for this entry, which counts as success. The check for no blocks also guards
    // the subtraction below, which needs a non-empty starts_.
    if (blocks.blocks.empty() || (blocks.account != allAccountsId && t.accountId != blocks.account))
        return true;
    // With starts 0, 100 and 200, date 100 finds 200 as the first later start and so falls in
    // block 1.
    const auto later = std::upper_bound(starts_.begin(), starts_.end(), t.date);
    Block& sums = blocks.blocks[std::size_t(later - starts_.begin()) - 1];
    const bool transfer = isTransfer(t);
    for (std::size_t g = 0; g < sums.size(); ++g) {
        GroupingTotals& kept = sums[g];
        // An unbuilt block needs no change: it will be summed from the store, which already holds
        // the save.
        if (!kept.built || !kept.summed)
            continue;
        // A transfer's entity is looked for among the transfers, any other among the rest.
        bool rebuild = false;
        const auto share = [&](RecordId entity, __int128 units) {
            if (entity == 0) // no entity: no bucket of the pie takes it
                return true;
            const auto first = kept.entities.begin() + (transfer ? kept.transfersStart : 0);
            const auto end = transfer ? kept.entities.end() : kept.entities.begin() + kept.transfersStart;
            auto found = std::find(first, end, entity);
            if (found == end) {
                if (direction < 0)
                    return false;
                // Inserting at the end of its own part keeps transfers last, and the same index in
                // totals keeps the two lists parallel. With entities 4, 9 and transfer 4, a new
                // non-transfer 7 gives 4, 9, 7, 4 and moves transfersStart from 2 to 3. The
                // insertion invalidates first and end, which are not used afterwards.
                found = kept.entities.insert(end, entity);
                kept.totals.insert(kept.totals.begin() + (found - kept.entities.begin()), ExactBucketTotals{});
                kept.transfersStart += transfer ? 0 : 1;
            }
            ExactBucketTotals& totals = kept.totals[std::size_t(found - kept.entities.begin())];
            if (direction > 0) {
                totals.add(units, t.date);
                return true;
            }
            // The earliest and latest dates cannot be taken back: an entity that loses an amount of
            // one of them while it keeps others has its block summed again when next asked.
            if (totals.count == 0)
                return false;
            // Losing its last amount empties the entity, dates included. It stays listed with
            // count 0 and adds nothing.
            if (totals.count == 1) {
                totals = ExactBucketTotals{};
                return true;
            }
            // With dates from 5 to 9, removing one of 7 leaves the range as it is, while removing
            // one of 9 asks for a rebuild. Zero units go to the positive side, as when they were
            // added.
            rebuild |= t.date == totals.earliest || t.date == totals.latest;
            (units < 0 ? totals.negative : totals.positive) -= units;
            --totals.count;
            return true;
        };
        // The lines come from the save, as the store's present ones may belong to a later state of
        // the transaction.
        const auto lines = [&]() -> const std::vector<Split>& { return counted.lines; };
        if (!sharesOf(t, EntityKind(g), store_->categories(), lines, share))
            return false;
        // Waits until all lines are taken out, as share still works on kept. The reset clears
        // built, so addBlock sums the block anew.
        if (rebuild)
            kept = GroupingTotals{};
    }
    return true;
}

EntityBlockSums::AccountBlocks& EntityBlockSums::blocksOf(RecordId account)
{
    if (account == allAccountsId)
        return allAccounts_;
    // Only one single account is remembered: asking for another drops the former's totals and its
    // worthSumming verdicts.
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
        // Only unbuilt blocks are given up here; a block summed earlier still answers from its
        // totals.
        if (!blocks.worthSumming[g])
            return false;
        const std::size_t first = begins_[block];
        const std::size_t end = begins_[block + 1];
        const bool added = build(totals, first, end, account, grouping, transfers, byEntity);
        // The register's last block, or one that saves have made shorter, may be too short to
        // judge the others by.
        if (end - first >= stride_ / 2)
            blocks.worthSumming[g] = totals.summed;
        // May be true although the totals were not kept: this pie has them from the gathering, and
        // the next one gets false.
        return added;
    }
    if (!totals.summed)
        return false;
    // An entity may stand in both parts; with transfers included, both its totals add into the
    // same slot.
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
        // A count of 0 marks the first amount of an id, so each id is listed once. Amounts of zero
        // units raise the count too.
        if (totals.count == 0)
            touched_[g][transfer].push_back(id);
        totals.add(units, date);
    };
    for (std::size_t i = first; i < end && exact; ++i) {
        const Transaction& t = table.At(i);
        if (t.id == 0 || (account != allAccountsId && t.accountId != account))
            continue;
        const std::size_t transfer = isTransfer(t) ? 1 : 0;
        // One scratch list serves all split transactions, so the lines are valid only until the
        // next are collected.
        const auto lines = [&]() -> const std::vector<Split>& {
            splits.CollectFor(t.key, scratchSplits_);
            return scratchSplits_.lines();
        };
        exact = sharesOf(t, grouping, categories, lines, [&](RecordId entity, __int128 units) {
            gather(transfer, entity, units, t.date);
            return true;
        });
    }
    const bool summed = exact && idsGathered;
    // Runs after a failure too, because it empties the gathering arrays. A block of 4096 entries
    // may keep up to 512 entities.
    keep(kept, grouping, summed, (end - first) / entriesPerEntity, transfers, byEntity);
    return summed;
}

void EntityBlockSums::keep(GroupingTotals& kept, EntityKind grouping, bool summed, std::size_t mostEntities,
                           Transfers transfers, std::vector<ExactBucketTotals>& byEntity)
{
    const auto g = static_cast<std::size_t>(grouping);
    // Set even when the sums failed, so later pies do not try the same block again.
    kept.built = true;
    // An entity with both transfers and other entries counts twice, as it takes two places.
    kept.summed = summed && touched_[g][0].size() + touched_[g][1].size() <= mostEntities;
    for (std::size_t transfer = 0; transfer < 2; ++transfer) {
        if (transfer == 1)
            kept.transfersStart = std::uint32_t(kept.entities.size());
        const bool asked = transfer == 0 || transfers == Transfers::Include;
        for (const RecordId id : touched_[g][transfer]) {
            ExactBucketTotals& totals = gathering_[g][transfer][id];
            if (summed && asked)
                addTo(byEntity, id, totals);
            // Transfers are kept even when this pie leaves them out, so a later one can include
            // them without another pass.
            if (kept.summed) {
                kept.entities.push_back(id);
                kept.totals.push_back(totals);
            }
            // Resetting only touched slots makes the cost follow the block's entities, not the
            // whole id range.
            totals = ExactBucketTotals{};
        }
        touched_[g][transfer].clear();
    }
    kept.entities.shrink_to_fit();
    kept.totals.shrink_to_fit();
}

} // namespace qm::graphs
