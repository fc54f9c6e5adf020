#pragma once
// What the picture tests share: a scratch folder that is removed afterwards, and the folders the
// test environment names.

#include <filesystem>

namespace qm::testing {

// A new empty folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The environment variable's value; fails the calling test when it is not set.
std::filesystem::path pathFromEnvironment(const char* name);

} // namespace qm::testing
