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

using shell::NavigationMode;
using shell::menus::AccountAction;
namespace screens = shell::screens;

constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, AccountSummaryListPane::width, AccountSummaryListPane::height);
constexpr int actionsCell = 1;

// The strip's button images.
constexpr int categoriesImage = 20;
constexpr int transactionsImage = 12;
constexpr int graphsImage = 13;
constexpr int graphOptionsImage = 14;
constexpr int detailsImage = 5;

} // namespace

void AccountSummaryScreen::build(shell::ScreenHost& host)
{
    title_ = &makeMenuTitle(u"Account Summary", u"Actions");
    list_ = &makePane<AccountSummaryListPane>([this] { openRegister(); });
    list_->listListener().setVerticalScrollBar(host.scrollBarA());
    makeStrip({{0, categoriesImage}, {1, transactionsImage}, {2, graphsImage}, {3, graphOptionsImage}, {6, detailsImage}});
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
    const RecordId current = session().currentAccountId();
    switch (item) {
    case AccountAction::byName:
    case AccountAction::byType:
    case AccountAction::byGroup:
        sortBy(item);
        break;
    case AccountAction::newAccount:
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
    if (item == checkedSortItem_)
        return;
    ui::PopupMenu& menu = *host().popupMenu(shell::menus::accountActions);
    menu.setChecked(int(checkedSortItem_), ui::Checked::No);
    menu.setChecked(int(item), ui::Checked::Yes);
    checkedSortItem_ = item;
    session().accountSortMode = std::uint32_t(int(item) - int(AccountAction::byName));
    list_->reload(shell::Repaint::Yes);
}

void AccountSummaryScreen::actOnButton(int image)
{
    switch (image) {
    case categoriesImage:
        host().navigate(screens::categoryList, NavigationMode::Push, 0);
        break;
    case transactionsImage:
        host().navigate(screens::transactions, NavigationMode::Push, 0);
        break;
    case graphsImage:
        host().navigate(screens::chartView, NavigationMode::Push, 0);
        break;
    case graphOptionsImage:
        host().navigate(screens::pieView, NavigationMode::Push, 0);
        break;
    case detailsImage:
        showAccountInformation();
        break;
    default:
        break;
    }
}

void AccountSummaryScreen::openRegister() { host().navigate(screens::transactions, NavigationMode::Push, 0); }

void AccountSummaryScreen::showAccountInformation()
{
    const gfx::Rect row = list_->selectedRowInHost();
    if (session().currentAccountId() == 0 || row.isEmpty()) {
        sys::beep();
        shell::showProgramMessage(u"Please select an account.", ui::MessageIcon::Information);
        return;
    }
    shell::Screen* popup = host().screen(screens::accountInformation);
    if (!popup)
        return;
    const int listBottom = listCanvas_->rect().bottom;
    const int y = listBottom - row.bottom < AccountInfoPopup::height ? row.top - AccountInfoPopup::height : row.bottom;
    popup->popUp({row.left - 1, y});
}

} // namespace qm::accounts
