/*
 * Picks the transactions a view shows and turns them into rows with a running balance. The three
 * filter builders set conditions that the table applies; appendRegisterRows then walks the
 * matches, for a full collection from position 0 as well as for a refresh that continues behind
 * rows already held. Rows store table positions instead of entries, so they are of use only with
 * the table they were read from. The text helpers at the end format single columns.
 */
#include "store/RegisterRows.h"

#include <algorithm>

namespace qm {

TransactionFilter registerFilter(RecordId account)
{
    TransactionFilter filter;
    if (account != 0 && account != allAccountsId) {
        filter.accountId = account;
        filter.conditions |= filterAccount;
    }
    filter.flagMask = registerFlagMask;
    filter.conditions |= filterFlags;
    return filter;
}

TransactionFilter heldFilter(RecordId account)
{
    TransactionFilter filter;
    filter.accountId = account;
    // Unlike in registerFilter, an account of 0 does not mean every account here: it still sets
    // the account conditions.
    if (account != allAccountsId)
        filter.conditions |= filterAccount | filterAccountOrNone;
    filter.flagMask = syncImported;
    filter.conditions |= filterFlags;
    return filter;
}

TransactionFilter payeeFilter(RecordId payee)
{
    TransactionFilter filter;
    filter.payeeId = payee;
    filter.transferAccountId = 0;
    filter.flagMask = registerFlagMask;
    // filterPayee is set for payee 0 too, which is what selects the transactions without a payee.
    filter.conditions = filterPayee | filterNotTransfer | filterFlags;
    return filter;
}

namespace {

// Appends the rows of the view through filter from position from on, the balance running on from
// balance.
void appendRegisterRows(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                        std::size_t from, Amount balance, RegisterRows& rows)
{
    std::vector<std::uint32_t> found;
    const std::size_t count = table.FilterBy(filter, found, from);
    const std::size_t first = rows.size();
    // Sized for the case that every match gets a row; the vectors are cut to the kept rows after
    // the loop.
    rows.positions.resize(first + count);
    rows.ids.resize(first + count);
    rows.balances.resize(first + count);
    // The entries lie scattered through the table: each is fetched some rows ahead of its turn.
    constexpr std::size_t ahead = 16;
    std::size_t kept = first;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count)
            __builtin_prefetch(&table.At(found[i + ahead]));
        const Transaction& t = table.At(found[i]);
        // Added before the date test, so a hidden amount still counts: an undated 100 followed by
        // a dated -30 gives one row with balance 70, and hidden grows by 1.
        balance += t.amount;
        if (t.date != 0 || undated == UndatedRows::Shown) {
            rows.positions[kept] = found[i];
            rows.ids[kept] = t.id;
            rows.balances[kept] = balance;
            ++kept;
        } else {
            ++rows.hidden;
        }
    }
    rows.positions.resize(kept);
    rows.ids.resize(kept);
    rows.balances.resize(kept);
}

} // namespace

void collectRegisterRows(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                         RegisterRows& rows)
{
    rows.positions.clear();
    rows.ids.clear();
    rows.balances.clear();
    // appendRegisterRows only adds to this count, so it must start from zero.
    rows.hidden = 0;
    appendRegisterRows(table, filter, undated, 0, 0, rows);
}

void refreshRegisterRows(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                         std::size_t from, RegisterRows& rows)
{
    constexpr std::uint32_t changingInPlace = filterCategory | filterDateRange | filterStatusIs | filterStatusIsNot;
    // The number of rows before position from, found by binary search, which needs ascending
    // positions: with 2, 5, 9 and from 6, two rows stay.
    const auto kept = static_cast<std::size_t>(
        std::lower_bound(rows.positions.begin(), rows.positions.end(), from) - rows.positions.begin());
    // With no row kept there is no balance to carry on from, and back() below would read an empty
    // vector.
    if (kept == 0 || rows.hidden != 0 || (filter.conditions & changingInPlace) != 0) {
        collectRegisterRows(table, filter, undated, rows);
        return;
    }
    rows.positions.resize(kept);
    rows.ids.resize(kept);
    rows.balances.resize(kept);
    // The last kept balance is passed by value, so it survives the resizing of rows.balances.
    appendRegisterRows(table, filter, undated, from, rows.balances.back(), rows);
}

void forEachRegisterRow(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                        const std::function<void(const Transaction&, Amount balance)>& row)
{
    RegisterRows rows;
    // All rows are collected before the first call, so row must not add, remove or move entries of
    // the table.
    collectRegisterRows(table, filter, undated, rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
        row(table.At(rows.positions[i]), rows.balances[i]);
}

std::u16string categoryOrTransferText(RecordStore& store, const Transaction& t)
{
    // Wider than isTransfer: an opening balance or adjustment shows its own account in brackets.
    if (t.transferAccountId != 0) {
        const Account* account = store.accounts().FindById(t.transferAccountId);
        return account ? u"[" + account->name + u"]" : std::u16string();
    }
    const Category* category = store.categories().FindById(t.categoryId);
    return category ? category->fullName : std::u16string();
}

std::u16string referenceText(const Transaction& t)
{
    const std::u16string& reference = t.reference.str();
    return reference.empty() && t.transferAccountId != 0 ? u"TXFR" : reference;
}

std::u16string_view statusName(TransactionStatus status)
{
    switch (status) {
    case statusCleared:
        return u"Cleared";
    case statusReconciled:
        return u"Reconciled";
    default:
        return u"Pending";
    }
}

} // namespace qm
