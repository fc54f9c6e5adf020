#include "store/RegisterRows.h"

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
    filter.conditions = filterPayee | filterNotTransfer | filterFlags;
    return filter;
}

void collectRegisterRows(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                         RegisterRows& rows)
{
    const std::size_t count = table.FilterBy(filter, rows.positions);
    rows.ids.resize(count);
    rows.balances.resize(count);
    // The undated rows' positions are dropped in place as the balance runs past them. The entries
    // lie scattered through the table: each is fetched some rows ahead of its turn.
    constexpr std::size_t ahead = 16;
    Amount balance = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count)
            __builtin_prefetch(&table.At(rows.positions[i + ahead]));
        const std::uint32_t position = rows.positions[i];
        const Transaction& t = table.At(position);
        balance += t.amount;
        if (t.date != 0 || undated == UndatedRows::Shown) {
            rows.positions[kept] = position;
            rows.ids[kept] = t.id;
            rows.balances[kept] = balance;
            ++kept;
        }
    }
    rows.positions.resize(kept);
    rows.ids.resize(kept);
    rows.balances.resize(kept);
}

void forEachRegisterRow(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                        const std::function<void(const Transaction&, Amount balance)>& row)
{
    RegisterRows rows;
    collectRegisterRows(table, filter, undated, rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
        row(table.At(rows.positions[i]), rows.balances[i]);
}

std::u16string categoryOrTransferText(RecordStore& store, const Transaction& t)
{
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
