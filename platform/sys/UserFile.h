#pragma once
// The files a user names for the program to read or write (imports, backups, exports): one is
// opened for reading only when it is a regular file, and what went wrong with one is said in the
// user's words.
//
// Reading a FIFO, a device (a link to /dev/zero) or a folder as if it were a file would block for
// ever or grow a line without end; the check is made on the opened descriptor, so that what is
// checked is what is read, and the open does not wait for a FIFO's writer.

#include <filesystem>
#include <string>
#include <system_error>

namespace qm::sys {

// The descriptor of the regular file at path, open for reading (blocking, close-on-exec); -1
// with reason set to why not.
int openRegularFileForReading(const std::filesystem::path& path, std::string& reason);

// Why a read or write of a user's file failed, as the messages say it: "the disk is full", "it is
// a folder", "permission denied", "the file-size limit (ulimit -f) does not let it grow", or what
// the system said.
std::string fileErrorReason(std::error_code error);

} // namespace qm::sys
