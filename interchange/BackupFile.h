#pragma once
// What tells a whole backup from a file that only looks like one. Every backup the writer writes
// is UTF-16 text that begins with a "!" header and ends as the writer ends it: the closing
// "!Clear:AutoSwitch" of the transactions, the second such line (the first closes the account
// list), with its line end. A file cut off anywhere (a copy broken off, a disk that filled) lacks
// that ending, and Restore refuses it before anything is deleted.

#include <filesystem>

namespace qm::interchange {

// Whether the file at path reads as a whole backup (see above).
bool isWholeBackup(const std::filesystem::path& path);

} // namespace qm::interchange
