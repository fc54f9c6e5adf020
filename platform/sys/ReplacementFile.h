#pragma once
// The files the program writes for the user (backups, exports) appear whole or not at all. Each is
// written into a new temporary file beside its place and renamed over it once every byte is on
// the disk; until then the file of that name stays as it was, and a failed write leaves nothing
// behind.
//
// The temporary file is created new and exclusively (never through a symbolic link, never an
// existing file), private to the user (0600) unless the caller asks for other permissions (the
// installer's program files), under a name nobody can guess in advance whose
// length does not depend on the target's name. Before the rename the file is flushed to the disk,
// and after it the folder, so that a power cut leaves the old file or the new one, never an empty
// one in its place.
//
// A write that was killed leaves its temporary file behind. The writer holds an exclusive lock
// (flock) on its temporary file from the moment it exists to the rename, and every write removes
// from its folder the stale temporary files of earlier writes: those of this program's name form,
// owned by the user, that are regular files (a link is never followed) and whose lock it can take,
// so never one that a running write still holds. A file still empty is left for a minute: it may
// be one whose writer has not yet taken its lock.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

namespace qm::sys {

// Looks at the written temporary file before it is put in place; false keeps the old file.
using WrittenFileCheck = std::function<bool(const std::filesystem::path& written)>;

// Writes the file at target through write, which gets the open stream and says whether all it
// wrote went well, and, when check is given, lets it read the whole file before the rename. The
// file gets exactly the permissions given. Gives what the system said about the step that failed
// (std::errc::io_error when write or check gave false); an empty code when target now holds what
// write wrote.
std::error_code writeFileWhole(const std::filesystem::path& target, const std::function<bool(std::FILE*)>& write,
                               std::filesystem::perms permissions = std::filesystem::perms::owner_read
                                   | std::filesystem::perms::owner_write,
                               const WrittenFileCheck& check = {});

} // namespace qm::sys
