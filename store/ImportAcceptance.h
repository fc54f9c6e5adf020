#pragma once
// What the QIF import screen asks of the store when the user accepts the import table (the holding
// area of transactions read from a file, flag syncImported) into an account: the answers to its
// questions, gathered before anything is changed, and what the acceptance did.
//
// A transaction of the import table is a duplicate when its fingerprint (account, day, amount in
// cents, payee, reference and split lines) is one the target's register or an earlier read still
// in the import table already holds. Matching is one to one per fingerprint: two equal purchases
// in one file are two transactions, and they count as duplicates only as far as the register (or
// an earlier read) already holds that many equal ones.

#include "store/Records.h"

#include <cstddef>
#include <vector>

namespace qm {

enum class ClearFirst { No, Yes };
enum class KeepModified { No, Yes };
enum class AcceptDuplicates { No, Yes };

struct ImportAcceptance {
    // An account id, or allAccountsId: every imported transaction into the account it names.
    RecordId target = allAccountsId;
    // Delete the register's transactions over the dates being imported first, in each account
    // that receives transactions, keeping those created or changed on the handheld when asked.
    ClearFirst clearFirst = ClearFirst::No;
    KeepModified keepModified = KeepModified::No;
    AcceptDuplicates acceptDuplicates = AcceptDuplicates::No;
};

// The dates of one account's register that clearing first deletes, days included.
struct ClearRange {
    RecordId accountId = 0;
    CalendarDate first = 0;
    CalendarDate last = 0;
};

struct AcceptanceResult {
    bool stored = false;            // false: a write failed and nothing changed
    std::size_t accepted = 0;       // moved into the register
    std::size_t duplicatesLeft = 0; // left in the import table as duplicates
    std::size_t selfTransfersLeft = 0; // left: their transfer account is the target itself
    std::size_t undatedLeft = 0;       // left: they have no date (one outside the storable dates)
};

// The ids of the import table's transactions that are duplicates, sorted.
using DuplicateMarks = std::vector<RecordId>;

} // namespace qm
