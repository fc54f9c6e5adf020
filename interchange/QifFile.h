#pragma once
// The open file under a QIF stream that reads, closed when it goes out of scope; null when the
// path cannot be opened or is not a regular file (sys::openRegularFileForReading), and the caller
// then does nothing. (Files are written whole through sys::writeFileWhole.)

#include "platform/sys/UserFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace qm::interchange {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using QifFile = std::unique_ptr<std::FILE, FileCloser>;

inline QifFile openForReading(const std::filesystem::path& path)
{
    std::string reason;
    const int fd = sys::openRegularFileForReading(path, reason);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    return QifFile(file);
}

} // namespace qm::interchange
