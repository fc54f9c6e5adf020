#pragma once
// Puts what a bank file's read gave (BankStatement.h) into the holding area, exactly as a QIF
// read does: each transaction a record with the flag syncImported, reviewed, deleted, discarded
// and accepted on the Import QIF screen like any other. Beside each record the store keeps its
// FITID and its statement's account (BankMarks.h), which the duplicate marks and the next file of
// that account use.
//
// Which account a statement goes into, in this order: the one the user named for the whole file;
// the one its account went into last time; with NewAccounts::Yes, the account named after the
// statement's account id (created when there is none); else none, and the user picks it on the
// screen, where acceptance remembers the choice.

#include "interchange/BankStatement.h"
#include "store/RecordStore.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qm::interchange {

enum class NewAccounts { No, Yes };

struct StatementChoice {
    RecordId named = 0; // an account for every statement; 0: none named
    NewAccounts newAccounts = NewAccounts::No;
};

struct BankHolding {
    bool landed = false; // false: a write failed, and nothing of the file is held
    std::size_t transactions = 0;
    std::size_t accountsCreated = 0;
    // The account each statement went into (0: none yet), in the read's order.
    std::vector<RecordId> targets;
    // The keys of the held transactions, statement by statement in the read's order.
    std::vector<std::vector<RecordKey>> keys;
};

// Holds the read's statements in one batch; the caller brings the tables up to date afterwards,
// as after a QIF read.
BankHolding holdBankRead(RecordStore& store, const BankFileRead& read, const StatementChoice& choice);

// The sentences that say what a read left out or noticed, joined by blanks, in the words of every
// import format (ReadNotes.h): transactions beyond the amount bound or without an amount that
// reads, those held without a date, and the reader's remarks.
std::u16string bankReadNotes(const BankFileRead& read);

} // namespace qm::interchange
