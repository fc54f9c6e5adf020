// The safety copies of a data folder; see SafetyCopies.h.
//
// A copy is made under a temporary name (".incomplete-XXXXXX", created new and private by
// mkstemp), filled by the store, flushed, and then linked to its final name, which link() refuses
// to take when another copy has it. Only one program holds the store, so a temporary file found
// when a copy starts is what a crash left, and goes.

#include "platform/objectstore/SafetyCopies.h"

#include "platform/objectstore/DataFolder.h"
#include "platform/sys/Clock.h"
#include "platform/sys/LocalTime.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <regex>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace qm::objectstore {

namespace {

constexpr std::string_view incompletePrefix = ".incomplete-";
constexpr const char* sideFileSuffixes[] = {"-wal", "-shm"};

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// A copy's name split into its sort key: the time stamp and the number within its second.
struct CopyName {
    std::string stamp;
    unsigned number = 1;
};

std::optional<CopyName> parseName(const std::string& name)
{
    static const std::regex form(R"(^(\d{4}-\d{2}-\d{2}_\d{6})(?:\.([1-9]\d{0,5}))?-[a-z]+\.sqlite$)");
    std::smatch match;
    if (!std::regex_match(name, match, form))
        return std::nullopt;
    return CopyName{match[1].str(), match[2].matched ? unsigned(std::stoul(match[2].str())) : 1u};
}

std::string timeStamp()
{
    const std::optional<sys::LocalTime> t = sys::toLocalTime(sys::now());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d", t ? t->year : 1970, t ? t->month : 1, t ? t->day : 1,
                  t ? t->hour : 0, t ? t->minute : 0, t ? t->second : 0);
    return text;
}

// The folder safety/, made private when it is missing or open to others; empty when it is
// ready, else why not.
std::string prepareFolder(const std::filesystem::path& folder)
{
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return std::strerror(errno);
        return makePrivateFolder(folder);
    }
    if (S_ISLNK(st.st_mode))
        return "it is a symbolic link";
    if (!S_ISDIR(st.st_mode))
        return "it is not a folder";
    if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
        return std::strerror(errno);
    return {};
}

void removeIncomplete(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().starts_with(incompletePrefix))
            std::filesystem::remove(entry.path(), ec);
    }
}

// Removes the oldest copies beyond the number kept, never the one named protect.
void prune(const std::filesystem::path& dataFolder, const std::string& protect)
{
    std::vector<SafetyCopy> copies = listSafetyCopies(dataFolder);
    std::erase_if(copies, [&](const SafetyCopy& c) { return c.name == protect; });
    const std::size_t keep = protect.empty() ? safetyCopiesKept : safetyCopiesKept - 1;
    for (std::size_t i = 0; i + keep < copies.size(); ++i) {
        std::error_code ec;
        std::filesystem::remove(copies[i].path, ec);
        for (const char* suffix : sideFileSuffixes)
            std::filesystem::remove(copies[i].path.string() + suffix, ec);
    }
}

// Gives file a second name in folder, the first free copy name of this second for command:
// link() never takes a name another copy has. Empty on success (name set), else why not.
std::string linkUnderCopyName(const std::filesystem::path& file, const std::filesystem::path& dataFolder,
                              std::string_view command, std::string& name)
{
    // Copies of one second are numbered in the order they were made, whatever their commands.
    const std::string stamp = timeStamp();
    unsigned number = 1;
    for (const SafetyCopy& made : listSafetyCopies(dataFolder)) {
        if (const std::optional<CopyName> key = parseName(made.name); key && key->stamp == stamp)
            number = std::max(number, key->number + 1);
    }
    for (;; ++number) {
        name = stamp + (number > 1 ? "." + std::to_string(number) : std::string()) + "-" + std::string(command) + ".sqlite";
        if (link(file.c_str(), (safetyFolder(dataFolder) / name).c_str()) == 0)
            return {};
        if (errno != EEXIST)
            return std::strerror(errno);
    }
}

// Makes a copy in the safety folder of dataFolder, whose content fill writes into the empty
// temporary file it is given (empty, else why not).
using CopyFill = std::function<std::string(const std::filesystem::path& temporary)>;
SafetyCopyResult makeCopy(const std::filesystem::path& dataFolder, const CopyFill& fill, std::string_view command,
                          const std::string& protect)
{
    const std::filesystem::path folder = safetyFolder(dataFolder);
    const auto fail = [&](const std::string& reason) {
        return SafetyCopyResult{{}, "The safety copy could not be made in " + quoted(folder) + ": " + reason + "."};
    };
    if (dataFolder.empty())
        return fail("the store is held in memory only"); // and safety/ would be the working folder's
    if (std::string reason = prepareFolder(folder); !reason.empty())
        return fail(reason);
    removeIncomplete(folder);

    std::string temporary = (folder / incompletePrefix).string() + "XXXXXX";
    const int fd = mkstemp(temporary.data()); // new, exclusive, 0600
    if (fd < 0)
        return fail(std::strerror(errno));
    close(fd);
    const auto failRemoving = [&](const std::string& reason) {
        unlink(temporary.c_str());
        return fail(reason);
    };
    if (std::string reason = fill(temporary); !reason.empty())
        return failRemoving(reason);

    std::string name;
    if (std::string reason = linkUnderCopyName(temporary, dataFolder, command, name); !reason.empty())
        return failRemoving(reason);
    unlink(temporary.c_str());
    if (!syncFolder(folder))
        return fail(std::strerror(errno));
    prune(dataFolder, protect);
    return {{name, folder / name}, {}};
}

SafetyCopyResult makeCopy(Volume& volume, std::string_view command, const std::string& protect)
{
    return makeCopy(
        volume.folder(), [&](const std::filesystem::path& temporary) { return volume.copyWhole(temporary); }, command,
        protect);
}

} // namespace

std::filesystem::path safetyFolder(const std::filesystem::path& dataFolder) { return dataFolder / "safety"; }

SafetyCopyResult makeSafetyCopy(Volume& volume, std::string_view command) { return makeCopy(volume, command, {}); }

std::vector<SafetyCopy> listSafetyCopies(const std::filesystem::path& dataFolder)
{
    std::vector<std::pair<CopyName, SafetyCopy>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(safetyFolder(dataFolder), ec)) {
        std::string name = entry.path().filename().string();
        const std::optional<CopyName> key = parseName(name);
        if (key && entry.symlink_status(ec).type() == std::filesystem::file_type::regular)
            found.push_back({*key, {std::move(name), entry.path()}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.stamp, a.first.number) < std::tie(b.first.stamp, b.first.number);
    });
    std::vector<SafetyCopy> copies;
    for (auto& [key, copy] : found)
        copies.push_back(std::move(copy));
    return copies;
}

SafetyCopyResult copyDamagedStore(const std::filesystem::path& dataFolder)
{
    const auto fill = [&](const std::filesystem::path& temporary) {
        std::error_code ec;
        std::filesystem::copy_file(dataFolder / "store.sqlite", temporary,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return ec ? ec.message() : syncFile(temporary);
    };
    return makeCopy(dataFolder, fill, "damaged", {});
}

SafetyCopyResult setAsideDamagedStore(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path folder = safetyFolder(dataFolder);
    const auto fail = [&](const std::string& reason) {
        return SafetyCopyResult{{}, "The damaged store could not be moved into " + quoted(folder) + ": " + reason
                                        + ". It was left as it is."};
    };
    if (std::string reason = prepareFolder(folder); !reason.empty())
        return fail(reason);
    const std::filesystem::path store = dataFolder / "store.sqlite";
    std::string name;
    if (std::string reason = linkUnderCopyName(store, dataFolder, "damaged", name); !reason.empty())
        return fail(reason);
    // The side files go with it under its new name, where SQLite looks for them; the store's own
    // name goes last, so that a failure on the way leaves the store with every file it had.
    for (const char* suffix : sideFileSuffixes) {
        const std::string from = store.string() + suffix;
        if (rename(from.c_str(), (folder / (name + suffix)).c_str()) != 0 && errno != ENOENT) {
            const std::string reason = std::strerror(errno);
            for (const char* back : sideFileSuffixes)
                rename((folder / (name + back)).c_str(), (store.string() + back).c_str());
            unlink((folder / name).c_str());
            return fail(reason);
        }
    }
    if (unlink(store.c_str()) != 0 || !syncFolder(folder) || !syncFolder(dataFolder))
        return fail(std::strerror(errno));
    return {{name, folder / name}, {}};
}

SafetyCopyResult recoverSafetyCopy(Volume& volume, std::string_view name, const sys::ProgressReport& progress)
{
    const std::vector<SafetyCopy> copies = listSafetyCopies(volume.folder());
    const auto copy = std::find_if(copies.begin(), copies.end(), [&](const SafetyCopy& c) { return c.name == name; });
    if (copy == copies.end())
        return {{}, "There is no safety copy named \"" + std::string(name) + "\" in " + quoted(safetyFolder(volume.folder())) + "."};
    SafetyCopyResult before = makeCopy(volume, "recover", copy->name);
    if (!before)
        return {{}, before.error + " Nothing was changed."};
    if (std::string reason = volume.replaceWhole(copy->path, progress); !reason.empty())
        return {{}, "The safety copy \"" + copy->name + "\" could not be put back: " + reason + ". The data is as it was."};
    return before;
}

} // namespace qm::objectstore
