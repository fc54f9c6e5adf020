// The transaction edit screen: title with its "Split" cell, the form, the list of previous
// similar transactions and the button strip; saving, copying and deleting.

#include "screens/transactions/TransactionEditScreen.h"

#include "platform/sys/Beep.h"
#include "platform/ui/PopupMenu.h"
#include "screens/transactions/SplitsScreen.h"
#include "screens/transactions/TransactionDetailsPopup.h"
#include "shell/AccountDropDown.h"
#include "shell/CalculatorPopup.h"
#include "shell/CategoryDropDown.h"
#include "shell/DateChooserPopup.h"
#include "shell/Looks.h"
#include "shell/PayeeDropDown.h"
#include "shell/ProgramMessage.h"
#include "shell/UiContext.h"
#include "store/RecordStore.h"

namespace qm::transactions {

namespace {

using shell::NavigationMode;
using shell::showProgramMessage;
namespace screens = shell::screens;

constexpr gfx::Rect titlePlace = gfx::Rect::fromSize(4, 3, 232, 16);
constexpr gfx::Rect formPlace = gfx::Rect::fromSize(4, 19, EntryFormPane::width, EntryFormPane::height);
// The list's title and the list share one canvas.
constexpr gfx::Rect similarPlace = gfx::Rect::fromSize(4, 129, 232, 102);
constexpr gfx::Size listTitleSize{232, 16};
constexpr gfx::Rect splitCellBounds{190, 0, 232, 16};
constexpr int splitCell = 0;
// The drop-downs open with their top right corner at the arrow's bottom right corner.
constexpr int accountDropDownWidth = 184;
constexpr int categoryDropDownWidth = 182;
constexpr int payeeDropDownWidth = 186;
// The status menu opens to the left of the pen.
constexpr int statusMenuGap = 4;

// The strip's button images.
constexpr int newImage = 1;
constexpr int deleteImage = 3;
constexpr int copyImage = 4;
constexpr int saveImage = 8;
constexpr int detailsImage = 5;
constexpr int backImage = 7;

// Where a drop-down of that width opens for a field's arrow (host window coordinates).
gfx::Point underArrow(const shell::Pane& arrow, int dropDownWidth)
{
    const gfx::Rect r = arrow.rectInHost();
    return {r.right - dropDownWidth, r.bottom - 1};
}

void warn(std::u16string_view text) { showProgramMessage(text, ui::MessageIcon::Warning); }

} // namespace

void TransactionEditScreen::build(shell::ScreenHost& host)
{
    title_ = &makePane<shell::CompositePane>();
    shell::layOutInfoTitle(*title_, titleLook_, titlePlace.size());
    title_->setCellCount(1);
    shell::Pane& split = *title_->cell(splitCell);
    split.bounds = split.frameRect = split.textRect = splitCellBounds;
    split.text = u"Split";
    splitLook_ = titleLook_;
    splitLook_.alignment = gfx::HorizontalAlign::Centre;
    splitLook_.frameKind = shell::frame::edgeLeft;
    splitLook_.lineColor = shell::looks::tableRule;
    split.style = &splitLook_;
    followCells(*title_);
    place(*title_, shell::canvases::title, titlePlace);

    form_ = &makePane<TransactionFormPane>(*host.popupMenu(shell::menus::status));
    followCells(*form_);
    place(*form_, shell::canvases::body, formPlace);

    auto& listTitle = makePane<shell::Pane>();
    shell::layOutInfoTitle(listTitle, listTitleLook_, listTitleSize);
    listTitle.text = u"Previous Similar Transactions";
    place(listTitle, shell::canvases::lower, similarPlace);
    list_ = &makePane<TransactionListPane>(shell::GridLayout{
        .size = {232, 86}, .origin = {0, listTitleSize.height}, .rows = 7, .headerRows = 1, .columnWidths = {44, 100, 74}});
    list_->setMode(ListMode::Category);
    list_->listListener().setVerticalScrollBar(host.scrollBarA());
    place(*list_, shell::canvases::lower, similarPlace);

    makeStrip({{0, newImage}, {1, deleteImage}, {2, copyImage}, {3, saveImage}, {4, detailsImage}, {6, backImage}});
}

void TransactionEditScreen::entered(int argument)
{
    if (auto* accounts = host().screenAs<shell::AccountDropDown>(screens::accountDropDown))
        accounts->setIncludeAll(shell::IncludeAll::No);
    list_->setMode(ListMode::Category);
    showTitle();
    if (argument == returnFromSplits) {
        form_->takeLines();
        const auto* splits = host().screenAs<SplitsScreen>(screens::transactionSplits);
        modified_ = modifiedBeforeSplits_ || (splits && splits->modified());
    } else {
        form_->load(session().currentTransactionId);
    }
    showSplitMark();
    refreshList(shell::Repaint::No);
}

void TransactionEditScreen::left() { session().currentTransactionId = form_->transaction().id; }

void TransactionEditScreen::presetNew(RecordId account, std::u16string_view reference)
{
    form_->setAccount(account);
    if (!reference.empty())
        form_->setReference(reference);
}

void TransactionEditScreen::turnIntoCopy()
{
    Transaction& t = form_->transaction();
    t.id = 0;
    t.key = 0;
    dropTransferFields();
    form_->setDate(Today());
    modified_ = true;
    title_->text = u"New Transaction";
    title_->invalidate(shell::Update::Later);
}

void TransactionEditScreen::dropTransferFields()
{
    Transaction& t = form_->transaction();
    t.transferAccountId = 0;
    t.transferAccountKey = 0;
    t.partnerId = 0;
    t.partnerKey = 0;
}

void TransactionEditScreen::showTitle()
{
    title_->text = session().currentTransactionId != 0 ? u"Transaction Edit" : u"New Transaction";
    title_->invalidate(shell::Update::Later);
}

void TransactionEditScreen::showSplitMark()
{
    splitLook_.font = shell::UiContext::current().font(form_->hasLines() ? 4 : 1);
    title_->cell(splitCell)->invalidate(shell::Update::Later);
}

void TransactionEditScreen::refreshList(shell::Repaint repaint)
{
    TransactionFilter& filter = list_->filter();
    filter.Reset();
    filter.payeeId = form_->transaction().payeeId;
    filter.transferAccountId = 0;
    filter.flagMask = registerFlagMask;
    filter.conditions = filterPayee | filterNotTransfer | filterFlags;
    list_->reload(repaint);
}

void TransactionEditScreen::saveAndLeave()
{
    if (modified_ && !save())
        return;
    host().navigate(shell::ScreenHost::noScreen, NavigationMode::Back, 0);
}

bool TransactionEditScreen::save()
{
    RecordStore& s = store();
    // The payee first: a new one is added also when the checks below refuse the save.
    form_->takePayee(s);
    const Transaction& edited = form_->transaction();
    if (edited.accountId == 0) {
        warn(u"Please select an account.");
        return false;
    }
    if (edited.splitCount == 0 && edited.categoryId == 0) {
        warn(u"Please select a category.");
        return false;
    }
    form_->takeReferenceAndAmount();
    Transaction t = form_->transaction();
    if (t.amount == 0) {
        warn(u"Please enter a non-zero amount.");
        return false;
    }
    // The form's lines go into the pending-splits list for this one call only.
    s.pendingSplits().Assign(form_->lines());
    bool stored = false;
    if (t.id != 0) {
        t.flags |= syncChanged;
        stored = s.ReplaceTransaction(t, Recompute::Yes);
    } else {
        t.flags |= syncCreated;
        stored = s.AddTransaction(t, CreatePartner::No, Recompute::Yes);
    }
    if (!stored) {
        s.DiscardPendingSplits();
        warn(u"The transaction could not be saved.");
        return false;
    }
    // The store gave the transaction a new id and key (a replaced one too).
    form_->transaction() = t;
    form_->lines().SetTransactionKey(t.key);
    session().currentTransactionId = t.id;
    return true;
}

void TransactionEditScreen::actOnButton(int image)
{
    switch (image) {
    case newImage:
        startNew();
        break;
    case deleteImage:
        deleteEdited();
        break;
    case copyImage:
        copySelected();
        break;
    case saveImage:
    case backImage:
        saveAndLeave();
        break;
    case detailsImage:
        TransactionDetailsPopup::showFor(*list_);
        break;
    default:
        break;
    }
}

void TransactionEditScreen::actOnCell(shell::CompositePane& pane, int cell, gfx::Point p)
{
    if (&pane == title_) {
        if (cell == splitCell)
            openSplits();
        return;
    }
    actOnFormCell(cell, p);
}

void TransactionEditScreen::actOnFormCell(int cell, gfx::Point p)
{
    switch (cell) {
    case EntryFormPane::accountValue:
    case EntryFormPane::accountArrow:
        chooseAccount();
        break;
    case EntryFormPane::categoryValue:
    case EntryFormPane::categoryArrow:
        chooseCategory();
        break;
    case EntryFormPane::payeeValue:
    case EntryFormPane::referenceValue:
        modified_ = true;
        beginTextEdit(*form_->cell(cell));
        break;
    case EntryFormPane::dateValue:
        chooseDate(p);
        break;
    case EntryFormPane::amountValue:
        editAmount();
        break;
    case EntryFormPane::statusValue:
        chooseStatus(p);
        break;
    case EntryFormPane::payeeArrow:
        choosePayee();
        break;
    default:
        break;
    }
}

void TransactionEditScreen::openSplits()
{
    auto* splits = host().screenAs<SplitsScreen>(screens::transactionSplits);
    if (!splits)
        return;
    modifiedBeforeSplits_ = modified_;
    splits->load(form_->lines(), form_->transaction().key);
    host().navigate(screens::transactionSplits, NavigationMode::Push, 0);
}

void TransactionEditScreen::chooseAccount()
{
    auto* dropDown = host().screenAs<shell::AccountDropDown>(screens::accountDropDown);
    if (!dropDown)
        return;
    dropDown->setIncludeAll(shell::IncludeAll::No);
    dropDown->setChosenAccount(form_->transaction().accountId);
    if (dropDown->popUp(underArrow(*form_->cell(EntryFormPane::accountArrow), accountDropDownWidth)) < 0)
        return;
    modified_ = true;
    form_->setAccount(dropDown->chosenAccount());
}

void TransactionEditScreen::chooseCategory()
{
    if (form_->hasLines()) {
        modified_ = true;
        openSplits();
        return;
    }
    auto* dropDown = host().screenAs<shell::CategoryDropDown>(screens::categoryDropDown);
    if (!dropDown)
        return;
    shell::CategoryListPane& categories = dropDown->categoryList();
    categories.setFilter(shell::CategoryListPane::allKinds);
    categories.setSelectedCategory(form_->transaction().categoryId);
    if (dropDown->popUp(underArrow(*form_->cell(EntryFormPane::categoryArrow), categoryDropDownWidth)) < 0)
        return;
    modified_ = true;
    form_->setCategory(categories.selectedCategory());
}

void TransactionEditScreen::chooseDate(gfx::Point p)
{
    auto* chooser = host().screenAs<shell::DateChooserPopup>(screens::dateChooser);
    if (!chooser)
        return;
    chooser->setDate(form_->transaction().date);
    // The calendar opens at the pen's place on the form, taken as a place on the host window.
    if (chooser->popUp(p) < 1)
        return;
    modified_ = true;
    form_->setDate(chooser->chosenDate());
}

void TransactionEditScreen::editAmount()
{
    modified_ = true;
    if (form_->hasLines()) {
        openSplits();
        return;
    }
    auto* calculator = host().screenAs<shell::CalculatorPopup>(screens::calculator);
    if (!calculator)
        return;
    shell::Pane& amount = *form_->cell(EntryFormPane::amountValue);
    // Dismissed, the keypad leaves what was typed; saving reads the cell either way.
    if (calculator->edit(amount) == 1)
        form_->setAmount(ParseAmount(amount.text));
}

void TransactionEditScreen::chooseStatus(gfx::Point p)
{
    const int chosen = host().popupMenu(shell::menus::status)
                           ->track(*form_->canvas(), {p.x - statusMenuGap, p.y}, ui::MenuAlign::RightCentre);
    if (chosen == 0)
        return;
    modified_ = true;
    form_->setStatus(TransactionStatus(chosen));
}

void TransactionEditScreen::choosePayee()
{
    auto* dropDown = host().screenAs<shell::PayeeDropDown>(screens::payeeDropDown);
    if (!dropDown)
        return;
    dropDown->setChosenPayee(form_->transaction().payeeId);
    if (dropDown->popUp(underArrow(*form_->cell(EntryFormPane::payeeArrow), payeeDropDownWidth)) < 0)
        return;
    modified_ = true;
    form_->setPayee(dropDown->chosenPayee());
    refreshList(shell::Repaint::Yes);
}

void TransactionEditScreen::startNew()
{
    // Unsaved changes go without a question; the new form has no preset account.
    modified_ = false;
    session().currentTransactionId = 0;
    host().refreshCurrent(0);
}

void TransactionEditScreen::deleteEdited()
{
    const RecordId id = form_->transaction().id;
    if (id == 0)
        return;
    sys::beep();
    if (!host().confirm(shell::ConfirmMessage::DeleteTransaction))
        return;
    modified_ = false;
    if (!store().DeleteTransaction(id, Recompute::Yes)) {
        warn(u"The transaction could not be deleted.");
        return;
    }
    form_->transaction().id = 0;
    session().currentTransactionId = 0;
    host().navigate(shell::ScreenHost::noScreen, NavigationMode::Back, 0);
}

void TransactionEditScreen::copySelected()
{
    const RecordId past = session().currentTransactionId;
    const Transaction edited = form_->transaction();
    if (past == 0 || past == edited.id) {
        showProgramMessage(u"Please select a transaction other than itself to copy.", ui::MessageIcon::Information);
        return;
    }
    sys::beep();
    if (!shell::askProgramQuestion(u"Copy data from selected past transaction?", ui::MessageIcon::Warning) ||
        !store().registerTable().FindById(past))
        return;
    // The past transaction is loaded as on entering, then takes the edited one's identity, so that
    // saving adds or replaces the edited transaction and leaves the past one as it was.
    host().refreshCurrent(0);
    modified_ = true;
    Transaction& t = form_->transaction();
    t.id = edited.id;
    t.key = edited.key;
    dropTransferFields();
    form_->lines().SetTransactionKey(edited.key);
}

} // namespace qm::transactions
