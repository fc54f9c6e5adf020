#pragma once
// What a bank file (OFX, QFX, QBO or CSV) says, before any of it is held: one statement per
// account the file covers, each with its transactions as the file gives them. The readers of the
// formats fill it and judge nothing against the store; the holding area takes it from there, so
// that every format is held, matched against what is there already and accepted alike.

#include "store/BankMarks.h"
#include "store/ValueTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::interchange {

// The account a statement belongs to, as the bank names it; all empty when the file does not say
// (a CSV file). The store remembers it with the account its transactions went into.
using StatementAccount = BankAccountId;

struct StatementTransaction {
    // The start of the day the bank posted it (the day the file means, whatever its time zone);
    // 0 when the file gives none that reads.
    CalendarDate date = 0;
    // Exactly as written, in cents; empty when the file gives none that reads.
    std::optional<std::int64_t> cents;
    std::u16string payee;
    std::u16string memo;
    std::u16string reference; // the cheque number or the bank's reference
    std::u16string fitid;     // the bank's id of the transaction; empty when it gives none
    std::size_t line = 0;     // the file's line (CSV: row) it starts on, from 1, for messages
};

struct BankStatement {
    StatementAccount account;
    std::vector<StatementTransaction> transactions;
};

// What reading a bank file gave: its statements, or a refusal saying in words why nothing of it
// can be held (an error response, an empty statement, columns that cannot be told, ...).
struct BankFileRead {
    std::vector<BankStatement> statements;
    std::u16string refusal; // non-empty: nothing of the file is to be held
    // Plain remarks the user should see after a read that was not refused (signs flipped to
    // match the balance column, a balance check skipped when asked, ...).
    std::vector<std::u16string> remarks;
    // Transactions left out of the statements because their amount is missing, or because it is
    // beyond maxStorableAmount, for the messages that say what a read did not bring.
    std::size_t leftOutWithoutAmount = 0;
    std::size_t leftOutBeyondBound = 0;
};

} // namespace qm::interchange
