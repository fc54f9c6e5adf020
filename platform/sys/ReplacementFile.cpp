#include "platform/sys/ReplacementFile.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <random>
#include <string_view>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::sys {

namespace {

namespace fs = std::filesystem;

// What the system said; a stream that failed without saying why counts as an input/output error.
std::error_code lastError()
{
    return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

constexpr std::string_view temporaryPrefix = ".quorvel-money-";
constexpr std::size_t temporaryDigits = 16;
constexpr std::time_t emptyTemporaryAge = 60; // seconds

bool isTemporaryName(const std::string& name)
{
    if (name.size() != temporaryPrefix.size() + temporaryDigits || !name.starts_with(temporaryPrefix))
        return false;
    return name.find_first_not_of("0123456789abcdef", temporaryPrefix.size()) == std::string::npos;
}

// Removes the temporary files that killed writes left in folder (see the header); errors only
// leave a file where it is.
void removeStaleTemporaries(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!isTemporaryName(entry.path().filename().string()))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        // The name must still be the file locked: a write that ended renamed its file away. An
        // empty file may be one whose writer has not yet taken its lock, unless it is old.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid()
            && (held.st_size > 0 || held.st_mtime < std::time(nullptr) - emptyTemporaryAge)
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(entry.path().c_str(), &named) == 0
            && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

// ".quorvel-money-" and 16 random hex digits: the same length whatever the target is called, and
// hidden from the file dialogs, which list only the chosen type's files.
fs::path temporaryName(const fs::path& folder)
{
    std::random_device source; // the kernel's random numbers
    const std::uint64_t random = std::uint64_t(source()) << 32 | source();
    std::array<char, temporaryDigits> digits{};
    for (std::size_t i = 0; i < temporaryDigits; ++i)
        digits[i] = "0123456789abcdef"[(random >> (4 * i)) & 0xF];
    return folder / (std::string(temporaryPrefix) + std::string(digits.data(), temporaryDigits));
}

// The folder's own entry list flushed to the disk, so that the rename survives a power cut.
std::error_code syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    std::error_code error;
    if (::fsync(fd) != 0)
        error = lastError();
    ::close(fd);
    return error;
}

} // namespace

std::error_code writeFileWhole(const fs::path& target, const std::function<bool(std::FILE*)>& write, fs::perms permissions,
                               const WrittenFileCheck& check)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    removeStaleTemporaries(folder);
    fs::path partial;
    int fd = -1;
    // A name that exists already (however unlikely) is never opened; another is drawn.
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        partial = temporaryName(folder);
        fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return lastError();
    }
    if (fd < 0)
        return std::make_error_code(std::errc::file_exists);
    // The lock belongs to the open file, which a second descriptor keeps open past the stream's
    // close and the check, up to the rename: a cleaner then finds the name gone.
    ::flock(fd, LOCK_EX);
    const int lockHolder = ::dup(fd);
    // Exactly these permissions, whatever the umask would take away.
    ::fchmod(fd, mode_t(permissions & fs::perms::mask));
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const std::error_code error = lastError();
        ::close(fd);
        ::unlink(partial.c_str());
        ::close(lockHolder);
        return error;
    }
    std::error_code error;
    errno = 0;
    const bool written = write(file);
    // Every buffered byte goes out before the verdict: a full disk shows itself only here.
    if (std::fflush(file) != 0 || std::ferror(file))
        error = lastError();
    else if (!written)
        error = std::make_error_code(std::errc::io_error);
    else if (::fsync(fd) != 0)
        error = lastError();
    if (std::fclose(file) != 0 && !error)
        error = lastError();
    if (!error && check && !check(partial))
        error = std::make_error_code(std::errc::io_error);
    if (!error && std::rename(partial.c_str(), target.c_str()) != 0)
        error = lastError();
    if (error)
        ::unlink(partial.c_str());
    if (lockHolder >= 0)
        ::close(lockHolder);
    if (error)
        return error;
    return syncFolder(folder);
}

} // namespace qm::sys
