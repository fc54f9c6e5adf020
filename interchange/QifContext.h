#pragma once
// The one working area that the QIF writer and reader share for the whole program: the reader's
// pending records, which a read fills line by line and stores at each "^", and a scratch text.

#include "interchange/AnsiCodePage.h"
#include "store/Records.h"
#include "store/SplitList.h"

#include <string>

namespace qm::interchange {

struct QifContext {
    Account pendingAccount;          // filled by an account block
    Category pendingCategory;        // filled by a category block, or named by an "L" or "S" line
    Transaction pendingTransaction;  // filled by a transaction block
    SplitList splits;                // the pending transaction's split lines, in file order
    Split pendingSplit;              // filled by "S", appended by "$"
    // The writer's date text, the reader's amount text; each use overwrites the last.
    std::u16string scratch;
    // The code page of Bytes8 files, for reading and writing.
    std::string ansiCodePage = ansiCodePageSetting();

    // Every pending record back to its defaults (a read starts so).
    void resetPending();
};

} // namespace qm::interchange
