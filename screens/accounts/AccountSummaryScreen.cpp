// The account summary: title with the "Actions" menu, the account list and the button strip.

#include "screens/accounts/AccountSummaryScreen.h"

#include "platform/sys/Beep.h"
#include "screens/accounts/AccountDeletion.h"
#include "screens/accounts/AccountInfoPopup.h"
#include "screens/accounts/ProgramMessage.h"
#include "screens/accounts/ScreenParts.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"

namespace qm::accounts {

namespace {

using shell::NavigationMode;
namespace screens = shell::screens;

constexpr int listCanvasIndex = 7;
constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, AccountSummaryListPane::width, AccountSummaryListPane::height);
constexpr int actionsCell = 1;
constexpr int actionsMenu = 0;

// The strip's button images.
constexpr int categoriesImage = 20;
constexpr int transactionsImage = 12;
constexpr int graphsImage = 13;
constexpr int graphOptionsImage = 14;
constexpr int detailsImage = 5;

SessionState& session() { return shell::UiContext::current().session(); }

} // namespace

void AccountSummaryScreen::build(shell::ScreenHost& host)
{
    host_ = &host;

    title_ = &makePane<shell::CompositePane>();
    layOutMenuTitle(*title_, titleLooks_, u"Account Summary", u"Actions");
    followCells(*title_);

    list_ = &makePane<AccountSummaryListPane>([this] { openRegister(); });
    list_->listListener().setVerticalScrollBar(host.scrollBarA());

    strip_ = &makeStrip();
    strip_->showButton(0, categoriesImage, shell::Visibility::Shown);
    strip_->showButton(1, transactionsImage, shell::Visibility::Shown);
    strip_->showButton(2, graphsImage, shell::Visibility::Shown);
    strip_->showButton(3, graphOptionsImage, shell::Visibility::Shown);
    strip_->showButton(6, detailsImage, shell::Visibility::Shown);

    titleCanvas_ = useCanvas(host, titleCanvasIndex);
    listCanvas_ = useCanvas(host, listCanvasIndex);
    stripCanvas_ = useCanvas(host, stripCanvasIndex);
}

void AccountSummaryScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        if (ui::ScrollBar* bar = list_->listListener().verticalScrollBar())
            bar->hide();
        return;
    }
    shell::UiContext::current().setBackgroundColour(gfx::rgb(0xE0, 0xE0, 0xE0));
    placePane(*titleCanvas_, *title_, titlePlace);
    placePane(*stripCanvas_, *strip_, stripPlace);
    placePane(*listCanvas_, *list_, listPlace);
    list_->reload(shell::Repaint::No);
}

void AccountSummaryScreen::actOnCell(int cell)
{
    if (cell == actionsCell)
        trackActionsMenu();
}

void AccountSummaryScreen::trackActionsMenu()
{
    ui::PopupMenu& menu = *host_->popupMenu(actionsMenu);
    const gfx::Rect& cell = title_->cell(actionsCell)->bounds;
    const int item = menu.track(*titleCanvas_, {cell.right, cell.bottom}, ui::MenuAlign::TopRight);
    const RecordId current = session().currentAccountId();
    switch (item) {
    case byName:
    case byType:
    case byGroup:
        sortBy(item);
        break;
    case newAccount:
        session().SelectAccount(0);
        sys::beep();
        host_->navigate(screens::accountEdit, NavigationMode::Push, 1);
        break;
    case editAndReconcile:
        if (current != 0) {
            sys::beep();
            host_->navigate(screens::accountEdit, NavigationMode::Push, 1);
        }
        break;
    case deleteAccount:
        if (current != 0)
            deleteCurrentAccount(*host_);
        break;
    case transferMoney:
        if (current != 0) {
            session().currentTransactionId = 0;
            host_->navigate(screens::accountTransfer, NavigationMode::Push, 0);
        }
        break;
    default:
        break;
    }
}

void AccountSummaryScreen::sortBy(int item)
{
    if (item == checkedSortItem_)
        return;
    ui::PopupMenu& menu = *host_->popupMenu(actionsMenu);
    menu.setChecked(checkedSortItem_, ui::Checked::No);
    menu.setChecked(item, ui::Checked::Yes);
    checkedSortItem_ = item;
    session().accountSortMode = std::uint32_t(item - byName);
    list_->reload(shell::Repaint::Yes);
}

void AccountSummaryScreen::actOnButton(int image)
{
    switch (image) {
    case categoriesImage:
        host_->navigate(screens::categoryList, NavigationMode::Push, 0);
        break;
    case transactionsImage:
        host_->navigate(screens::transactions, NavigationMode::Push, 0);
        break;
    case graphsImage:
        host_->navigate(screens::chartView, NavigationMode::Push, 0);
        break;
    case graphOptionsImage:
        host_->navigate(screens::pieView, NavigationMode::Push, 0);
        break;
    case detailsImage:
        showAccountInformation();
        break;
    default:
        break;
    }
}

void AccountSummaryScreen::openRegister() { host_->navigate(screens::transactions, NavigationMode::Push, 0); }

void AccountSummaryScreen::showAccountInformation()
{
    const gfx::Rect row = list_->selectedRowInHost();
    if (session().currentAccountId() == 0 || row.isEmpty()) {
        sys::beep();
        showProgramMessage(u"Please select an account.", ui::MessageIcon::Information);
        return;
    }
    shell::Screen* popup = host_->screen(screens::accountInformation);
    if (!popup)
        return;
    const int listBottom = listCanvas_->rect().bottom;
    const int y = listBottom - row.bottom < AccountInfoPopup::height ? row.top - AccountInfoPopup::height : row.bottom;
    popup->popUp({row.left - 1, y});
}

} // namespace qm::accounts
