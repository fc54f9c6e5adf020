#pragma once
// The open file under a QIF stream, closed when it goes out of scope. The writer creates or
// truncates its file; the reader opens its file read-only. Either gives null when the path cannot
// be opened so, and the caller then does nothing.

#include <cstdio>
#include <filesystem>
#include <memory>

namespace qm::interchange {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using QifFile = std::unique_ptr<std::FILE, FileCloser>;

inline QifFile openForWriting(const std::filesystem::path& path) { return QifFile(std::fopen(path.c_str(), "wb")); }
inline QifFile openForReading(const std::filesystem::path& path) { return QifFile(std::fopen(path.c_str(), "rb")); }

} // namespace qm::interchange
