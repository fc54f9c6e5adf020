// The deletion of the current account.

#include "screens/accounts/AccountDeletion.h"

#include "platform/sys/Beep.h"
#include "shell/ProgramMessage.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::accounts {

// Deletes the account the session has selected, after a beep and a question; a no leaves
// everything as it was, and a refusal by the store ends in a warning with the selection kept.
void deleteCurrentAccount(shell::ScreenHost& host)
{
    sys::beep();
    if (!host.confirm(shell::ConfirmMessage::DeleteAccount))
        return;
    RecordStore& store = shell::Screen::store();
    if (!store.DeleteAccount(store.session().currentAccountId(), Recompute::Yes)) {
        shell::showProgramMessage(u"The account could not be deleted.", ui::MessageIcon::Warning);
        return;
    }
    // Drops the deleted id before the screen is entered again and reads the selection.
    store.session().SelectAccount(0);
    host.refreshCurrent(0);
}

} // namespace qm::accounts
