// The register screen: title with the account and the views menu, the list of the current view,
// and the button strip.

#include "screens/transactions/TransactionsScreen.h"

#include "platform/sys/Beep.h"
#include "shell/EntryScreen.h"
#include "shell/ProgramMessage.h"
#include "shell/widgets/AccountDropDown.h"
#include "shell/widgets/TransactionDetailsPopup.h"
#include "store/RecordStore.h"
#include "store/RegisterRows.h"

namespace qm::transactions {

namespace {

namespace buttons = shell::buttons;
using shell::NavigationMode;
using shell::showProgramMessage;
using shell::menus::NewEntry;
namespace menus = shell::menus;
namespace screens = shell::screens;

constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, 232, 208);
constexpr int accountCell = 0;
constexpr int viewsCell = 1;

} // namespace

void TransactionsScreen::build(shell::ScreenHost& host)
{
    register_ = &makePane<shell::RegisterPane>();
    register_->setStatusChanges(shell::StatusChanges::Allowed);
    register_->listListener().setVerticalScrollBar(host.scrollBarA());
    list_ = &makePane<shell::TransactionListPane>(shell::fullScreenList({44, 120, 54}));
    // Both lists use the same scroll bar, which works because just one of them is placed on the
    // canvas at a time.
    list_->listListener().setVerticalScrollBar(host.scrollBarA());
    register_->onActivate = [this] { showDetails(*register_); };
    list_->onActivate = [this] { showDetails(*list_); };

    // The account's name goes into the heading at every activation.
    title_ = &makeMenuTitle(u"", u"Views");
    // The strip is kept because startNew opens its menu beside one of the strip's cells.
    strip_ = &makeStrip({{0, buttons::newRecord}, {1, buttons::edit}, {2, buttons::remove}, {3, buttons::copy}, {4, buttons::details}, {6, buttons::back}});
    // The list of the view chosen goes on the body canvas at every activation.
    listCanvas_ = host.canvas(shell::canvases::body);
    useCanvas(*listCanvas_);
}

// The detail view has a pane of its own; the payee and category views share the other and differ
// in its mode. The result follows view_, so callers must mind whether they ask before or after
// changing it.
shell::TransactionViewList& TransactionsScreen::visibleList()
{
    if (view_ == RegisterView::detail)
        return *register_;
    return *list_;
}

void TransactionsScreen::showDetails(shell::TransactionViewList& list)
{
    shell::TransactionDetailsPopup::showFor(list.table(), list.revealSelectedRow());
}

// Call this after view_ has changed and before the reload. The filter goes to the visible list
// alone, so the other one may hold an older account's filter until its view is chosen.
void TransactionsScreen::setUpFilter()
{
    if (view_ != RegisterView::detail)
        list_->setMode(view_ == RegisterView::payee ? shell::ListMode::Payee : shell::ListMode::Category);
    visibleList().filter() = registerFilter(session().currentAccountId());
}

void TransactionsScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        leave();
        return;
    }
    // The views menu's check mark holds the chosen view between visits. The first checked item in
    // the range from detail to category wins, other ids are passed over so that the cast gives one
    // of the views, and detail stands when none is checked.
    view_ = RegisterView::detail;
    for (const ui::PopupMenu::Item& item : host().popupMenu(menus::grouping)->items()) {
        if (item.checked && item.id >= int(RegisterView::detail) && item.id <= int(RegisterView::category)) {
            view_ = RegisterView(item.id);
            break;
        }
    }
    setUpFilter();
    const Account* current = store().accounts().FindById(session().currentAccountId());
    // When the session's account id matches no account, the heading names all accounts.
    title_->cell(accountCell)->text = current ? current->name : std::u16string(allAccountsName);
    enter();
    // The list is placed before it is reloaded, as the view may differ from the one last on the
    // canvas.
    shell::placePane(*listCanvas_, visibleList(), listPlace);
    visibleList().reload(shell::Repaint::No);
    // The account drop-down is shared with other screens, so its entry for all accounts is
    // switched on again at each entry.
    if (auto* accounts = host().screenAs<shell::AccountDropDown>(screens::accountDropDown))
        accounts->setIncludeAll(shell::IncludeAll::Yes);
}

void TransactionsScreen::actOnCell(shell::CompositePane&, int cell, gfx::Point)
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
    auto* dropDown = host().screenAs<shell::AccountDropDown>(screens::accountDropDown);
    if (!dropDown)
        return;
    const RecordId current = session().currentAccountId();
    dropDown->setIncludeAll(shell::IncludeAll::Yes);
    dropDown->setChosenAccount(current);
    // The chosen account is read after popUp has returned without a negative result. Choosing the
    // account already shown ends here too, which spares a reload.
    if (dropDown->popUp(listPlace.topLeft()) < 0 || dropDown->chosenAccount() == current)
        return;
    session().SelectAccount(dropDown->chosenAccount());
    // The refresh runs activate again, which sets the new account's filter and heading.
    host().refreshCurrent(0);
}

void TransactionsScreen::trackViewsMenu()
{
    const int chosen = host().trackMenuUnder(menus::grouping, *title_->cell(viewsCell));
    // An id outside the three views, or the view already on show, changes nothing.
    if (chosen < int(RegisterView::detail) || chosen > int(RegisterView::category) || chosen == int(view_))
        return;
    // The bar is hidden while view_ still names the old view, so this reaches the list that is
    // about to go; the new list is reloaded below.
    if (ui::ScrollBar* bar = visibleList().listListener().verticalScrollBar())
        bar->hide();
    // The check mark has to move along with view_, because activate reads the view back from the
    // menu.
    host().checkOnly(menus::grouping, chosen);
    view_ = RegisterView(chosen);
    setUpFilter();
    shell::placePane(*listCanvas_, visibleList(), listPlace);
    visibleList().reload(shell::Repaint::Yes);
}

void TransactionsScreen::actOnButton(int image)
{
    switch (image) {
    case buttons::newRecord:
        startNew();
        break;
    case buttons::edit:
        editCurrent();
        break;
    case buttons::remove:
        deleteCurrent();
        break;
    case buttons::copy:
        copyCurrent();
        break;
    case buttons::details:
        showDetails(visibleList());
        break;
    case buttons::back:
        host().navigate(0, NavigationMode::Back, 0);
        break;
    default:
        break;
    }
}

void TransactionsScreen::startNew()
{
    ui::PopupMenu& menu = *host().popupMenu(menus::newEntry);
    const gfx::Rect& icon = strip_->cell(buttons::newRecord)->bounds;
    // The menu's result is cast before it is checked, so the test below lets through just the two
    // known entries; a menu closed without a choice must not open a screen.
    const auto chosen = NewEntry(menu.track(*strip_->canvas(), {icon.right, icon.top}, ui::MenuAlign::BottomCentre));
    if (chosen != NewEntry::transaction && chosen != NewEntry::transfer)
        return;
    // A new transaction starts with a preset reference, a transfer without one.
    if (chosen == NewEntry::transaction)
        shell::openNewEntry(host(), screens::transactionEdit, depositReference);
    else
        shell::openNewEntry(host(), screens::accountTransfer);
}

int TransactionsScreen::entryScreenOf(const Transaction& t)
{
    // Transfers, and the balance adjustments whose transfer account is their own account.
    return t.transferAccountId != 0 ? screens::accountTransfer : screens::transactionEdit;
}

void TransactionsScreen::editCurrent()
{
    // One lookup covers both cases: nothing selected, and an id whose transaction is no longer in
    // the register.
    const Transaction* t = store().registerTable().FindById(session().currentTransactionId);
    if (!t) {
        showProgramMessage(u"Please select a transaction to edit.", ui::MessageIcon::Information);
        return;
    }
    // No id is passed along. The transaction edit screen, entered with argument 0, loads the
    // session's current transaction itself.
    host().navigate(entryScreenOf(*t), NavigationMode::Push, 0);
}

void TransactionsScreen::deleteCurrent()
{
    const RecordId id = session().currentTransactionId;
    // With nothing selected the button does nothing, without the message that edit and copy show.
    if (id == 0)
        return;
    sys::beep();
    if (!host().confirm(shell::ConfirmMessage::DeleteTransaction))
        return;
    // When the store refuses, the current transaction stays selected and the list is not
    // refreshed.
    if (!store().DeleteTransaction(id, Recompute::Yes)) {
        showProgramMessage(u"The transaction could not be deleted.", ui::MessageIcon::Warning);
        return;
    }
    // The id is cleared before the refresh, so that the session no longer names the deleted
    // transaction when the list is built again.
    session().currentTransactionId = 0;
    host().refreshCurrent(0);
}

void TransactionsScreen::copyCurrent()
{
    if (session().currentTransactionId == 0) {
        showProgramMessage(u"Please select a transaction to copy and edit.", ui::MessageIcon::None);
        return;
    }
    sys::beep();
    const Transaction* t = store().registerTable().FindById(session().currentTransactionId);
    // The id can be set while its transaction is gone from the register; then no screen is opened.
    if (!t)
        return;
    // The record is needed here to pick the screen: one with a transfer account is copied on the
    // transfer screen, any other on the transaction edit screen.
    shell::openCopy(host(), entryScreenOf(*t));
}

} // namespace qm::transactions
