// The dialogs are the handheld's: the file dialogs start in "\My Documents\" and take ".UQIF"
// files, the questions offer OK and Cancel. The texts that report a failure are the program's own.

#include "interchange/screens/DatabaseCommands.h"

#include "interchange/BackupRestore.h"
#include "interchange/ReadNotes.h"
#include "interchange/screens/UserFiles.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/Beep.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/BusyPointer.h"
#include "platform/sys/UserFile.h"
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
    std::error_code reason;
    const bool written = [&] {
        const ui::BusyPointer busy(loop);
        return writeBackup(store, *path, {}, &reason);
    }();
    if (written)
        return;
    report(loop, owner, u"Backup",
           u"The backup file could not be written: " + sys::fromUtf8(sys::fileErrorReason(reason)) + u".");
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
    const RestoreResult restored = [&] {
        const ui::BusyPointer busy(loop);
        return restoreBackup(store, *path);
    }();
    switch (restored.outcome) {
    case RestoreOutcome::NotABackup:
        report(loop, owner, restoreCaption, u"The file is not a backup that can be read. Nothing was changed.");
        return AfterRestore::Nothing;
    case RestoreOutcome::NoSafetyCopy:
        report(loop, owner, restoreCaption, sys::fromUtf8(restored.safetyCopy.error + " Nothing was changed."));
        return AfterRestore::Nothing;
    case RestoreOutcome::Failed:
        report(loop, owner, restoreCaption, u"The backup could not be restored. Your data is as it was.");
        return AfterRestore::ShowHome;
    case RestoreOutcome::Restored:
        break;
    }
    if (const std::u16string notes = restoreNotes(restored.read); !notes.empty())
        report(loop, owner, restoreCaption, notes);
    return AfterRestore::ShowHome;
}

AfterReset resetDatabase(ui::EventLoop& loop, ui::Window& owner, RecordStore& store)
{
    if (!confirmed(loop, owner, resetCaption, u"All data will be lost, are you sure to reset database?"))
        return AfterReset::Nothing;
    if (const objectstore::SafetyCopyResult copy = store.makeSafetyCopy("reset"); !copy) {
        report(loop, owner, resetCaption, sys::fromUtf8(copy.error + " Nothing was changed."));
        return AfterReset::Nothing;
    }
    if (!store.DeleteAll()) {
        report(loop, owner, resetCaption, u"The database could not be reset. Your data is as it was.");
        return AfterReset::Nothing;
    }
    return AfterReset::Quit;
}

} // namespace qm::interchange
