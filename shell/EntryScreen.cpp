// Opening the entry screens for a new entry or a copy.

#include "shell/EntryScreen.h"

#include "shell/Screen.h"
#include "store/SessionState.h"

namespace qm::shell {

void openNewEntry(ScreenHost& host, int screen, std::u16string_view reference)
{
    SessionState& session = Screen::session();
    // Cleared before the push, so that the screen being entered finds no transaction to load.
    session.currentTransactionId = 0;
    host.navigate(screen, NavigationMode::Push, 0);
    const RecordId current = session.currentAccountId();
    if (auto* entry = host.screenAs<EntryScreen>(screen))
        entry->presetNew(current == allAccountsId ? 0 : current, reference);
}

void openCopy(ScreenHost& host, int screen)
{
    host.navigate(screen, NavigationMode::Push, 0);
    if (auto* entry = host.screenAs<EntryScreen>(screen))
        entry->turnIntoCopy();
    // Cleared last: the screen loads the entry to copy from the current transaction while it is
    // pushed, and turnIntoCopy needs that entry loaded.
    Screen::session().currentTransactionId = 0;
}

} // namespace qm::shell
