#include "interchange/BackupRestore.h"

#include "interchange/BackupFile.h"
#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "interchange/QifWriter.h"
#include "platform/objectstore/SafetyCopies.h"

namespace qm::interchange {

namespace {

// Empties the store, reads the backup into it and brings the tables up to date, which computes
// the totals and links the two halves of each transfer, all in one batch: false, with the old data
// back in the store and the tables, when any write failed.
bool replaceWithBackup(RecordStore& store, const std::filesystem::path& path, const sys::ProgressReport& progress,
                       QifReadResult& read)
{
    RecordStore::Batch batch(store);
    if (!store.DeleteAll())
        return false;
    // The empty databases and tables (with the automatic "Default" category) that the reader
    // matches the file's accounts and categories against.
    store.OpenAll();
    store.Refresh(Reload::WithImportTable);
    QifContext context;
    // A backup that cannot be opened now (it was there when it was checked) or whose records did
    // not all land must not leave the emptied store behind.
    QifReader reader(store, context);
    reader.setProgress(progress);
    read = reader.read(path, syncAccepted, QifEncoding::Utf16);
    if (!read.landed)
        return false;
    store.RefreshAfterRead(0);
    return batch.commit();
}

} // namespace

bool writeBackup(RecordStore& store, const std::filesystem::path& path, const sys::ProgressReport& progress,
                 std::error_code* reason)
{
    QifContext context;
    QifWriter writer(store, context);
    writer.setProgress(progress);
    const bool written = writer.write(path, allAccountsId, registerFlagMask, QifEncoding::Utf16);
    if (reason)
        *reason = writer.lastError();
    return written;
}

RestoreResult restoreBackup(RecordStore& store, const std::filesystem::path& path, const sys::ProgressReport& progress)
{
    RestoreResult result;
    if (!beginsAndEndsAsBackup(path)) {
        result.outcome = RestoreOutcome::NotABackup;
        return result;
    }
    result.safetyCopy = store.makeSafetyCopy("restore");
    if (!result.safetyCopy) {
        result.outcome = RestoreOutcome::NoSafetyCopy;
        return result;
    }
    if (!replaceWithBackup(store, path, progress, result.read)) {
        // A line between the ends that is too long for QIF: no backup after all, and the batch
        // that was to replace the data set has left it as it was.
        if (result.read.lineTooLong) {
            result.outcome = RestoreOutcome::NotABackup;
            return result;
        }
        result.outcome = RestoreOutcome::Failed;
        result.writeFailure = store.lastWriteFailure();
        return result;
    }
    // The ids of the selections named records of the data that is gone.
    SessionState& session = store.session();
    session.SelectAccount(0);
    session.SelectCategory(0);
    session.currentTransactionId = 0;
    result.outcome = RestoreOutcome::Restored;
    return result;
}

} // namespace qm::interchange
