// The account summary: title with the "Actions" menu, the account list and the button strip.

#include "screens/accounts/AccountSummaryScreen.h"

#include "platform/sys/Beep.h"
#include "screens/accounts/AccountDeletion.h"
#include "screens/accounts/AccountInfoPopup.h"
#include "shell/EntryScreen.h"
#include "shell/ProgramMessage.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

namespace buttons = shell::buttons;
using shell::NavigationMode;
using shell::menus::AccountAction;
namespace screens = shell::screens;

// Runs the home screen around the account list: a menu in the title, a strip of buttons and a
// popup placed beside the selected row. The session's current account links the parts: the list
// sets it, the commands read it, and the screens opened from here get no account id from this
// code. Each entry reloads the list, so changes made on other screens show on return.
constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, AccountSummaryListPane::width, AccountSummaryListPane::height);
constexpr int actionsCell = 1;

} // namespace

void AccountSummaryScreen::build(shell::ScreenHost& host)
{
    title_ = &makeMenuTitle(u"Account Summary", u"Actions");
    // The callback captures this screen, so the list must not call it after the screen is gone.
    list_ = &makePane<AccountSummaryListPane>([this] { openRegister(); });
    list_->listListener().setVerticalScrollBar(host.scrollBarA());
    makeStrip({{0, buttons::byCategory}, {1, buttons::transactions}, {2, buttons::chartView}, {3, buttons::pieView}, {6, buttons::details}});
    // The canvas is kept because showAccountInformation() needs the bottom edge of the list to
    // place the popup.
    listCanvas_ = &place(*list_, shell::canvases::body, listPlace);
}

void AccountSummaryScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        leave();
        return;
    }
    enter();
    list_->reload(shell::Repaint::No);
}

void AccountSummaryScreen::actOnCell(shell::CompositePane&, int cell, gfx::Point)
{
    if (cell == actionsCell)
        trackActionsMenu();
}

void AccountSummaryScreen::trackActionsMenu()
{
    const auto item = AccountAction(host().trackMenuUnder(shell::menus::accountActions, *title_->cell(actionsCell)));
    // An id of 0 means that no account is selected; the commands below that need one then do
    // nothing.
    const RecordId current = session().currentAccountId();
    switch (item) {
    case AccountAction::byName:
    case AccountAction::byType:
    case AccountAction::byGroup:
        sortBy(item);
        break;
    case AccountAction::newAccount:
        // New and edit open the same screen with the same argument. Clearing the current account
        // first is what makes it start a new one.
        session().SelectAccount(0);
        sys::beep();
        host().navigate(screens::accountEdit, NavigationMode::Push, 1);
        break;
    case AccountAction::editAndReconcile:
        if (current != 0) {
            sys::beep();
            host().navigate(screens::accountEdit, NavigationMode::Push, 1);
        }
        break;
    case AccountAction::deleteAccount:
        if (current != 0)
            deleteCurrentAccount(host());
        break;
    case AccountAction::transferMoney:
        // From is the selected account.
        if (current != 0)
            shell::openNewEntry(host(), screens::accountTransfer);
        break;
    default:
        break;
    }
}

void AccountSummaryScreen::sortBy(AccountAction item)
{
    // Choosing the order that is already checked costs no reload and keeps the scroll position.
    if (item == checkedSortItem_)
        return;
    host().checkOnly(shell::menus::accountActions, int(item));
    checkedSortItem_ = item;
    // The mode is the item's distance from byName, so byName gives 0 and the menu items must stay
    // numbered in step with the modes. It is set before the reload, which sorts by it.
    session().accountSortMode = std::uint32_t(int(item) - int(AccountAction::byName));
    list_->reload(shell::Repaint::Yes);
}

void AccountSummaryScreen::actOnButton(int image)
{
    switch (image) {
    case buttons::byCategory:
        host().navigate(screens::categoryList, NavigationMode::Push, 0);
        break;
    case buttons::transactions:
        host().navigate(screens::transactions, NavigationMode::Push, 0);
        break;
    case buttons::chartView:
        host().navigate(screens::chartView, NavigationMode::Push, 0);
        break;
    case buttons::pieView:
        host().navigate(screens::pieView, NavigationMode::Push, 0);
        break;
    case buttons::details:
        showAccountInformation();
        break;
    default:
        break;
    }
}

// No account is passed along: the list has made the tapped one current before it calls this.
void AccountSummaryScreen::openRegister() { host().navigate(screens::transactions, NavigationMode::Push, 0); }

void AccountSummaryScreen::showAccountInformation()
{
    // Scrolls the selection into view first, since the popup is placed against the row's
    // rectangle.
    list_->revealSelection();
    const gfx::Rect row = list_->selectedRowInHost();
    // The row can be empty even with a current account, when the list has no row for it, so both
    // are tested.
    if (session().currentAccountId() == 0 || row.isEmpty()) {
        sys::beep();
        shell::showProgramMessage(u"Please select an account.", ui::MessageIcon::Information);
        return;
    }
    shell::Screen* popup = host().screen(screens::accountInformation);
    if (!popup)
        return;
    const int listBottom = listCanvas_->rect().bottom;
    // The popup goes below the row if it fits above the list's bottom edge, otherwise above the
    // row. With the list ending at 229 and a popup height of 76, a row ending at 100 leaves 129
    // and the popup starts there; a row from 148 to 160 leaves only 69, so it starts at 148 - 76 =
    // 72.
    const int y = listBottom - row.bottom < AccountInfoPopup::height ? row.top - AccountInfoPopup::height : row.bottom;
    popup->popUp({row.left - 1, y});
}

} // namespace qm::accounts
