#pragma once
// Backup and restore of the whole data set, without dialogs: what the menu's Backup and Restore
// and the command line's backup and restore share.
//
// A restore never loses data it has not said it would lose: the file is checked to begin and end
// as a whole backup before anything is deleted, the lines between are checked as they are read,
// the store is copied into safety/ before anything is
// deleted, and the data set is replaced in one batch, so that a write failing on the way leaves
// the old data as it was.

#include "interchange/QifReader.h"
#include "platform/objectstore/SafetyCopies.h"
#include "store/RecordStore.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace qm::interchange {

// Writes every account, category and transaction (except imported ones never accepted) into the
// UTF-16 backup at path. False when it could not be written (reason, when given, then says what the
// system said); a file of that name is then as it was. progress, when given, hears how far the
// write has come.
bool writeBackup(RecordStore& store, const std::filesystem::path& path, const sys::ProgressReport& progress = {},
                 std::error_code* reason = nullptr);

enum class RestoreOutcome {
    Restored,
    NotABackup,   // the file is no whole backup; nothing was changed
    NoSafetyCopy, // the store could not be copied first; nothing was changed
    Failed,       // a write failed; the old data is back in the store and the tables
};

struct RestoreResult {
    RestoreOutcome outcome = RestoreOutcome::Failed;
    // The copy of the store made before anything was deleted; with NoSafetyCopy, why there is none.
    objectstore::SafetyCopyResult safetyCopy;
    QifReadResult read;          // with Restored: what the backup held
    std::string writeFailure;    // with Failed: why the store's writes failed, when it can say
};

// Replaces the data set with the backup at path and brings the tables up to date from what the
// read stored, which computes the totals and pairs the two halves of each transfer; the session's
// selections are cleared. progress, when given, hears how far the read of the file has come.
RestoreResult restoreBackup(RecordStore& store, const std::filesystem::path& path, const sys::ProgressReport& progress = {});

} // namespace qm::interchange
