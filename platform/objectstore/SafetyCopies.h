#pragma once
// Safety copies: before a command that deletes or replaces data (Restore, Reset Database, an
// import acceptance that clears a register, a recover) the whole store is copied into "safety/"
// in its data folder, so that the data as it was can be put back with `quorvel-money recover`.
//
// Guarantees:
//   1. A copy is one consistent snapshot of the whole store, written into a new private file
//      (0600) in the private folder safety/ (0700, never a symbolic link), flushed, and only then
//      given its name: a name in the list always stands for a whole copy.
//   2. A copy's name tells when it was made and before which command:
//      "2026-12-22_134005-restore.sqlite"; a second copy in the same second is numbered
//      ("2026-12-22_134005.2-reset.sqlite"). The list orders copies by that time and number.
//   3. After a copy is made only the newest safetyCopiesKept are kept (with the side files of a
//      damaged store set aside); files in safety/ whose names are not copies' names are never
//      listed or touched.
//   4. When a copy cannot be made, nothing of it is left, and the caller is told why: the command
//      it was to protect must then not run.

#include "platform/objectstore/ObjectStore.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::objectstore {

inline constexpr std::size_t safetyCopiesKept = 5;

struct SafetyCopy {
    std::string name;           // the file name, as the list shows it
    std::filesystem::path path;
};

// A copy made, or why it was not: error is then a sentence for the user.
struct SafetyCopyResult {
    SafetyCopy copy;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

std::filesystem::path safetyFolder(const std::filesystem::path& dataFolder);

// Copies the whole store into its data folder's safety/ before command (a lower-case word:
// "restore", "reset", "import", "recover") and keeps the newest copies.
SafetyCopyResult makeSafetyCopy(Volume& volume, std::string_view command);

// The safety copies of a data folder, oldest first.
std::vector<SafetyCopy> listSafetyCopies(const std::filesystem::path& dataFolder);

// Copies the store file of a data folder byte for byte, damage and all, into safety/ under a
// copy's name ("...-damaged.sqlite"), before a repair writes into it. The caller holds the folder
// and has written the log back into the file.
SafetyCopyResult copyDamagedStore(const std::filesystem::path& dataFolder);

// Moves the store file of a data folder, with its write-ahead log and index beside it, into
// safety/ under a copy's name ("...-damaged.sqlite", its side files with their suffixes), so that
// an empty store can start in its place and nothing of the damaged one is lost. The caller holds
// the folder's lock.
SafetyCopyResult setAsideDamagedStore(const std::filesystem::path& dataFolder);

// Puts the safety copy named name (as the list shows it) back as the whole store, after making
// a safety copy of the store as it is ("recover"), which the result names. On failure the store
// is as it was. progress, when given, hears how far the copy going back has come.
SafetyCopyResult recoverSafetyCopy(Volume& volume, std::string_view name, const sys::ProgressReport& progress = {});

} // namespace qm::objectstore
