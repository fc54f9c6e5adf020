#pragma once
// What tells a whole backup from a file that only looks like one. Every backup the writer writes
// is UTF-16 text that begins with a "!" header and ends as the writer ends it: the closing
// "!Clear:AutoSwitch" of the transactions, the second such line (the first closes the category
// list), with its line end. A file cut off anywhere (a copy broken off, a disk that filled) lacks
// that ending, and Restore refuses it before anything is deleted.
//
// The check reads the file only up to its first closing line and then its last line, so that a
// restore reads the transactions once: the restore itself refuses a file in which a line between
// is too long for any QIF file (QifReadResult::lineTooLong), and its one batch then changes nothing.

#include <filesystem>

namespace qm::interchange {

// Whether the file at path begins and ends as a whole backup does (see above).
bool beginsAndEndsAsBackup(const std::filesystem::path& path);

} // namespace qm::interchange
