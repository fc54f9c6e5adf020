#pragma once
// What the main frame and the register ask of the two entry screens, the transaction edit screen
// (slot 8) and the transfer edit screen (slot 10), right after they opened one: to start a new
// entry in an account, or to turn the entry it loaded into a new copy. They reach the screens
// through this interface, without knowing the screens' folder.
//
//   openNewEntry(host, screens::transactionEdit, depositReference); // the register's New
//   openCopy(host, screens::transactionEdit);                       // the register's Copy

#include "shell/ScreenHost.h"
#include "store/Records.h"

#include <string_view>

namespace qm::shell {

class EntryScreen {
public:
    virtual ~EntryScreen() = default;

    // Puts a new entry into account (0: none) with reference (empty: none), leaving it unmodified.
    virtual void presetNew(RecordId account, std::u16string_view reference) = 0;
    // Makes the entry loaded a new one, dated today and modified, so that saving it adds a
    // transaction and never replaces the one it was copied from.
    virtual void turnIntoCopy() = 0;
};

// With no transaction current, pushes entry screen `screen` and presets a new entry in the current
// account (none while all accounts are shown) with reference.
void openNewEntry(ScreenHost& host, int screen, std::u16string_view reference = {});
// Pushes entry screen `screen` on the current transaction and turns it into a new copy; the copy is
// no transaction of the register yet, so none is current any more.
void openCopy(ScreenHost& host, int screen);

} // namespace qm::shell
