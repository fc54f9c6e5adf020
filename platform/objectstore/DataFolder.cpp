// The data folder's creation, private files and lock; see DataFolder.h.
#include "platform/objectstore/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qm::objectstore {

namespace {

// Makes folders and files private to the user, flushes them to disk and holds the folder's lock.
// Failures come back as a message, -1 or false, with errno read or saved before a clean-up call
// can change it. Taking the lock first tries to create the lock file as a private file, and opens
// it instead when it already exists.
std::string systemError(const std::filesystem::path& path)
{
    return path.string() + ": " + std::strerror(errno);
}

} // namespace

std::string makePrivateFolder(const std::filesystem::path& folder)
{
    // Collected from the deepest folder up and created in reverse, since mkdir makes one level
    // only: for /a/b/c with only /a there, missing holds /a/b/c and /a/b, and /a/b is made first.
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (auto p = folder; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (mkdir(it->c_str(), 0700) == 0) {
            // mkdir's mode is cut by the umask; the folder must be private and usable either way.
            if (chmod(it->c_str(), 0700) != 0)
                return systemError(*it);
        } else if (errno != EEXIST) {
            return systemError(*it);
        }
    }
    // EEXIST is let through above, and it also comes up when the name belongs to a plain file.
    if (!std::filesystem::is_directory(folder, ec))
        return folder.string() + ": not a folder";
    return {};
}

int createPrivateFile(const std::filesystem::path& path)
{
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (fchmod(fd, 0600) != 0) {
        // close and unlink may overwrite the errno the caller reads. The file is removed because a
        // later attempt would otherwise meet EEXIST.
        int saved = errno;
        close(fd);
        unlink(path.c_str());
        errno = saved;
        return -1;
    }
    return fd;
}

std::string syncFile(const std::filesystem::path& file)
{
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool flushed = fd >= 0 && fsync(fd) == 0;
    const std::string reason = flushed ? std::string() : std::strerror(errno);
    if (fd >= 0)
        close(fd);
    return reason;
}

bool syncFolder(const std::filesystem::path& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

FolderLock::Result FolderLock::acquire(const std::filesystem::path& folder)
{
    const auto path = folder / "store.lock";
    int fd = createPrivateFile(path);
    // A link would let two folders share one lock, and so one store two programs.
    if (fd < 0 && errno == EEXIST)
        fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ELOOP)
        return {nullptr, Outcome::Failed, path.string() + " is a symbolic link; move it away to start"};
    if (fd < 0)
        return {nullptr, Outcome::Failed, systemError(path)};
    // With LOCK_NB a lock held elsewhere gives EWOULDBLOCK at once instead of waiting for its
    // holder.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        Result result{nullptr, errno == EWOULDBLOCK ? Outcome::InUse : Outcome::Failed, systemError(path)};
        close(fd);
        return result;
    }
    return {std::unique_ptr<FolderLock>(new FolderLock(fd)), Outcome::Held, {}};
}

// Closing the descriptor gives up the lock; the file stays for the next acquire to open.
FolderLock::~FolderLock() { close(fd_); }

} // namespace qm::objectstore
