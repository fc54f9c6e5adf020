#include "platform/sys/ReplacementFile.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>
#include <fcntl.h>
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

// ".quorvel-money-" and 16 random hex digits: the same length whatever the target is called, and
// hidden from the file dialogs, which list only the chosen type's files.
fs::path temporaryName(const fs::path& folder)
{
    std::random_device source; // the kernel's random numbers
    const std::uint64_t random = std::uint64_t(source()) << 32 | source();
    std::array<char, 17> digits{};
    for (int i = 0; i < 16; ++i)
        digits[std::size_t(i)] = "0123456789abcdef"[(random >> (4 * i)) & 0xF];
    return folder / (".quorvel-money-" + std::string(digits.data(), 16));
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
    // Exactly these permissions, whatever the umask would take away.
    ::fchmod(fd, mode_t(permissions & fs::perms::mask));
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const std::error_code error = lastError();
        ::close(fd);
        ::unlink(partial.c_str());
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
    if (error) {
        ::unlink(partial.c_str());
        return error;
    }
    return syncFolder(folder);
}

} // namespace qm::sys
