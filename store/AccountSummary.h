#pragma once
// The rows of the account summary: every account with its current balance in the table's sorted
// order, and, when sorted by type or by group, a group row before each run of accounts of one
// type or group and a sub-total row after it; with the grand total of all current balances. The
// summary screen's list shows these rows, and the command line's `balances` prints them.
//
// Current balances are the accounts' totalInWindow (up to the end of today): an account's
// future-dated transactions count in none of these figures.

#include "store/AccountTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct AccountSummaryRow {
    enum class Kind { Group, Account, SubTotal };
    Kind kind;
    std::u16string text;         // the group's text (with "&&" for "&"), the account's name, "Sub total "
    RecordId accountId;          // account rows only, else 0
    std::u16string_view typeName; // account rows only: the fixed text of the account's type
    Amount amount;               // an account's current balance, a group's sum; 0 for a group row
};

struct AccountSummary {
    std::vector<AccountSummaryRow> rows;
    Amount total = 0;
};

// Sorts the table by mode (an AccountSortMode) and gives its summary.
AccountSummary summarizeAccounts(AccountTable& accounts, std::uint32_t mode);

} // namespace qm
