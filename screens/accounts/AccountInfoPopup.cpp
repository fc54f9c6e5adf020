// The account information popup: one totals pane on canvas 0.

#include "screens/accounts/AccountInfoPopup.h"

#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::accounts {

// Builds one totals pane on the first popup canvas and, on any activation but Leave, fills it
// afresh from the session's current account before placing it on that canvas.
void AccountInfoPopup::build(shell::ScreenHost& host)
{
    pane_ = &makePane<AccountInfoPane>();
    pane_->layOut({0, 0, width, height}, {1, 1, width - 1, height - 1});
    pane_->setListener(this);
    canvas_ = host.canvas(shell::canvases::firstPopup);
    useCanvas(*canvas_);
}

void AccountInfoPopup::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave)
        return;
    const Account* account = store().accounts().FindById(session().currentAccountId());
    // When the id finds no account, a default one is shown and the ending date stays blank.
    pane_->fill(account ? *account : Account{}, account ? account->lastDate : 0);
    shell::placePopupPane(*canvas_, *pane_);
}

} // namespace qm::accounts
