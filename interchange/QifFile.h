#pragma once
// The open file under a QIF stream that reads, closed when it goes out of scope; null when the
// path cannot be opened, and the caller then does nothing. (Files are written whole through
// sys::writeFileWhole.)

#include <cstdio>
#include <filesystem>
#include <memory>

namespace qm::interchange {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using QifFile = std::unique_ptr<std::FILE, FileCloser>;

inline QifFile openForReading(const std::filesystem::path& path) { return QifFile(std::fopen(path.c_str(), "rb")); }

} // namespace qm::interchange
