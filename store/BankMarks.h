#pragma once
// What the store remembers of the files banks give, beside the nine record databases (which a
// backup carries) and not among them: the bank's id (FITID) of each transaction read from such a
// file, in the holding area and after it is accepted, and for each account of a bank statement
// the account of ours its transactions went into. Both are kept in record databases of their own
// in the same store file, so they travel with the data folder and survive restarts; Restore and
// Reset delete them with the data they describe (transaction and account keys start again), and
// the duplicate fingerprints then still catch a file read again.

#include "store/Records.h"

#include <cstdint>
#include <string>

namespace qm {

// The account a bank statement belongs to, as the bank names it; all empty when the file does
// not say (a CSV file).
struct BankAccountId {
    std::u16string bankId;    // routing number, sort code, BIC, broker ... ; empty for a card
    std::u16string accountId; // the account number as the file writes it
    std::u16string type;      // CHECKING, SAVINGS, CREDITLINE, CREDITCARD, INVESTMENT, ...
    bool operator==(const BankAccountId&) const = default;
    bool empty() const { return bankId.empty() && accountId.empty() && type.empty(); }
};

// What the store knows of one transaction read from a bank file.
struct BankMark {
    std::u16string fitid;           // the bank's id of the transaction; may be empty
    RecordId statementAccount = 0; // the id of its statement's account record; 0 for none
};

// A statement's account with the account of ours its transactions last went into.
struct StatementAccountRecord {
    RecordId id = 0; // of the record in the store
    BankAccountId account;
    RecordKey accountKey = 0; // 0: not known yet
};

} // namespace qm
