#include "setup/installer/Installer.h"

#include "platform/backend/sdl/WindowModule.h"
#include "platform/sys/ReplacementFile.h"
#include "platform/sys/SharedLibrary.h"
#include "setup/SetupWindow.h"
#include "setup/installer/Checksum.h"
#include "setup/installer/MenuEntry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::setup {

namespace fs = std::filesystem;

namespace {

constexpr const char* createdFolder = "created-folder";
constexpr const char* existingFolder = "existing-folder";

// The fonts a hosted dialog asked for. A base listed before the Dialog, so that they go only after
// the dialog's items that draw with them.
struct DialogFonts {
    std::vector<std::unique_ptr<gfx::Font>> fonts;
};

// A template dialog of the extension, answered by its handler.
class HostedDialog final : private DialogFonts, public ui::Dialog, public DialogControls {
public:
    HostedDialog(ui::EventLoop& loop, const ui::DialogTemplate& dialogTemplate, DialogHandler& handler)
        : Dialog(loop, dialogTemplate), handler_(handler)
    {
    }

    void setItemText(int id, std::u16string text) override { Dialog::setItemText(id, std::move(text)); }
    void setItemFont(int id, const FontRequest& request) override
    {
        std::unique_ptr<gfx::Font> font = gfx::Font::create(request.family, request.tenthsOfPoint, request.weight);
        if (!font)
            return;
        Dialog::setItemFont(id, font.get());
        fonts.push_back(std::move(font));
    }
    void end(int result) override { Dialog::end(result); }

    bool onCommand(int id) override { return handler_.onCommand(id, *this); }
    // Escape closes the dialog without an answer rather than as its Cancel button: on the
    // completion dialog that button is "Launch", and a key that dismisses must start nothing.
    void onKey(ui::Key key) override
    {
        if (key == ui::Key::Escape)
            Dialog::end(-1);
        else
            Dialog::onKey(key);
    }
    ui::StaticColors staticColors(int id) const override { return handler_.staticColors(id); }

protected:
    void onInit() override { handler_.onInit(*this); }

private:
    DialogHandler& handler_;
};

// The parent window the extension gets: the whole device screen of the installer's loop.
class HostWindow final : public SetupWindow {
public:
    explicit HostWindow(ui::EventLoop& loop) : loop_(loop) {}

    ui::MessageAnswer showMessage(const ui::MessageBoxRequest& request) override
    {
        return ui::showMessageBox(loop_, request);
    }
    int runDialog(const ui::DialogTemplate& dialogTemplate, DialogHandler& handler) override
    {
        HostedDialog dialog(loop_, dialogTemplate, handler);
        return dialog.run();
    }

private:
    ui::EventLoop& loop_;
};

struct Extension {
    sys::SharedLibrary library;
    InstallInitFunction* installInit = nullptr;
    InstallExitFunction* installExit = nullptr;
    UninstallInitFunction* uninstallInit = nullptr;
    UninstallExitFunction* uninstallExit = nullptr;
    std::string error;
};

std::unique_ptr<Extension> loadExtension(const fs::path& file)
{
    auto extension = std::make_unique<Extension>(Extension{sys::SharedLibrary(file), nullptr, nullptr, nullptr, nullptr, {}});
    sys::SharedLibrary& library = extension->library;
    if (!library.isLoaded()) {
        extension->error = "cannot load the installer extension: " + library.error();
        return extension;
    }
    extension->installInit = library.function<InstallInitFunction>("Install_Init");
    extension->installExit = library.function<InstallExitFunction>("Install_Exit");
    extension->uninstallInit = library.function<UninstallInitFunction>("Uninstall_Init");
    extension->uninstallExit = library.function<UninstallExitFunction>("Uninstall_Exit");
    if (!extension->installInit || !extension->installExit || !extension->uninstallInit || !extension->uninstallExit)
        extension->error = "the installer extension lacks an entry point: " + library.error();
    return extension;
}

InstallOutcome failed(std::string message) { return {InstallResult::Failed, std::move(message)}; }

// The installation folder as an absolute path without "." or ".." steps and without a closing
// separator, so that its last step is the folder itself; empty, with error set, when it cannot be.
fs::path installationFolder(const fs::path& given, std::error_code& error)
{
    fs::path folder = fs::absolute(given, error).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    return error ? fs::path() : folder;
}

bool isPackageFile(const std::string& name)
{
    const std::vector<std::string>& files = packageFiles();
    return std::find(files.begin(), files.end(), name) != files.end();
}

// What an installation wrote into its folder: whether it made the folder, and the SHA-256 of each
// package file as it was installed.
struct Record {
    bool madeFolder = false;
    std::map<std::string, std::string> checksums; // package file name -> lower-case hex digits
};

// The record's lines: "created-folder" or "existing-folder", then "<checksum> <name>" a file.
std::optional<Record> readRecord(const fs::path& folder)
{
    const fs::path path = folder / recordFile;
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return std::nullopt;
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || (line != createdFolder && line != existingFolder))
        return std::nullopt;
    Record record;
    record.madeFolder = line == createdFolder;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        // Only the package's own names count, so that no record can name another file.
        if (space == Checksum::hexDigits && isPackageFile(line.substr(space + 1)))
            record.checksums[line.substr(space + 1)] = line.substr(0, space);
    }
    // Every installation records its files; a record of none is not one.
    if (record.checksums.empty())
        return std::nullopt;
    return record;
}

std::error_code writeRecord(const fs::path& folder, const Record& record)
{
    return sys::writeFileWhole(folder / recordFile, [&](std::FILE* file) {
        std::fprintf(file, "%s\n", record.madeFolder ? createdFolder : existingFolder);
        for (const auto& [name, checksum] : record.checksums)
            std::fprintf(file, "%s %s\n", checksum.c_str(), name.c_str());
        return true;
    }, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Hands the bytes of the regular file at path to take, piece by piece, never reading through a
// link; false when there is no such file or it cannot be read to its end.
bool readRegularFile(const fs::path& path, const std::function<void(const char*, std::size_t)>& take)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    std::array<char, 65536> buffer{};
    bool readWhole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    while (readWhole) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0) {
            readWhole = got == 0;
            break;
        }
        take(buffer.data(), std::size_t(got));
    }
    ::close(fd);
    return readWhole;
}

// The checksum of the regular file at path; empty when there is no such file or it cannot be read.
std::string checksumOf(const fs::path& path)
{
    Checksum checksum;
    return readRegularFile(path, [&](const char* bytes, std::size_t size) { checksum.add(bytes, size); }) ? checksum.hex()
                                                                                                         : std::string();
}

// The bytes of the regular file at path; none when there is no such file or it cannot be read.
std::optional<std::string> readSmallFile(const fs::path& path)
{
    std::string text;
    if (!readRegularFile(path, [&](const char* bytes, std::size_t size) { text.append(bytes, size); }))
        return std::nullopt;
    return text;
}

// Writes the menu entry whole, readable by the desktop, making the applications folder when the
// user has none yet.
std::error_code writeMenuEntry(const fs::path& entry, const std::string& text)
{
    std::error_code error;
    fs::create_directories(entry.parent_path(), error);
    if (error)
        return error;
    return sys::writeFileWhole(entry, [&](std::FILE* file) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    }, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Whether the package file of that name in folder is still what the installation put there.
bool isInstalledCopy(const fs::path& folder, const std::string& name, const Record& record)
{
    const auto found = record.checksums.find(name);
    return found != record.checksums.end() && checksumOf(folder / name) == found->second;
}

// Copies the package file into the folder whole (never through a link), with the package file's
// permissions; its checksum goes into checksum.
std::error_code copyPackageFile(const fs::path& source, const fs::path& target, std::string& checksum)
{
    std::error_code error;
    const fs::perms permissions = fs::status(source, error).permissions();
    std::ifstream in(source, std::ios::binary);
    if (error || !in)
        return error ? error : std::make_error_code(std::errc::no_such_file_or_directory);
    Checksum sum;
    error = sys::writeFileWhole(target, [&](std::FILE* out) {
        std::array<char, 65536> buffer{};
        while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
            sum.add(buffer.data(), std::size_t(in.gcount()));
            if (std::fwrite(buffer.data(), 1, std::size_t(in.gcount()), out) != std::size_t(in.gcount()))
                return false;
        }
        return in.eof();
    }, permissions & fs::perms::mask);
    if (!error)
        checksum = sum.hex();
    return error;
}

} // namespace

const std::vector<std::string>& packageFiles()
{
    static const std::vector<std::string> files{
        "quorvel-money", backend::windowModuleFile, "background.gif", "topbar.gif", "topinfobar.gif", "unknown.gif",
        "btncmds.gif", "btncmdsd.gif", "calculator.gif", "calculatord.gif", "droparrow.gif",
        "menubar.gif", "icon.gif", "icon16.gif", menuIconFile, "starter-categories.qif",
    };
    return files;
}

InstallOutcome install(ui::EventLoop& loop, const InstallRequest& request)
{
    const std::unique_ptr<Extension> extension = loadExtension(request.extension);
    if (!extension->error.empty())
        return failed(extension->error);
    std::error_code error;
    const fs::path folder = installationFolder(request.folder, error);
    if (error)
        return failed("cannot use the installation folder " + request.folder.string() + ": " + error.message());

    // Everything that would stop the installation is checked before the user is asked anything.
    const bool hadFolder = fs::is_directory(folder, error);
    if (!hadFolder && fs::exists(fs::symlink_status(folder, error)))
        return failed("cannot make the installation folder " + folder.string() + ": something else of that name is there");
    // Only the installation folder itself is made, so that removal can take back all it made.
    if (!hadFolder && !fs::is_directory(folder.parent_path(), error))
        return failed("the folder " + folder.parent_path().string() + " to install into does not exist");
    const std::optional<Record> earlier = hadFolder ? readRecord(folder) : std::nullopt;
    if (hadFolder && !earlier && fs::exists(fs::symlink_status(folder / recordFile, error)))
        return failed(std::string(recordFile) + " in " + folder.string() + " is not an installation record of Quorvel Money");
    for (const std::string& name : packageFiles()) {
        if (hadFolder && fs::exists(fs::symlink_status(folder / name, error)) && !(earlier && isInstalledCopy(folder, name, *earlier)))
            return failed(name + " in " + folder.string() + " is not from an installation of Quorvel Money; move it away to install there");
    }
    const fs::path menuEntry = menuEntryPath(folder);
    const std::string menuEntryWords = menuEntryText(folder);
    if (fs::exists(fs::symlink_status(menuEntry, error)) && readSmallFile(menuEntry) != menuEntryWords)
        return failed("the menu entry " + menuEntry.string() + " is not from an installation of Quorvel Money into "
                      + folder.string() + "; move it away to install there");
    const PreviouslyInstalled previously = earlier ? PreviouslyInstalled::Yes : PreviouslyInstalled::No;

    HostWindow parent(loop);
    if (extension->installInit(&parent, previously, folder.c_str()) != InstallInitResult::Continue)
        return {InstallResult::Cancelled, {}};

    if (!hadFolder && !fs::create_directory(folder, error))
        return failed("cannot make the installation folder " + folder.string() + ": " + error.message());
    // A reinstallation keeps what the first installation recorded about the folder.
    Record record = earlier.value_or(Record{!hadFolder, {}});
    std::vector<std::string> created;
    const auto takeBack = [&](std::string message) {
        // Only what this run created goes; the files of an earlier installation stay, recorded as
        // they now are.
        for (const std::string& name : created) {
            fs::remove(folder / name, error);
            record.checksums.erase(name);
        }
        if (earlier)
            writeRecord(folder, record);
        else if (!hadFolder)
            fs::remove(folder, error);
        return failed(std::move(message));
    };
    for (const std::string& name : packageFiles()) {
        const bool existed = record.checksums.contains(name);
        std::string checksum;
        error = copyPackageFile(request.package / name, folder / name, checksum);
        if (error)
            return takeBack("cannot copy " + name + " into " + folder.string() + ": " + error.message());
        if (!existed)
            created.push_back(name);
        record.checksums[name] = checksum;
    }
    error = writeRecord(folder, record);
    if (error)
        return takeBack("cannot write the installation record into " + folder.string() + ": " + error.message());
    // The completion dialog says the program is in the menu: the entry is there before it shows.
    error = writeMenuEntry(menuEntry, menuEntryWords);
    if (error)
        return takeBack("cannot write the menu entry " + menuEntry.string() + ": " + error.message());

    extension->installExit(&parent, folder.c_str());
    return {InstallResult::Done, {}};
}

InstallOutcome uninstall(ui::EventLoop& loop, const InstallRequest& request)
{
    std::error_code error;
    const fs::path folder = installationFolder(request.folder, error);
    if (error)
        return failed("cannot use the installation folder " + request.folder.string() + ": " + error.message());
    const std::optional<Record> record = readRecord(folder);
    if (!record)
        return failed("no installation of Quorvel Money in " + folder.string());

    const std::unique_ptr<Extension> extension = loadExtension(request.extension);
    if (!extension->error.empty())
        return failed(extension->error);
    HostWindow parent(loop);
    if (extension->uninstallInit(&parent, folder.c_str()) != UninstallInitResult::Continue)
        return {InstallResult::Cancelled, {}};

    // A file is deleted only while it is what was installed: one the user changed or put in its
    // place is theirs now.
    std::string kept;
    std::string keptEntry;
    for (const std::string& name : packageFiles()) {
        if (isInstalledCopy(folder, name, *record)) {
            fs::remove(folder / name, error);
            if (error)
                return failed("cannot remove " + name + " from " + folder.string() + ": " + error.message());
        } else if (record->checksums.contains(name) && fs::exists(fs::symlink_status(folder / name, error))) {
            kept += (kept.empty() ? "" : ", ") + name;
        }
    }
    const fs::path menuEntry = menuEntryPath(folder);
    if (readSmallFile(menuEntry) == menuEntryText(folder)) {
        fs::remove(menuEntry, error);
        if (error)
            return failed("cannot remove the menu entry " + menuEntry.string() + ": " + error.message());
    } else if (fs::exists(fs::symlink_status(menuEntry, error))) {
        keptEntry = "kept the menu entry " + menuEntry.string() + ", changed since the installation";
    }
    fs::remove(folder / recordFile, error);
    if (error)
        return failed("cannot remove the installation record from " + folder.string() + ": " + error.message());
    if (record->madeFolder && fs::is_empty(folder, error))
        fs::remove(folder, error);

    extension->uninstallExit(&parent);
    if (!kept.empty())
        kept = "kept " + kept + " in " + folder.string() + ", changed since the installation";
    return {InstallResult::Done, kept + (kept.empty() || keptEntry.empty() ? "" : "; ") + keptEntry};
}

} // namespace qm::setup
