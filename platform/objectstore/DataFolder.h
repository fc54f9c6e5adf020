#pragma once
// The data folder as the operating system sees it: created private to the user, held by one
// running program through an exclusive lock on "store.lock" inside it, and the creation of the
// private files in it.
//
// The lock is an flock on an open file description: it is released by the kernel when the
// holder exits or is killed, so a crash never leaves the folder locked, and a second open of the
// folder (from another process or from this one) is refused while the first is held.

#include <filesystem>
#include <memory>
#include <string>

namespace qm::objectstore {

// Creates folder and every missing folder above it with mode 0700 (whatever the umask); empty
// on success, else what the system said.
std::string makePrivateFolder(const std::filesystem::path& folder);

// Creates path, which must not exist yet, with mode 0600 (whatever the umask). Gives the open
// descriptor, or -1 with errno set (EEXIST when it exists).
int createPrivateFile(const std::filesystem::path& path);

// Makes the folder's entries (files just created in it) durable.
bool syncFolder(const std::filesystem::path& folder);

// Flushes a file that something else wrote (never through a link) to the disk; empty on success,
// else what the system said.
std::string syncFile(const std::filesystem::path& file);

class FolderLock {
public:
    enum class Outcome { Held, InUse, Failed };
    struct Result {
        std::unique_ptr<FolderLock> lock; // null unless Held
        Outcome outcome = Outcome::Failed;
        std::string reason;               // what the system said, when Failed
    };

    static Result acquire(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace qm::objectstore
