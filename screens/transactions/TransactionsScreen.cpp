// The register screen: title with the account and the views menu, the list of the current view,
// and the button strip.

#include "screens/transactions/TransactionsScreen.h"

#include "platform/sys/Beep.h"
#include "screens/accounts/ProgramMessage.h"
#include "screens/transactions/TransactionDetailsPopup.h"
#include "shell/AccountDropDown.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"

namespace qm::transactions {

namespace {

using shell::NavigationMode;
namespace screens = shell::screens;

constexpr int listCanvasIndex = 7;
constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, RegisterPane::width, RegisterPane::height);
constexpr int accountCell = 0;
constexpr int viewsCell = 1;
constexpr int viewsMenu = 4;
constexpr int newEntryMenu = 5;
constexpr int listRows = 17;
constexpr int listHeaderHeight = 14;
constexpr int listRowHeight = 12;
constexpr int listColumnWidths[] = {44, 120, 54};

// The strip's button images.
constexpr int newImage = 1;
constexpr int editImage = 2;
constexpr int deleteImage = 3;
constexpr int copyImage = 4;
constexpr int detailsImage = 5;
constexpr int backImage = 7;

// The items of the new-entry menu.
constexpr int newTransactionItem = 1;
constexpr int newTransferItem = 3;

SessionState& session() { return shell::UiContext::current().session(); }
RecordStore& store() { return shell::UiContext::current().store(); }

} // namespace

void TransactionsScreen::build(shell::ScreenHost& host)
{
    host_ = &host;

    register_ = &makePane<RegisterPane>();
    register_->setStatusChanges(StatusChanges::Allowed);
    register_->listListener().setVerticalScrollBar(host.scrollBarA());
    list_ = &makePane<TransactionListPane>(gfx::Size{RegisterPane::width, RegisterPane::height}, listRows,
                                           listHeaderHeight, listRowHeight, listColumnWidths);
    list_->listListener().setVerticalScrollBar(host.scrollBarA());

    title_ = &makePane<shell::CompositePane>();
    // The account's name goes into the heading at every activation.
    accounts::layOutMenuTitle(*title_, titleLooks_, u"", u"Views");
    followCells(*title_);

    strip_ = &makeStrip();
    const int images[] = {newImage, editImage, deleteImage, copyImage, detailsImage};
    for (int place = 0; place < 5; ++place)
        strip_->showButton(place, images[place], shell::Visibility::Shown);
    strip_->showButton(6, backImage, shell::Visibility::Shown);

    titleCanvas_ = useCanvas(host, accounts::titleCanvasIndex);
    listCanvas_ = useCanvas(host, listCanvasIndex);
    stripCanvas_ = useCanvas(host, accounts::stripCanvasIndex);
}

TransactionViewList& TransactionsScreen::visibleList()
{
    if (view_ == detailView)
        return *register_;
    return *list_;
}

void TransactionsScreen::setUpFilter()
{
    if (view_ != detailView)
        list_->setMode(view_ == payeeView ? ListMode::Payee : ListMode::Category);
    TransactionFilter& filter = visibleList().filter();
    filter.Reset();
    const RecordId account = session().currentAccountId();
    if (account != 0 && account != allAccountsId) {
        filter.accountId = account;
        filter.conditions |= filterAccount;
    }
    filter.flagMask = registerFlagMask;
    filter.conditions |= filterFlags;
}

void TransactionsScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        if (ui::ScrollBar* bar = visibleList().listListener().verticalScrollBar())
            bar->hide();
        return;
    }
    shell::UiContext::current().setBackgroundColour(gfx::rgb(0xE0, 0xE0, 0xE0));
    view_ = detailView;
    for (const ui::PopupMenu::Item& item : host_->popupMenu(viewsMenu)->items()) {
        if (item.checked && item.id >= detailView && item.id <= categoryView) {
            view_ = RegisterView(item.id);
            break;
        }
    }
    setUpFilter();
    const Account* current = store().accounts().FindById(session().currentAccountId());
    title_->cell(accountCell)->text = current ? current->name : std::u16string(allAccountsName);
    accounts::placePane(*titleCanvas_, *title_, accounts::titlePlace);
    viewsCell_ = title_->cell(viewsCell)->rectInHost();
    accounts::placePane(*stripCanvas_, *strip_, accounts::stripPlace);
    accounts::placePane(*listCanvas_, visibleList(), listPlace);
    visibleList().reload(shell::Repaint::No);
    if (auto* accounts = host_->screenAs<shell::AccountDropDown>(screens::accountDropDown))
        accounts->setIncludeAll(shell::IncludeAll::Yes);
}

void TransactionsScreen::actOnCell(int cell)
{
    switch (cell) {
    case accountCell:
        chooseAccount();
        break;
    case viewsCell:
        trackViewsMenu();
        break;
    default:
        break;
    }
}

void TransactionsScreen::chooseAccount()
{
    auto* dropDown = host_->screenAs<shell::AccountDropDown>(screens::accountDropDown);
    if (!dropDown)
        return;
    const RecordId current = session().currentAccountId();
    dropDown->setIncludeAll(shell::IncludeAll::Yes);
    dropDown->setChosenAccount(current);
    if (dropDown->popUp(listPlace.topLeft()) < 0 || dropDown->chosenAccount() == current)
        return;
    session().SelectAccount(dropDown->chosenAccount());
    host_->refreshCurrent(0);
}

void TransactionsScreen::trackViewsMenu()
{
    ui::PopupMenu& menu = *host_->popupMenu(viewsMenu);
    const gfx::Rect& cell = title_->cell(viewsCell)->bounds;
    const int chosen = menu.track(*titleCanvas_, {cell.right, cell.bottom}, ui::MenuAlign::TopRight);
    if (chosen < detailView || chosen > categoryView || chosen == view_)
        return;
    if (ui::ScrollBar* bar = visibleList().listListener().verticalScrollBar())
        bar->hide();
    menu.setChecked(view_, ui::Checked::No);
    menu.setChecked(chosen, ui::Checked::Yes);
    view_ = RegisterView(chosen);
    setUpFilter();
    accounts::placePane(*listCanvas_, visibleList(), listPlace);
    visibleList().reload(shell::Repaint::Yes);
}

void TransactionsScreen::actOnButton(int image)
{
    switch (image) {
    case newImage:
        startNew();
        break;
    case editImage:
        editCurrent();
        break;
    case deleteImage:
        deleteCurrent();
        break;
    case copyImage:
        copyCurrent();
        break;
    case detailsImage:
        TransactionDetailsPopup::showFor(visibleList());
        break;
    case backImage:
        host_->navigate(0, NavigationMode::Back, 0);
        break;
    default:
        break;
    }
}

void TransactionsScreen::startNew()
{
    ui::PopupMenu& menu = *host_->popupMenu(newEntryMenu);
    const gfx::Rect& icon = strip_->cell(newImage)->bounds;
    const int chosen = menu.track(*stripCanvas_, {icon.right, icon.top}, ui::MenuAlign::BottomCentre);
    if (chosen != newTransactionItem && chosen != newTransferItem)
        return;
    session().currentTransactionId = 0;
    host_->navigate(chosen == newTransactionItem ? screens::transactionEdit : screens::accountTransfer,
                    NavigationMode::Push, 0);
}

void TransactionsScreen::editCurrent()
{
    const Transaction* t = store().registerTable().FindById(session().currentTransactionId);
    if (!t) {
        accounts::showProgramMessage(u"Please select a transaction to edit.", ui::MessageIcon::Information);
        return;
    }
    host_->navigate(t->transferAccountId != 0 ? screens::accountTransfer : screens::transactionEdit,
                    NavigationMode::Push, 0);
}

void TransactionsScreen::deleteCurrent()
{
    const RecordId id = session().currentTransactionId;
    if (id == 0)
        return;
    sys::beep();
    if (!host_->confirm(shell::ConfirmMessage::DeleteTransaction))
        return;
    if (!store().DeleteTransaction(id, Recompute::Yes)) {
        accounts::showProgramMessage(u"The transaction could not be deleted.", ui::MessageIcon::Warning);
        return;
    }
    session().currentTransactionId = 0;
    host_->refreshCurrent(0);
}

void TransactionsScreen::copyCurrent()
{
    if (session().currentTransactionId == 0) {
        accounts::showProgramMessage(u"Please select a transaction to copy and edit.", ui::MessageIcon::None);
        return;
    }
    sys::beep();
    const Transaction* t = store().registerTable().FindById(session().currentTransactionId);
    if (!t)
        return;
    host_->navigate(t->transferAccountId != 0 ? screens::accountTransfer : screens::transactionEdit,
                    NavigationMode::Push, 0);
}

} // namespace qm::transactions
