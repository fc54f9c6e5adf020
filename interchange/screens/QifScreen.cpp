/*
 * Builds and runs the frame that the QIF screens share: a menu title, a button strip and a body
 * canvas that shows one transaction list at a time. buildFrame has to run first, because enterWith
 * and showList use the title and canvas pointers it stores. enterWith greys the menu bar's QIF
 * commands and records the list on show, showList swaps that list for another, and leaveScreen
 * enables the commands again.
 */
#include "interchange/screens/QifScreen.h"

#include "shell/MenuBar.h"
#include "shell/widgets/AccountDropDown.h"
#include "shell/widgets/TransactionDetailsPopup.h"
#include "store/RecordStore.h"

namespace qm::interchange {

namespace {

// The menus open with their top-left corner this far into the title bar, at its top.
constexpr gfx::Point actionsAnchor{136, 0};

// A host without a menu bar is accepted; nothing changes then.
void setQifCommands(ui::Enabled enabled)
{
    if (shell::MenuBar* bar = shell::Screen::host().menuBar())
        bar->setQifCommandsEnabled(enabled);
}

} // namespace

void QifScreen::buildFrame(shell::ScreenHost& host, std::initializer_list<shell::StripButton> buttons)
{
    // The account's name goes into the heading at every activation.
    title_ = &makeMenuTitle(u"", u"Actions");
    makeStrip(buttons);
    // The list of the view chosen goes on the body canvas at every activation.
    listCanvas_ = host.canvas(shell::canvases::body);
    useCanvas(*listCanvas_);
}

shell::TransactionListPane& QifScreen::makeOneLineList(shell::ScreenHost& host)
{
    auto& list = makePane<shell::TransactionListPane>(shell::fullScreenList({44, 120, 54}));
    list.listListener().setVerticalScrollBar(host.scrollBarA());
    list.onActivate = [this, &list] { showDetails(list); };
    return list;
}

void QifScreen::showDetails(shell::TransactionViewList& list)
{
    shell::TransactionDetailsPopup::showFor(list.table(), list.revealSelectedRow());
}

void QifScreen::enterWith(shell::TransactionViewList& list, RecordId account)
{
    // A refresh of the screen navigates Plain, which enables them.
    setQifCommands(ui::Enabled::No);
    // Any id that finds no account gets the All Accounts name.
    const Account* shown = store().accounts().FindById(account);
    title_->cell(accountCell)->text = shown ? shown->name : std::u16string(allAccountsName);
    enter();
    shownList_ = &list;
    shell::placePane(*listCanvas_, list, listPlace);
    list.reload(shell::Repaint::No);
    if (auto* accounts = host().screenAs<shell::AccountDropDown>(shell::screens::accountDropDown)) {
        accounts->setIncludeAll(shell::IncludeAll::Yes);
        accounts->setChosenAccount(account);
    }
}

void QifScreen::showList(shell::TransactionViewList& list)
{
    // The outgoing list's scroll bar is hidden, or it could stay visible beside the new list.
    // Showing the same list again skips this and only places and reloads it.
    if (shownList_ && shownList_ != &list)
        if (ui::ScrollBar* bar = shownList_->listListener().verticalScrollBar())
            bar->hide();
    shownList_ = &list;
    shell::placePane(*listCanvas_, list, listPlace);
    list.reload(shell::Repaint::Yes);
}

void QifScreen::leaveScreen()
{
    setQifCommands(ui::Enabled::Yes);
    leave();
}

std::optional<RecordId> QifScreen::chooseAccount(RecordId current)
{
    auto* dropDown = host().screenAs<shell::AccountDropDown>(shell::screens::accountDropDown);
    if (!dropDown)
        return std::nullopt;
    dropDown->setIncludeAll(shell::IncludeAll::Yes);
    // Set before the drop-down opens, so that the comparison below can tell a new pick from an
    // unchanged one. A negative result from popUp counts as dismissed.
    dropDown->setChosenAccount(current);
    if (dropDown->popUp(listPlace.topLeft()) < 0 || dropDown->chosenAccount() == current)
        return std::nullopt;
    return dropDown->chosenAccount();
}

int QifScreen::trackActions(int menu)
{
    shell::Canvas* titleCanvas = host().canvas(shell::canvases::title);
    return host().popupMenu(menu)->track(*titleCanvas, actionsAnchor, ui::MenuAlign::TopLeft);
}

int QifScreen::checkedItem(int menu, int first, int last, int fallback)
{
    // Checked items outside the range are passed over: with first 1 and last 3, a checked item 7
    // is ignored and a checked 2 is returned.
    for (const ui::PopupMenu::Item& item : host().popupMenu(menu)->items())
        if (item.checked && item.id >= first && item.id <= last)
            return item.id;
    return fallback;
}

void QifScreen::navigateBack()
{
    host().goBack();
}

} // namespace qm::interchange
