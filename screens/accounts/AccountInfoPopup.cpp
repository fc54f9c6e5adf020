// The account information popup: one totals pane on canvas 0.

#include "screens/accounts/AccountInfoPopup.h"

#include "shell/ScreenHost.h"
#include "shell/UiContext.h"

namespace qm::accounts {

namespace {
constexpr int popupCanvas = 0;
}

void AccountInfoPopup::build(shell::ScreenHost& host)
{
    pane_ = &makePane<AccountInfoPane>();
    pane_->layOut({0, 0, width, height}, {1, 1, width - 1, height - 1});
    pane_->setListener(this);
    canvas_ = host.canvas(popupCanvas);
    useCanvas(*canvas_);
}

void AccountInfoPopup::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave)
        return;
    RecordStore& store = shell::UiContext::current().store();
    const Account* account = store.accounts().FindById(store.session().currentAccountId());
    pane_->fill(account ? *account : Account{}, account ? account->lastDate : 0);
    canvas_->removeAllPanes();
    canvas_->addPane(*pane_);
    const gfx::Rect r = canvas_->rect();
    canvas_->setRect(gfx::Rect::fromSize(r.left, r.top, width, height));
}

} // namespace qm::accounts
