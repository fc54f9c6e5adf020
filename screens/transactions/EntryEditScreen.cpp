// The entry screens' shared parts: the form's place, the list of previous similar transactions,
// the strip, the input controls of the shared fields, and saving, deleting and copying.

#include "screens/transactions/EntryEditScreen.h"

#include "platform/sys/Beep.h"
#include "platform/ui/PopupMenu.h"
#include "shell/ProgramMessage.h"
#include "shell/widgets/AccountDropDown.h"
#include "shell/widgets/CalculatorPopup.h"
#include "shell/widgets/DateChooserPopup.h"
#include "shell/widgets/PayeeDropDown.h"
#include "shell/widgets/TransactionDetailsPopup.h"
#include "store/RecordStore.h"

namespace qm::transactions {

namespace {

using shell::NavigationMode;
using shell::showProgramMessage;
namespace screens = shell::screens;

constexpr gfx::Rect formPlace = gfx::Rect::fromSize(4, 19, EntryFormPane::width, EntryFormPane::height);
// The list's title and the list share one canvas.
constexpr gfx::Rect similarPlace = gfx::Rect::fromSize(4, 129, 232, 102);
// The title's 16 pixels and the list's 86 add up to the 102 of similarPlace. The list's origin
// starts at this height, so a taller title needs a shorter list or a taller canvas.
constexpr gfx::Size listTitleSize{232, 16};
// The drop-downs open with their top right corner at the arrow's bottom right corner.
constexpr int accountDropDownWidth = 184;
constexpr int payeeDropDownWidth = 186;
// The status menu opens to the left of the pen.
constexpr int statusMenuGap = 4;

void warn(std::u16string_view text) { showProgramMessage(text, ui::MessageIcon::Warning); }

} // namespace

EntryEditScreen::EntryEditScreen(const Kind& kind)
    : kind_(kind)
{
}

void EntryEditScreen::buildEntry(shell::ScreenHost& host, shell::Pane& title, EntryFormPane& form)
{
    title_ = &title;
    form_ = &form;
    followCells(form);
    setTabOrder(form, {EntryFormPane::payeeValue, EntryFormPane::referenceValue});
    place(form, shell::canvases::body, formPlace);

    auto& listTitle = makePane<shell::Pane>();
    shell::layOutInfoTitle(listTitle, listTitleLook_, listTitleSize);
    listTitle.text = u"Previous Similar Transactions";
    place(listTitle, shell::canvases::lower, similarPlace);
    list_ = &makePane<shell::TransactionListPane>(shell::GridLayout{
        .size = {232, 86}, .origin = {0, listTitleSize.height}, .rows = 7, .headerRows = 1, .columnWidths = {44, 100, 74}});
    list_->setMode(kind_.listMode);
    list_->listListener().setVerticalScrollBar(host.scrollBarA());
    list_->onActivate = [this] { showDetails(); };
    place(*list_, shell::canvases::lower, similarPlace);

    namespace buttons = shell::buttons;
    makeStrip({{0, buttons::newRecord},
               {1, buttons::remove},
               {2, buttons::copy},
               {3, buttons::save},
               {4, buttons::details},
               {6, buttons::back}});
}

void EntryEditScreen::entered(int argument)
{
    if (auto* accounts = host().screenAs<shell::AccountDropDown>(screens::accountDropDown))
        accounts->setIncludeAll(shell::IncludeAll::No);
    list_->setMode(kind_.listMode);
    showTitle();
    // The form is loaded before the list is filled, so that a screen's refreshList can go by the
    // record now in the form.
    load(argument);
    refreshList(shell::Repaint::No);
}

// While the screen is open the session's id can name a past transaction, which copySelected reads
// from there. Leaving puts the form's own id back; it is 0 for an entry that was not stored.
void EntryEditScreen::left() { session().currentTransactionId = form_->transaction().id; }

void EntryEditScreen::turnIntoCopy()
{
    Transaction& t = form_->transaction();
    // With id 0, save takes the adding branch, so the transaction copied from is not replaced.
    t.id = 0;
    t.key = 0;
    madeCopy();
    form_->setDate(Today());
    // A copy counts as an edit at once; otherwise saveAndLeave would go back without storing it
    // when the user changes nothing.
    modified_ = true;
    // The title is given outright because the session may still hold the source's id, from which
    // showTitle() would choose the edit title.
    showTitle(kind_.newTitle);
}

void EntryEditScreen::showTitle()
{
    showTitle(session().currentTransactionId != 0 ? kind_.editTitle : kind_.newTitle);
}

void EntryEditScreen::showTitle(std::u16string_view text)
{
    title_->text = text;
    title_->invalidate(shell::Update::Later);
}

void EntryEditScreen::saveAndLeave()
{
    // An untouched form is left without storing. A refused save keeps the screen open and the
    // modified mark set, so the user can correct the entry and try again.
    if (modified_ && !save())
        return;
    host().goBack();
}

bool EntryEditScreen::save()
{
    RecordStore& s = store();
    // The payee first: a new one is added also when the checks below refuse the save.
    form_->takePayee(s);
    if (const std::u16string_view missing = missingChoice(); !missing.empty()) {
        warn(missing);
        return false;
    }
    // Text typed into these two cells reaches the record only here, so the amount must not be
    // tested any earlier. The later checks and prepareToStore then work on the values read.
    form_->takeReferenceAndAmount();
    if (form_->transaction().amount == 0) {
        warn(u"Please enter a non-zero amount.");
        return false;
    }
    if (!shell::isStorableEntry(form_->transaction().amount))
        return false;
    prepareToStore();
    // The store works on a copy, so a failure leaves the form's record without the sync flag and
    // with its old identity, ready for another attempt.
    Transaction t = form_->transaction();
    bool stored = false;
    if (t.id != 0) {
        t.flags |= syncChanged;
        stored = s.ReplaceTransaction(t, Recompute::Yes);
    } else {
        t.flags |= syncCreated;
        stored = s.AddTransaction(t, kind_.partner, Recompute::Yes);
    }
    if (!stored) {
        s.DiscardPendingSplits();
        warn(u"The transaction could not be saved.");
        return false;
    }
    // The store gave the transaction a new id and key (a replaced one too).
    form_->transaction() = t;
    // At this point the form has the new id while the session still has the one from before the
    // save; an afterStore override can rely on the first, not on the second.
    afterStore();
    session().currentTransactionId = t.id;
    return true;
}

void EntryEditScreen::actOnButton(int image)
{
    namespace buttons = shell::buttons;
    switch (image) {
    case buttons::newRecord:
        startNew();
        break;
    case buttons::remove:
        deleteEdited();
        break;
    case buttons::copy:
        copySelected();
        break;
    case buttons::save:
    case buttons::back:
        saveAndLeave();
        break;
    case buttons::details:
        showDetails();
        break;
    default:
        break;
    }
}

void EntryEditScreen::actOnCell(shell::CompositePane& pane, int cell, gfx::Point p)
{
    if (&pane != form_) {
        actOnOwnCell(pane, cell);
        return;
    }
    switch (cell) {
    case EntryFormPane::payeeValue:
    case EntryFormPane::referenceValue:
        // Beginning to type counts as an edit even if the text ends up the same, unlike the date
        // and status choosers, which set the mark only after a choice.
        modified_ = true;
        beginTextEdit(*form_->cell(cell));
        break;
    case EntryFormPane::dateValue:
        chooseDate(p);
        break;
    case EntryFormPane::amountValue:
        modified_ = true;
        editAmount();
        break;
    case EntryFormPane::statusValue:
        chooseStatus(p);
        break;
    case EntryFormPane::payeeArrow:
        choosePayee();
        break;
    default:
        actOnOwnCell(pane, cell);
        break;
    }
}

std::optional<RecordId> EntryEditScreen::chooseAccount(EntryFormPane::Cell arrow, RecordId preselected)
{
    auto* dropDown = host().screenAs<shell::AccountDropDown>(screens::accountDropDown);
    if (!dropDown)
        return std::nullopt;
    // The drop-down is shared through the host and keeps its settings, so they are set again
    // before it opens. The account picked is only returned; the caller has to put it into the
    // form.
    dropDown->setIncludeAll(shell::IncludeAll::No);
    dropDown->setChosenAccount(preselected);
    if (dropDown->popUp(underArrow(arrow, accountDropDownWidth)) < 0)
        return std::nullopt;
    modified_ = true;
    return dropDown->chosenAccount();
}

gfx::Point EntryEditScreen::underArrow(EntryFormPane::Cell arrow, int dropDownWidth) const
{
    const gfx::Rect r = form_->cell(arrow)->rectInHost();
    // The drop-down's right edge meets the arrow's and its top overlaps the arrow by one pixel. An
    // arrow spanning x 209 to 225 on the form at x 4 ends at 229, so a payee list 186 wide opens
    // at x 43.
    return {r.right - dropDownWidth, r.bottom - 1};
}

void EntryEditScreen::chooseDate(gfx::Point p)
{
    // The calendar opens at the pen's place on the form, taken as a place on the host window.
    const std::optional<CalendarDate> chosen = shell::chooseDate(host(), form_->transaction().date, p);
    if (!chosen)
        return;
    modified_ = true;
    form_->setDate(*chosen);
}

void EntryEditScreen::editAmount() { calculateAmount(); }

void EntryEditScreen::calculateAmount()
{
    auto* calculator = host().screenAs<shell::CalculatorPopup>(screens::calculator);
    if (!calculator)
        return;
    shell::Pane& amount = *form_->cell(EntryFormPane::amountValue);
    // Dismissed, the keypad leaves what was typed; saving reads the cell either way.
    if (calculator->edit(amount) == 1)
        form_->setAmount(ParseAmount(amount.text));
}

void EntryEditScreen::chooseStatus(gfx::Point p)
{
    const int chosen = host().popupMenu(shell::menus::status)
                           ->track(*form_->canvas(), {p.x - statusMenuGap, p.y}, ui::MenuAlign::RightCentre);
    // The menu answers 0 when nothing was chosen. Any other answer is cast straight to a status,
    // so the menu's command numbers must equal the TransactionStatus values; setStatus relies on
    // the same match for the check mark.
    if (chosen == 0)
        return;
    modified_ = true;
    form_->setStatus(TransactionStatus(chosen));
}

void EntryEditScreen::choosePayee()
{
    auto* dropDown = host().screenAs<shell::PayeeDropDown>(screens::payeeDropDown);
    if (!dropDown)
        return;
    dropDown->setChosenPayee(form_->transaction().payeeId);
    if (dropDown->popUp(underArrow(EntryFormPane::payeeArrow, payeeDropDownWidth)) < 0)
        return;
    modified_ = true;
    // This sets both the id and the name shown, but takePayee finds the payee again by the cell's
    // text when saving. Text typed over the name afterwards therefore wins over the id set here.
    form_->setPayee(dropDown->chosenPayee());
    payeeChosen();
}

void EntryEditScreen::deleteEdited()
{
    const RecordId id = form_->transaction().id;
    // An entry with id 0 was never stored, so there is nothing to delete.
    if (id == 0)
        return;
    sys::beep();
    if (!host().confirm(shell::ConfirmMessage::DeleteTransaction))
        return;
    // A transfer's other half goes with it.
    if (!store().DeleteTransaction(id, Recompute::Yes)) {
        warn(u"The transaction could not be deleted.");
        return;
    }
    modified_ = false;
    // The form's id has to be cleared as well as the session's, because left() copies it to the
    // session and would make the deleted transaction current again.
    form_->transaction().id = 0;
    session().currentTransactionId = 0;
    host().goBack();
}

void EntryEditScreen::showDetails()
{
    shell::TransactionDetailsPopup::showFor(list_->table(), list_->revealSelectedRow());
}

void EntryEditScreen::copySelected()
{
    const RecordId past = session().currentTransactionId;
    // The edited record is copied before the refresh, which overwrites the form with the past
    // transaction.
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
    // The mark is set after the refresh, so that loading cannot undo it. If transaction 7 is
    // edited and 12 is selected, the form now holds the data of 12; it gets id 7 back below, and
    // saving replaces 7. A new entry gets 0 back and is added.
    modified_ = true;
    Transaction& t = form_->transaction();
    t.id = edited.id;
    t.key = edited.key;
    madeCopy();
}

} // namespace qm::transactions
