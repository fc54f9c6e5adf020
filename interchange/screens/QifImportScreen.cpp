#include "interchange/screens/QifImportScreen.h"

#include "interchange/QifContext.h"
#include "interchange/QifReader.h"
#include "interchange/screens/UserFiles.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/Beep.h"
#include "platform/sys/TextConversion.h"
#include "shell/ProgramMessage.h"
#include "store/RecordStore.h"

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
                                       u"Quicken File (*.QIF)|*.QIF|QIF Format Text File (*.TXT)|*.TXT||"};

std::u16string count(std::size_t n) { return sys::fromUtf8(std::to_string(n)); }

} // namespace

void QifImportScreen::build(shell::ScreenHost& host)
{
    register_ = &makePane<shell::RegisterPane>();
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

void QifImportScreen::setUpView()
{
    view_ = checkedItem(importMenu, int(ImportView::detail), int(ImportView::category), int(ImportView::detail));
    if (view_ != int(ImportView::detail))
        list_->setMode(view_ == int(ImportView::payee) ? shell::ListMode::Payee : shell::ListMode::Category);
    TransactionFilter& filter = visibleList().filter();
    filter.Reset();
    const RecordId account = session().currentAccountId();
    filter.accountId = account;
    if (account != allAccountsId)
        filter.conditions |= filterAccount | filterAccountOrNone;
    filter.flagMask = syncImported;
    filter.conditions |= filterFlags;
}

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
    if (session().currentAccountId() == 0)
        session().SelectAccount(allAccountsId);
    setUpView();
    store().LoadTransactions(store().importTable(), syncImported);
    markDuplicates();
    enterWith(visibleList(), session().currentAccountId());
}

void QifImportScreen::actOnCell(shell::CompositePane&, int cell, gfx::Point)
{
    if (cell == accountCell) {
        if (const std::optional<RecordId> chosen = chooseAccount(session().currentAccountId())) {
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
        ui::PopupMenu& menu = *host().popupMenu(importMenu);
        menu.setChecked(view_, ui::Checked::No);
        menu.setChecked(item, ui::Checked::Yes);
        setUpView();
        showList(visibleList());
        break;
    }
    case ImportView::autoImport:
        sys::beep();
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
    const std::optional<std::filesystem::path> path =
        chooseUserFile(*host().hostWindow(shell::hostSlots::hostWindow)->loop(), openDialog);
    if (!path)
        return;
    QifContext context;
    const std::size_t readFrom = store().registerTable().Count();
    const QifReadResult read = QifReader(store(), context).read(*path, syncImported, QifEncoding::Bytes8);
    // A read that did not land may have left entries in the tables that the store lost again.
    if (read.landed)
        store().RefreshAfterRead(readFrom);
    else
        store().Refresh(Reload::WithImportTable);
    store().EndImportRead();
    markDuplicates();
    visibleList().reload(shell::Repaint::Yes);
    if (!read.landed)
        showProgramMessage(u"The file could not be imported. Nothing was changed.", ui::MessageIcon::Warning);
    else if (read.transactions == 0)
        showProgramMessage(u"No transactions were imported.", ui::MessageIcon::Information);
}

void QifImportScreen::deleteCurrent()
{
    const RecordId id = session().currentTransactionId;
    if (id == 0 || !store().importTable().FindById(id))
        return;
    sys::beep();
    if (!host().confirm(shell::ConfirmMessage::DeleteTransaction))
        return;
    if (!store().DeleteImportedTransaction(id)) {
        showProgramMessage(u"The transaction could not be deleted.", ui::MessageIcon::Warning);
        return;
    }
    session().currentTransactionId = 0;
    host().refreshCurrent(0);
}

void QifImportScreen::acceptWithStrip()
{
    if (accept() == Accepted::No)
        return;
    if (store().importTable().Count() == 0) {
        showProgramMessage(u"All imported transactions has been accepted.", ui::MessageIcon::Information);
        navigateBack();
        return;
    }
    markDuplicates();
    visibleList().reload(shell::Repaint::Yes);
}

QifImportScreen::Accepted QifImportScreen::accept()
{
    ImportAcceptance answers;
    answers.target = session().currentAccountId();
    if (answers.target == allAccountsId && store().ImportHasNoAccount()) {
        showProgramMessage(u"Please select an account to import into.", ui::MessageIcon::None);
        return Accepted::No;
    }
    if (askProgramQuestion(u"Would you like to clear account register first?", ui::MessageIcon::Warning)) {
        answers.clearFirst = ClearFirst::Yes;
        if (answers.target != allAccountsId && store().ImportedFor(answers.target).empty()) {
            showProgramMessage(u"There are nothing to import to selected account.", ui::MessageIcon::Information);
            return Accepted::No;
        }
        if (store().ClearingMeetsModified(store().ClearRanges(answers)) &&
            askProgramQuestion(u"There are transactions modified on handheld and they have not been exported yet. "
                               u"Do you want to keep them?",
                               ui::MessageIcon::None))
            answers.keepModified = KeepModified::Yes;
    }
    if (const std::size_t duplicates = store().CountDuplicates(answers); duplicates > 0 &&
        askProgramQuestion(count(duplicates) + u" transactions look like ones you already have. Accept them too?",
                           ui::MessageIcon::Warning))
        answers.acceptDuplicates = AcceptDuplicates::Yes;
    // Clearing deletes register transactions: the store as it was is kept in safety/ first.
    if (answers.clearFirst == ClearFirst::Yes) {
        if (const objectstore::SafetyCopyResult copy = store().makeSafetyCopy("import"); !copy) {
            showProgramMessage(sys::fromUtf8(copy.error + " Nothing was changed."), ui::MessageIcon::Warning);
            return Accepted::No;
        }
    }
    const AcceptanceResult result = store().AcceptImport(answers);
    if (!result.stored) {
        showProgramMessage(u"The imported transactions could not be accepted. Nothing was changed.",
                           ui::MessageIcon::Warning);
        return Accepted::No;
    }
    if (result.selfTransfersLeft > 0)
        showProgramMessage(count(result.selfTransfersLeft) +
                               u" transactions name the account they would be imported into as their transfer "
                               u"account. They were left here for you to check.",
                           ui::MessageIcon::Information);
    return Accepted::Yes;
}

void QifImportScreen::leaveIfAllowed()
{
    if (visibleList().recordCount() > 0) {
        sys::beep();
        if (!askProgramQuestion(u"There are transactions to be imported. Do you want to leave this screen?",
                                ui::MessageIcon::Information))
            return;
    }
    navigateBack();
}

} // namespace qm::interchange
