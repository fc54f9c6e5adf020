// The dialogs are the handheld's: the file dialogs start in "\My Documents\" and take ".UQIF"
// files, the questions offer OK and Cancel. The texts that report a failure are the program's own.

#include "interchange/DatabaseCommands.h"

#include "interchange/BackupFile.h"
#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"
#include "interchange/UserFiles.h"
#include "platform/sys/Beep.h"
#include "platform/ui/MessageBox.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qm::interchange {

namespace {

constexpr std::u16string_view restoreCaption = u"Restore Database";
constexpr std::u16string_view resetCaption = u"Reset Database";

bool confirmed(ui::EventLoop& loop, ui::Window& owner, std::u16string_view caption, std::u16string_view question)
{
    return ui::showMessageBox(loop, {std::u16string(caption), std::u16string(question), ui::MessageIcon::None,
                                     ui::MessageButtons::OkCancel, &owner}) == ui::MessageAnswer::Ok;
}

void report(ui::EventLoop& loop, ui::Window& owner, std::u16string_view caption, std::u16string_view text)
{
    ui::showMessageBox(loop, {std::u16string(caption), std::u16string(text), ui::MessageIcon::Warning,
                              ui::MessageButtons::Ok, &owner});
}

// Empties the store and reads the backup into it, all in one batch: false, with the old data
// back in the store and the tables, when any write failed.
bool replaceWithBackup(RecordStore& store, const std::filesystem::path& path)
{
    RecordStore::Batch batch(store);
    if (!store.DeleteAll())
        return false;
    // The empty databases and tables (with the automatic "Default" category) that the reader
    // matches the file's accounts and categories against.
    store.OpenAll();
    store.Refresh(Reload::Yes);
    QifContext context;
    // A backup that cannot be opened now (it was there when it was checked) or whose records did
    // not all land must not leave the emptied store behind.
    if (!QifReader(store, context).read(path, syncAccepted, QifEncoding::Utf16).landed)
        return false;
    return batch.commit();
}

} // namespace

void backupDatabase(ui::EventLoop& loop, ui::Window& owner, RecordStore& store)
{
    const std::optional<std::filesystem::path> path = chooseUserFile(
        loop, {ui::FileDialogKind::Save, u"UQIF", u"\\My Documents\\",
               ui::FileDialogOption::OverwritePrompt | ui::FileDialogOption::PathMustExist,
               u"Backup File (*.UQIF)|*.UQIF||"});
    if (!path)
        return;
    // A failed write neither leaves a part of a file for a later restore to take for a whole one
    // nor destroys the backup it was to replace.
    QifContext context;
    if (QifWriter(store, context).write(*path, allAccountsId, registerFlagMask, QifEncoding::Utf16))
        return;
    report(loop, owner, u"Backup", u"The backup file could not be written.");
}

AfterRestore restoreDatabase(ui::EventLoop& loop, ui::Window& owner, RecordStore& store)
{
    sys::beep();
    if (!confirmed(loop, owner, restoreCaption, u"All current data will be lost. Continue?"))
        return AfterRestore::Nothing;
    // The file is chosen and checked before anything is deleted, so that cancelling the dialog or
    // choosing a file that is no backup keeps the data.
    const std::optional<std::filesystem::path> path = chooseUserFile(
        loop, {ui::FileDialogKind::Open, u"UQIF", u"\\My Documents\\", ui::FileDialogOption::FileMustExist,
               u"BackUp File (*.UQIF)|*.UQIF||"});
    if (!path)
        return AfterRestore::Nothing;
    if (!isWholeBackup(*path)) {
        report(loop, owner, restoreCaption, u"The file is not a backup that can be read. Nothing was changed.");
        return AfterRestore::Nothing;
    }
    if (!replaceWithBackup(store, *path)) {
        report(loop, owner, restoreCaption, u"The backup could not be restored. Your data is as it was.");
        return AfterRestore::ShowHome;
    }
    // Computes the totals and pairs the two halves of each transfer.
    store.Refresh(Reload::Yes);
    store.LoadTransactions(store.importTable(), syncImported);
    // The ids of the selections named records of the data that is gone.
    SessionState& session = store.session();
    session.SelectAccount(0);
    session.SelectCategory(0);
    session.currentTransactionId = 0;
    return AfterRestore::ShowHome;
}

AfterReset resetDatabase(ui::EventLoop& loop, ui::Window& owner, RecordStore& store)
{
    if (!confirmed(loop, owner, resetCaption, u"All data will be lost, are you sure to reset database?"))
        return AfterReset::Nothing;
    if (!store.DeleteAll()) {
        report(loop, owner, resetCaption, u"The database could not be reset. Your data is as it was.");
        return AfterReset::Nothing;
    }
    return AfterReset::Quit;
}

} // namespace qm::interchange
