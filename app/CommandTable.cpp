#include "app/CommandTable.h"

#include "app/StoreOpening.h"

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
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        errno = EISDIR;
    } else if (std::ifstream(path, std::ios::binary)) {
        return true;
    }
    fail("cannot read " + quoted(path) + ": " + std::strerror(errno));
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
    return std::unique_ptr<OpenStore>(new OpenStore(std::move(volume)));
}

std::unique_ptr<OpenStore> OpenStore::openReading(const std::string& file)
{
    return readable(file) ? open() : nullptr;
}

OpenStore::OpenStore(std::unique_ptr<objectstore::Volume> volume)
    : volume_(std::move(volume)), session_(Today()), store_(*volume_, session_)
{
    store_.OpenAll();
    store_.Refresh(Reload::WithImportTable);
}

} // namespace qm::app
