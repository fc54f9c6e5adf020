/*
 * Finds each folder by trying sources in a fixed order, where an environment variable comes before
 * what the system says and a path below the home folder is the usual last resort. The only state
 * kept here is the chosen data folder. Handheld and typed texts are cut into components by one
 * splitter and joined again onto a base folder. Typed and shown paths end in one normal form,
 * worked out on the text alone, so symbolic links are not followed there.
 */
#include "platform/sys/Paths.h"

#include "platform/sys/AsciiText.h"
#include "platform/sys/Environment.h"
#include "platform/sys/ProgramStart.h"
#include "platform/sys/TextConversion.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace qm::sys {

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view handheldDocuments = u"My Documents";

// Returns a reference to the one stored folder, so setDataFolder assigns through it and dataFolder
// reads it. Empty means that no folder was chosen.
fs::path& dataFolderOverride()
{
    static fs::path folder;
    return folder;
}

bool equalIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// The views point into path's characters, so the text behind path must outlive the result. Empty
// components are dropped: "\My Documents\\x\" gives "My Documents" and "x".
std::vector<std::u16string_view> handheldComponents(std::u16string_view path)
{
    std::vector<std::u16string_view> components;
    std::size_t start = 0;
    // i runs one past the last character, so the end of the text closes the last component as a
    // separator would.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == u'\\' || path[i] == u'/') {
            if (i > start)
                components.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return components;
}

// The root keeps its trailing slash: "/" has no relative part, so the step that drops a slash
// leaves it alone.
fs::path comparable(const fs::path& path)
{
    std::error_code error;
    fs::path result = fs::absolute(path, error);
    if (error)
        result = path;
    result = result.lexically_normal();
    // "/a/b/" and "/a/b" name the same folder; lexically_relative would tell them apart.
    if (!result.has_filename() && result.has_relative_path())
        result = result.parent_path();
    return result;
}

} // namespace

fs::path dataFolder()
{
    if (!dataFolderOverride().empty())
        return dataFolderOverride();
    if (const auto home = environmentValue("QUORVEL_MONEY_HOME"))
        return *home;
    return userDataHome() / "quorvel-money";
}

fs::path userDataHome()
{
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (const auto xdg = environmentValue("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return *xdg;
    return homeFolder() / ".local" / "share";
}

fs::path configFolder()
{
    // A relative XDG_CONFIG_HOME is invalid and to be ignored.
    if (const auto xdg = environmentValue("XDG_CONFIG_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "quorvel-money";
    return homeFolder() / ".config" / "quorvel-money";
}

void setDataFolder(fs::path folder) { dataFolderOverride() = std::move(folder); }

fs::path documentsFolder()
{
    if (const auto documents = environmentValue("QUORVEL_MONEY_DOCUMENTS"))
        return *documents;
    if (auto answer = readProgramOutput("xdg-user-dir", {"DOCUMENTS"})) {
        // The program ends its answer with a line break, which would otherwise become part of the
        // folder's name.
        while (!answer->empty() && (answer->back() == '\n' || answer->back() == '\r'))
            answer->pop_back();
        if (!answer->empty())
            return *answer;
    }
    return homeFolder() / "Documents";
}

fs::path executableFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

fs::path programFolder()
{
    if (const auto folder = environmentValue("QUORVEL_MONEY_PROGRAM_DIR"))
        return *folder;
    const fs::path folder = executableFolder();
    if (folder.empty())
        return {};
    // In the build tree and in a folder of quorvel-money-install the pictures lie beside the
    // executable; after cmake --install they lie in PREFIX/share/quorvel-money beside PREFIX/bin.
    std::error_code error;
    const fs::path shared = folder.parent_path() / "share" / "quorvel-money";
    // With the executable in /usr/bin and no background.gif beside it, this picks
    // /usr/share/quorvel-money if that is a folder.
    if (!fs::exists(folder / "background.gif", error) && fs::is_directory(shared, error))
        return shared;
    return folder;
}

fs::path fromHandheldPath(std::u16string_view handheldPath)
{
    if (handheldPath.find(u'\0') != std::u16string_view::npos)
        return {};
    const std::vector<std::u16string_view> components = handheldComponents(handheldPath);
    if (components.empty() || !equalIgnoringAsciiCase(components.front(), handheldDocuments))
        return {};
    // The components kept so far below the documents folder. "\My Documents\a\..\b" leaves just
    // "b", while "\My Documents\..\b" finds nothing to take back and is refused.
    std::vector<std::u16string_view> inside;
    for (std::size_t i = 1; i < components.size(); ++i) {
        if (components[i] == u".")
            continue;
        if (components[i] == u"..") {
            if (inside.empty())
                return {};
            inside.pop_back();
            continue;
        }
        inside.push_back(components[i]);
    }
    fs::path result = documentsFolder();
    // No component holds a "/", since the splitter cuts there; an absolute operand would make /=
    // replace the documents folder instead of adding to it.
    for (const std::u16string_view component : inside)
        result /= toUtf8(component);
    return result;
}

fs::path homeFolder()
{
    if (const auto home = environmentValue("HOME"))
        return *home;
    // Without HOME (started by a service manager, say), the password database still knows.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also gives 0, but with found left null. pw_dir points into buffer,
    // so it is copied into the returned path before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_dir;
    return {};
}

std::u16string shownPath(const fs::path& path)
{
    const fs::path shown = comparable(path);
    const fs::path home = comparable(homeFolder());
    // A home of "/" would turn every path into "~/...", which tells the reader nothing.
    if (home.has_relative_path()) {
        // Whole components are compared: with home /home/u, /home/u/x gives "x", but /home/u2
        // gives "../u2" and is shown in full.
        const fs::path relative = shown.lexically_relative(home);
        if (relative == ".")
            return u"~";
        if (!relative.empty() && *relative.begin() != "..")
            return u"~/" + fromUtf8(relative.string());
    }
    return fromUtf8(shown.string());
}

fs::path typedPath(std::u16string_view typed, const fs::path& folder)
{
    if (typed.find(u'\0') != std::u16string_view::npos)
        return {};
    if (typed.starts_with(u'\\'))
        return fromHandheldPath(typed);
    fs::path path = folder;
    std::u16string_view rest = typed;
    if (typed == u"~" || typed.starts_with(u"~/")) {
        path = homeFolder();
        if (path.empty())
            return {};
        // Without this the "~" would be added as a folder name. The slash after it may stay, as
        // the splitter drops empty components.
        rest.remove_prefix(1);
    } else if (typed.starts_with(u'/')) {
        path = "/";
    }
    for (const std::u16string_view component : handheldComponents(rest))
        path /= toUtf8(component);
    // Unlike in a handheld path, ".." may climb out of the starting folder here: "../x" typed in
    // /a/b gives /a/x.
    return comparable(path);
}

} // namespace qm::sys
