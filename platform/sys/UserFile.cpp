/*
 * Opens a file for reading and hands out its descriptor only if it is a regular file, and turns
 * error codes into short phrases. A failed open goes through fileErrorReason, while a file of the
 * wrong kind gets its phrase from kindOf. The caller owns a returned descriptor and has to close
 * it.
 */
#include "platform/sys/UserFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::sys {

namespace {

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is not a regular file but a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is not a regular file but a device";
    if (S_ISSOCK(mode))
        return "it is not a regular file but a socket";
    return "it is not a regular file";
}

} // namespace

int openRegularFileForReading(const std::filesystem::path& path, std::string& reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = fileErrorReason(std::error_code(errno, std::generic_category()));
        return -1;
    }
    struct stat st {};
    const bool known = fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        // The reason is taken before the close, which may overwrite errno.
        reason = known ? kindOf(st.st_mode) : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // Regular files never block; the flag goes so that the stream reads as it always did.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string fileErrorReason(std::error_code error)
{
    // The errno constants below have their meaning only in these two categories; the same number
    // in another category may stand for something else, so such an error keeps its own message.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EFBIG:
            return "the file-size limit (ulimit -f) does not let it grow";
        case EISDIR:
            return "it is a folder";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EROFS:
            return "the disk is read-only";
        default:
            break;
        }
    }
    return error.message();
}

} // namespace qm::sys
