/*
 * Shows the transactions held in the import table, reads files into it, and accepts them into the
 * register or discards them. Two lists share the work, register_ for the detail view and list_ for
 * payee and category; visibleList picks one by view_, and both draw their duplicate marks from
 * marks_. The current account is kept in the session, and the filter, the marks and the target of
 * an acceptance follow from it. After the held transactions change, the marks and the visible list
 * must be brought up to date, by a refresh through activate or directly. The menu and the strip
 * both accept through accept, which puts its questions before it changes the register.
 */
#include "interchange/screens/QifImportScreen.h"

#include "interchange/FileImport.h"
#include "interchange/ReadNotes.h"
#include "interchange/screens/UserFiles.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/Beep.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/BusyPointer.h"
#include "shell/ProgramMessage.h"
#include "store/RecordStore.h"
#include "store/RegisterRows.h"

#include <algorithm>
#include <string>

namespace qm::interchange {

namespace {

using shell::askProgramQuestion;
using shell::showProgramMessage;
using shell::menus::ImportView;
constexpr int importMenu = shell::menus::importView;

// The strip's button images.
constexpr int importImage = 15;
constexpr int deleteImage = 3;
constexpr int acceptImage = 17;
constexpr int detailsImage = 5;
constexpr int backImage = 7;

const ui::FileDialogRequest openDialog{ui::FileDialogKind::Open, u"QIF", u"\\My Documents\\",
                                       ui::FileDialogOption::FileMustExist,
                                       u"Quicken File (*.QIF)|*.QIF|QIF Format Text File (*.TXT)|*.TXT|"
                                       u"Bank Statement (*.OFX;*.QFX;*.QBO;*.CSV)|*.OFX;*.QFX;*.QBO;*.CSV||"};

std::u16string count(std::size_t n) { return sys::fromUtf8(std::to_string(n)); }

// Only 1 takes the singular; 0 and 12 give "0 categories were added." and "12 categories were
// added."
std::u16string categoriesAdded(std::size_t n)
{
    return n == 1 ? std::u16string(u"1 category was added.") : count(n) + u" categories were added.";
}

} // namespace

void QifImportScreen::build(shell::ScreenHost& host)
{
    register_ = &makePane<shell::RegisterPane>();
    // Both lists are given the address of marks_, so markDuplicates can replace its contents
    // without telling them. They show the new marks when they are next drawn.
    register_->setDuplicateMarks(&marks_);
    register_->listListener().setVerticalScrollBar(host.scrollBarA());
    register_->onActivate = [this] { showDetails(*register_); };
    list_ = &makeOneLineList(host);
    list_->setDuplicateMarks(&marks_);
    buildFrame(host, {{0, importImage}, {1, deleteImage}, {2, acceptImage}, {5, detailsImage}, {6, backImage}});
}

shell::TransactionViewList& QifImportScreen::visibleList()
{
    if (view_ == int(ImportView::detail))
        return *register_;
    return *list_;
}

// Reads the view from the menu's check marks and prepares the list that shows it. view_ must be
// set first, since visibleList goes by it. Only the visible list gets its filter here, so a change
// of view has to come through this method, and the session's account must be chosen before it.
void QifImportScreen::setUpView()
{
    view_ = checkedItem(importMenu, int(ImportView::detail), int(ImportView::category), int(ImportView::detail));
    // The detail view is register_, which has no mode to set.
    if (view_ != int(ImportView::detail))
        list_->setMode(view_ == int(ImportView::payee) ? shell::ListMode::Payee : shell::ListMode::Category);
    visibleList().filter() = heldFilter(session().currentAccountId());
}

// The marks depend on the current account and on what the import table holds, so they are out of
// date once either changes.
void QifImportScreen::markDuplicates()
{
    marks_ = store().ImportDuplicates(session().currentAccountId());
}

void QifImportScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        leaveScreen();
        return;
    }
    // The store is opened after the screens are built.
    register_->setTable(store().importTable());
    list_->setTable(store().importTable());
    // The transactions acceptance leaves for having no date are for the user to check here.
    register_->setUndatedRows(shell::UndatedRows::Shown);
    list_->setUndatedRows(shell::UndatedRows::Shown);
    // An account id of 0 means that none is selected yet. It becomes all accounts before setUpView
    // and markDuplicates use it.
    if (session().currentAccountId() == 0)
        session().SelectAccount(allAccountsId);
    setUpView();
    // The import table has held the holding area since the store was opened (the store keeps it
    // current), so nothing is read again here.
    markDuplicates();
    enterWith(visibleList(), session().currentAccountId());
}

void QifImportScreen::actOnCell(shell::CompositePane&, int cell, gfx::Point)
{
    if (cell == accountCell) {
        if (const std::optional<RecordId> chosen = chooseAccount(session().currentAccountId())) {
            // The choice goes into the session before the refresh, because activate takes the
            // account from there.
            session().SelectAccount(*chosen);
            host().refreshCurrent(1);
        }
    } else if (cell == actionsCell) {
        actOnMenu(trackActions(importMenu));
    }
}

void QifImportScreen::actOnMenu(int item)
{
    switch (ImportView(item)) {
    case ImportView::detail:
    case ImportView::payee:
    case ImportView::category: {
        if (item == view_)
            return;
        // view_ still names the old item here, so its mark can be removed. setUpView then reads
        // the new mark and changes view_, which is why the marks come first.
        ui::PopupMenu& menu = *host().popupMenu(importMenu);
        menu.setChecked(view_, ui::Checked::No);
        menu.setChecked(item, ui::Checked::Yes);
        setUpView();
        // The account and the held transactions are the same as before, so the duplicate marks
        // stay valid and showing the other list is enough.
        showList(visibleList());
        break;
    }
    case ImportView::autoImport:
        sys::beep();
        // The answer is not needed: the screen is refreshed whether or not anything was accepted,
        // and unlike the strip's button the menu does not go back when the table is empty.
        accept();
        host().refreshCurrent(0);
        break;
    case ImportView::clearImport:
        if (!store().DiscardImport())
            showProgramMessage(u"The imported transactions could not be removed.", ui::MessageIcon::Warning);
        host().refreshCurrent(0);
        break;
    default:
        break;
    }
}

void QifImportScreen::actOnButton(int image)
{
    switch (image) {
    case importImage:
        importFile();
        break;
    case deleteImage:
        deleteCurrent();
        break;
    case acceptImage:
        acceptWithStrip();
        break;
    case detailsImage:
        showDetails(visibleList());
        break;
    case backImage:
        leaveIfAllowed();
        break;
    default:
        break;
    }
}

void QifImportScreen::importFile()
{
    ui::EventLoop& loop = *host().hostWindow(shell::hostSlots::hostWindow)->loop();
    const std::optional<std::filesystem::path> path = chooseUserFile(loop, openDialog);
    if (!path)
        return;
    ImportChoices choices;
    choices.csv.layoutFolder = csvLayoutFolder();
    choices.csv.rememberLayout = true;
    FileImport read;
    {
        // The busy pointer covers the reading and the redrawing of the list, and the block ends it
        // before a message is shown.
        const ui::BusyPointer busy(loop);
        read = interchange::importFile(store(), *path, choices);
        // The account the file's statements went into before comes in chosen.
        if (!read.targets.empty() && read.targets.front() != 0 &&
            std::all_of(read.targets.begin(), read.targets.end(), [&](RecordId t) { return t == read.targets.front(); })) {
            session().SelectAccount(read.targets.front());
            host().refreshCurrent(1);
        } else {
            // The account stays, so the new rows need only fresh marks and a reload; in the other
            // branch the refresh does both through activate. The marks come first so that the
            // repaint shows them.
            markDuplicates();
            visibleList().reload(shell::Repaint::Yes);
        }
    }
    switch (read.outcome) {
    case FileImport::Outcome::Unreadable:
    case FileImport::Outcome::Failed:
        showProgramMessage(u"The file could not be imported. Nothing was changed.", ui::MessageIcon::Warning);
        return;
    case FileImport::Outcome::Refused:
        showProgramMessage(read.refusal, ui::MessageIcon::Warning);
        return;
    case FileImport::Outcome::Imported:
        break;
    }
    std::u16string notes = read.notes;
    // With 12 categories and no notes this gives "12 categories were added. No transactions were
    // imported." Notes that exist follow after a blank. A read that brought transactions and has
    // no notes shows no message.
    if (read.transactions == 0) {
        // A category list (such as the starter categories) is all there is to such a file.
        std::u16string none = read.categories > 0 ? categoriesAdded(read.categories) + u" No transactions were imported."
                                                  : u"No transactions were imported.";
        notes.insert(0, notes.empty() ? none : none + u" ");
    }
    if (!notes.empty())
        showProgramMessage(notes, ui::MessageIcon::Information);
}

void QifImportScreen::deleteCurrent()
{
    const RecordId id = session().currentTransactionId;
    // The current transaction is kept in the session, so its id may belong to a record that is not
    // in the import table; such an id is ignored.
    if (id == 0 || !store().importTable().FindById(id))
        return;
    sys::beep();
    if (!host().confirm(shell::ConfirmMessage::DeleteTransaction))
        return;
    if (!store().DeleteImportedTransaction(id)) {
        showProgramMessage(u"The transaction could not be deleted.", ui::MessageIcon::Warning);
        return;
    }
    // The record is gone, so its id must not stay current when the screen is refreshed.
    session().currentTransactionId = 0;
    host().refreshCurrent(0);
}

void QifImportScreen::acceptWithStrip()
{
    if (accept() == Accepted::No)
        return;
    // This counts the whole import table, not the filtered list: while transactions of another
    // account or undated ones are left, the screen stays open and shows what remains.
    if (store().importTable().Count() == 0) {
        showProgramMessage(u"All imported transactions has been accepted.", ui::MessageIcon::Information);
        navigateBack();
        return;
    }
    markDuplicates();
    visibleList().reload(shell::Repaint::Yes);
}

// Collects the user's answers step by step, then hands them to the store in one call. Until the
// safety copy nothing is written, so a return of No before that leaves the store as it was. Yes
// means that the acceptance was stored, even if some transactions were left behind.
QifImportScreen::Accepted QifImportScreen::accept()
{
    ImportAcceptance answers;
    answers.target = session().currentAccountId();
    // With all accounts as the target, each transaction goes to its own account, so one without an
    // account has nowhere to go.
    if (answers.target == allAccountsId && store().ImportHasNoAccount()) {
        showProgramMessage(u"Please select an account to import into.", ui::MessageIcon::None);
        return Accepted::No;
    }
    if (askProgramQuestion(u"Would you like to clear account register first?", ui::MessageIcon::Warning)) {
        answers.clearFirst = ClearFirst::Yes;
        // Without this check, clearing would go ahead for an account that has nothing held to take
        // the place of what is deleted.
        if (answers.target != allAccountsId && store().ImportedFor(answers.target).empty()) {
            showProgramMessage(u"There are nothing to import to selected account.", ui::MessageIcon::Information);
            return Accepted::No;
        }
        // The store works out the ranges from the answers given so far, so clearFirst has to be
        // set by now. The question comes only if those ranges meet modified transactions.
        if (store().ClearingMeetsModified(store().ClearRanges(answers)) &&
            askProgramQuestion(u"There are transactions modified on handheld and they have not been exported yet. "
                               u"Do you want to keep them?",
                               ui::MessageIcon::None))
            answers.keepModified = KeepModified::Yes;
    }
    // Asked after the clearing questions, so the count is made with those answers in place. Saying
    // no here does not stop the acceptance; it only leaves acceptDuplicates unset.
    if (const std::size_t duplicates = store().CountDuplicates(answers); duplicates > 0 &&
        askProgramQuestion(count(duplicates) + u" transactions look like ones you already have. Accept them too?",
                           ui::MessageIcon::Warning))
        answers.acceptDuplicates = AcceptDuplicates::Yes;
    // An optional lets the pointer be ended early by reset, before any message box, on the failing
    // path as well as the normal one.
    std::optional<ui::BusyPointer> busy(std::in_place, *host().hostWindow(shell::hostSlots::hostWindow)->loop());
    // Clearing deletes register transactions: the store as it was is kept in safety/ first.
    if (answers.clearFirst == ClearFirst::Yes) {
        // The copy is made after the last question, so answering never leaves a needless one
        // behind. If it fails, nothing has been cleared yet.
        if (const objectstore::SafetyCopyResult copy = store().makeSafetyCopy("import"); !copy) {
            busy.reset();
            showProgramMessage(sys::fromUtf8(copy.error + " Nothing was changed."), ui::MessageIcon::Warning);
            return Accepted::No;
        }
    }
    const AcceptanceResult result = store().AcceptImport(answers);
    busy.reset();
    if (!result.stored) {
        showProgramMessage(u"The imported transactions could not be accepted. Nothing was changed.",
                           ui::MessageIcon::Warning);
        return Accepted::No;
    }
    // What is counted here is still in the import table, so acceptWithStrip finds the table not
    // empty and keeps the screen open.
    if (result.selfTransfersLeft > 0)
        showProgramMessage(count(result.selfTransfersLeft) +
                               u" transactions name the account they would be imported into as their transfer "
                               u"account. They were left here for you to check.",
                           ui::MessageIcon::Information);
    if (result.undatedLeft > 0)
        showProgramMessage(undatedNote(result.undatedLeft), ui::MessageIcon::Information);
    return Accepted::Yes;
}

void QifImportScreen::leaveIfAllowed()
{
    // The question goes by the rows of the visible list, which is filtered by the current account;
    // with no rows the screen is left without asking.
    if (visibleList().recordCount() > 0) {
        sys::beep();
        if (!askProgramQuestion(u"There are transactions to be imported. Do you want to leave this screen?",
                                ui::MessageIcon::Information))
            return;
    }
    navigateBack();
}

} // namespace qm::interchange
