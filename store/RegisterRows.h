#pragma once
// The rows of the register as the transactions screen, the import screen and the command line
// show them: which transactions a view takes, and the running balance beside each. The balance
// runs over the whole view in its order, also over the transactions without a date, which get no
// row; with all accounts it runs over every account's transactions together.

#include "store/RecordStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The register's view of account (allAccountsId or 0: every account): its transactions as the
// handheld keeps them, without what an import left in the holding area.
TransactionFilter registerFilter(RecordId account);
// The holding area's view of account (allAccountsId: every account); an imported transaction
// without an account yet shows under every account.
TransactionFilter heldFilter(RecordId account);

// The register's transactions of one payee (0: those without a payee) that are no transfer, as
// the new-entry screen lists them to copy from.
TransactionFilter payeeFilter(RecordId payee);

// Whether transactions without a date get a row: the register never shows them, the holding area
// does, so that they can be looked at and deleted.
enum class UndatedRows { Hidden, Shown };

// The rows of a view: where each row's transaction is in its table (for At), its id, and the
// running balance up to and including it.
struct RegisterRows {
    std::vector<std::uint32_t> positions;
    std::vector<RecordId> ids;
    std::vector<Amount> balances;
    // The transactions of the view that got no row (undated ones, hidden).
    std::size_t hidden = 0;
    std::size_t size() const { return positions.size(); }
};

// Fills rows with table's view through filter (the undated ones only when shown), in view order.
// The table's own view is left as it was. The positions hold until the table's changeCount moves.
void collectRegisterRows(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                         RegisterRows& rows);
// Brings rows that collectRegisterRows filled through the same filter and table up to date, when
// only the entries from position from on changed since (TransactionTable::FirstChangedSince):
// the rows before it stay, and the rest of the view is read again, so that a save near the end
// of a large register costs what it changed. A filter that tests a status, a category or dates
// is read again whole: those fields change in place (a reconciliation, a category replacement)
// without a change the table counts. So is a view with hidden rows, whose balance the rows kept
// would not carry.
void refreshRegisterRows(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                         std::size_t from, RegisterRows& rows);

// Calls row for each transaction of table's view through filter (the undated ones only when
// shown), in view order, with the running balance up to and including it.
void forEachRegisterRow(TransactionTable& table, const TransactionFilter& filter, UndatedRows undated,
                        const std::function<void(const Transaction&, Amount balance)>& row);

// "[" transfer account name "]" when the transaction has a transfer account (empty when that
// account is not found), else the full name of its category (empty when none).
std::u16string categoryOrTransferText(RecordStore& store, const Transaction& t);
// The reference, or "TXFR" for a transfer without one.
std::u16string referenceText(const Transaction& t);
// "Cleared", "Reconciled", or "Pending" for any other status.
std::u16string_view statusName(TransactionStatus status);
// How the register marks a split transaction.
inline constexpr std::u16string_view splitMark = u"SP";

} // namespace qm
