/*
 * One walk over the register checks that its dates never go back and, when totals are wanted,
 * saves the running totals at regular distances, for all accounts together and per account, with
 * and without transfers. A total of everything before a position is then the nearest saved total
 * plus the few entries after it. The update has to come first, and the lookups by position need a
 * register that it found in date order.
 */
#include "graphs/RegisterCheckpoints.h"

#include <algorithm>

namespace qm::graphs {

void RegisterCheckpoints::update(RecordStore& store, Kept kept)
{
    // Kept totals also answer a call that needs only the order, but not the other way round.
    if (store_ == &store && changes_ == store.changeCount() && (kept_ == Kept::Totals || kept == Kept::Order))
        return;
    if (kept == Kept::Order && store_ == &store && savedInOrder(store)) {
        // The running totals of the charts are not brought up to date by the save.
        const TransactionTable* table = table_;
        // This clears table_, hence the copy taken before it.
        forget();
        table_ = table;
        changes_ = store.changeCount();
        kept_ = kept;
        return;
    }
    store_ = &store;
    changes_ = store.changeCount();
    kept_ = kept;
    forget();
    const TransactionTable& table = store.registerTable();
    const std::size_t count = table.Count();
    const std::size_t accounts = store.accounts().Count(WithAll::No);
    const bool perAccount = accounts <= mostAccounts;
    everyAccountHasTotals_ = perAccount;
    const std::size_t slots = 2 * (1 + (perAccount ? accounts : 0));
    // The stride grows with entries times slots, which bounds the saved totals by about
    // mostSavedTotals plus one per slot.
    stride_ = std::max(leastStride, count * slots / mostSavedTotals + 1);
    totals_.assign(2, Totals{});
    CalendarDate previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Transaction& t = table.At(i);
        if (t.date < previous) {
            // The store and its change count stay noted, so an unchanged register out of order is
            // not walked again.
            forget();
            return;
        }
        previous = t.date;
        if (kept == Kept::Order)
            continue;
        // Saving comes before the entry is added and before deleted ones are skipped: checkpoint c
        // covers exactly the entries before c * stride_, and none is left out.
        if (i % stride_ == 0) {
            for (Totals& totals : totals_)
                totals.saved.push_back(totals.running);
        }
        if (t.id == 0) // a deleted entry left in its place
            continue;
        const bool transfer = isTransfer(t);
        totals_[0].running.add(t.amount, t.date);
        if (!transfer)
            totals_[1].running.add(t.amount, t.date);
        if (!perAccount)
            continue;
        if (t.accountId > largestAccountId) {
            everyAccountHasTotals_ = false;
            continue;
        }
        if (t.accountId >= slotOfAccount_.size())
            slotOfAccount_.resize(std::size_t(t.accountId) + 1, 0);
        std::uint32_t& slot = slotOfAccount_[t.accountId];
        if (slot == 0) {
            // The pair for all accounts is counted too, so this holds once mostAccounts accounts
            // have their own.
            if (totals_.size() / 2 > mostAccounts) { // entries naming accounts the table lacks
                everyAccountHasTotals_ = false;
                continue;
            }
            // Nothing of the account came before: its checkpoints so far are empty.
            slot = std::uint32_t(totals_.size() / 2);
            totals_.resize(totals_.size() + 2);
            // With a stride of 100 and i at 250, checkpoints 0, 100 and 200 have passed, so three
            // empty ones keep the indexes aligned.
            for (std::size_t k = totals_.size() - 2; k < totals_.size(); ++k)
                totals_[k].saved.assign(i / stride_ + 1, GraphBucket{});
        }
        totals_[2 * slot].running.add(t.amount, t.date);
        if (!transfer)
            totals_[2 * slot + 1].running.add(t.amount, t.date);
    }
    table_ = &table;
}

void RegisterCheckpoints::forget()
{
    table_ = nullptr;
    totals_.clear();
    slotOfAccount_.clear();
    everyAccountHasTotals_ = false;
}

bool RegisterCheckpoints::savedInOrder(const RecordStore& store) const
{
    // A save of transactions alone ends with the register compacted, which puts it in date order
    // (TransactionTable, T1).
    return inDateOrder() && store.transactionSavesSince(changes_).has_value();
}

// Gives the first position dated on or after the date, or the count if there is none: dates 5, 7,
// 7, 9 give 1 for 7 and 4 for 10.
std::size_t RegisterCheckpoints::positionOf(CalendarDate date) const
{
    // The deleted entries left in place keep their dates and their places in date order.
    std::size_t low = 0;
    std::size_t high = table_->Count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (table_->At(middle).date < date)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

const RegisterCheckpoints::Totals* RegisterCheckpoints::totalsOf(RecordId accountId, bool withTransfers) const
{
    const std::size_t transfersLeftOut = withTransfers ? 0 : 1;
    if (accountId == allAccountsId)
        return &totals_[transfersLeftOut];
    // Slot 0 belongs to all accounts together, so here it means that the account has no totals.
    if (accountId >= slotOfAccount_.size() || slotOfAccount_[accountId] == 0)
        return nullptr;
    return &totals_[2 * std::size_t(slotOfAccount_[accountId]) + transfersLeftOut];
}

// On false the bucket is untouched and the caller has to read the entries itself.
bool RegisterCheckpoints::addBefore(std::size_t end, const TransactionFilter& filter, GraphBucket& bucket) const
{
    const bool oneAccount = filter.conditions & filterAccount;
    const bool noTransfers = filter.conditions & filterNotTransfer;
    if ((filter.conditions & ~(filterAccount | filterNotTransfer)) != 0 || (noTransfers && filter.transferAccountId != 0)
        || (oneAccount && filter.accountId == allAccountsId))
        return false;
    // This has to precede totalsOf, as no checkpoints are saved when only the order is kept.
    if (kept_ == Kept::Order)
        return false;
    const Totals* totals = totalsOf(oneAccount ? filter.accountId : allAccountsId, !noTransfers);
    // A missing account proves that it has no entries only while every account met got its totals.
    if (totals == nullptr && !everyAccountHasTotals_)
        return false;
    if (totals == nullptr || end == 0)
        return true; // no entry matches
    // With a stride of 100, an end of 200 uses checkpoint 1 and reads entries 100 to 199;
    // checkpoint 2 does not exist if the register ends there.
    const std::size_t checkpoint = (end - 1) / stride_;
    GraphBucket sums = totals->saved[checkpoint];
    for (std::size_t i = checkpoint * stride_; i < end; ++i) {
        const Transaction& t = table_->At(i);
        if (t.id != 0 && filter.Matches(t))
            sums.add(t.amount, t.date);
    }
    bucket.earliest = sums.earliest;
    bucket.latest = sums.latest;
    bucket.count = sums.count;
    bucket.positive = sums.positive;
    bucket.negative = sums.negative;
    bucket.net = sums.net;
    return true;
}

} // namespace qm::graphs
