/*
 * Holds what the commands share: messages that also return the exit code, and the opened store. A
 * command gets its store through open() or openReading(), or hands over() a volume it opened
 * itself; all three end in the same test that the tables were read whole. A null result has been
 * explained already, so callers just return.
 */
#include "app/CommandTable.h"

#include "app/StoreOpening.h"
#include "platform/sys/UserFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qm::app {

namespace {

// Whether the file can be read; says why not.
bool readable(const std::string& path)
{
    std::string reason;
    // Opened only as a test and closed again; the command opens the file anew later.
    const int fd = sys::openRegularFileForReading(path, reason);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    fail("cannot read " + quoted(path) + ": " + reason);
    return false;
}

} // namespace

int fail(const std::string& message)
{
    std::fprintf(stderr, "quorvel-money: %s\n", message.c_str());
    return failed;
}

int wrongCommandLine(const std::string& message)
{
    std::fprintf(stderr, "quorvel-money: %s\nTry 'quorvel-money --help'.\n", message.c_str());
    return wrongLine;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::unique_ptr<OpenStore> OpenStore::open()
{
    std::unique_ptr<objectstore::Volume> volume = openStore();
    if (!volume)
        return nullptr;
    return over(std::move(volume));
}

std::unique_ptr<OpenStore> OpenStore::over(std::unique_ptr<objectstore::Volume> volume)
{
    // The constructor is private, so std::make_unique cannot call it.
    auto open = std::unique_ptr<OpenStore>(new OpenStore(std::move(volume)));
    // A table read in part would give wrong figures, or a backup of some of the data.
    if (!storeReadWhole(*open->volume_))
        return nullptr;
    return open;
}

bool OpenStore::writtenBack() { return writeBackStore(*volume_); }

std::unique_ptr<OpenStore> OpenStore::openReading(const std::string& file)
{
    return readable(file) ? open() : nullptr;
}

// volume_ must stay declared before store_, which is built on it.
OpenStore::OpenStore(std::unique_ptr<objectstore::Volume> volume)
    : volume_(std::move(volume)), session_(Today()), store_(*volume_, session_)
{
    store_.OpenAll();
    store_.Refresh(Reload::WithImportTable);
}

} // namespace qm::app
