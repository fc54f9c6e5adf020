#pragma once
// The check of a bank CSV file's amounts against its running balance column. The balance may be
// the one after each row or before it, the rows oldest or newest first; which of these the file
// means is found from the balances themselves, and the order of the dates tells whether the
// amounts keep their signs or reproduce the balance only with the signs flipped.

#include "interchange/BankStatement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::interchange {

// A transaction of the statement and the balance its row gives.
struct CsvBalance {
    std::size_t transaction;
    std::int64_t cents;
};

struct CsvBalanceCheck {
    bool flipped = false;            // the statement's amounts were negated to reproduce it
    std::size_t disagreeingLine = 0; // the line of the first row that disagrees; 0 when none does
};

// Checks the statement's amounts against the balances (in file order), flipping their signs
// where only that reproduces them.
CsvBalanceCheck checkCsvBalance(BankStatement& statement, const std::vector<CsvBalance>& balances);

} // namespace qm::interchange
