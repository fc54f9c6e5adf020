#include "setup/installer/Installer.h"

#include "platform/sys/SharedLibrary.h"
#include "setup/SetupWindow.h"

#include <fstream>
#include <memory>
#include <system_error>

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

// Takes back a partial installation: the files copied so far, and the folder when it was made.
void undoCopy(const fs::path& folder, const std::vector<fs::path>& copied, bool madeFolder)
{
    std::error_code ignored;
    for (const fs::path& file : copied)
        fs::remove(file, ignored);
    if (madeFolder)
        fs::remove(folder, ignored);
}

} // namespace

const std::vector<std::string>& packageFiles()
{
    static const std::vector<std::string> files{
        "quorvel-money", "background.gif", "topbar.gif", "topinfobar.gif", "unknown.gif",
        "btncmds.gif", "btncmdsd.gif", "calculator.gif", "calculatord.gif", "droparrow.gif",
        "menubar.gif", "icon.gif", "icon16.gif",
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
    const bool hadFolder = fs::is_directory(folder, error);
    // Only the installation folder itself is made, so that removal can take back all it made.
    if (!hadFolder && !fs::is_directory(folder.parent_path(), error))
        return failed("the folder " + folder.parent_path().string() + " to install into does not exist");
    const PreviouslyInstalled previously
        = fs::exists(folder / recordFile, error) ? PreviouslyInstalled::Yes : PreviouslyInstalled::No;

    HostWindow parent(loop);
    if (extension->installInit(&parent, previously, folder.c_str()) != InstallInitResult::Continue)
        return {InstallResult::Cancelled, {}};

    if (!hadFolder && !fs::create_directory(folder, error))
        return failed("cannot make the installation folder " + folder.string() + ": " + error.message());
    // A reinstallation keeps what the first installation recorded about the folder.
    bool madeFolder = !hadFolder;
    if (previously == PreviouslyInstalled::Yes) {
        std::ifstream record(folder / recordFile);
        std::string line;
        madeFolder = std::getline(record, line) && line == createdFolder;
    }
    std::vector<fs::path> copied;
    for (const std::string& name : packageFiles()) {
        const fs::path target = folder / name;
        const bool existed = fs::exists(target, error);
        if (!fs::copy_file(request.package / name, target, fs::copy_options::overwrite_existing, error)) {
            undoCopy(folder, copied, !hadFolder);
            return failed("cannot copy " + name + " into " + folder.string() + ": " + error.message());
        }
        if (!existed)
            copied.push_back(target);
    }
    std::ofstream record(folder / recordFile, std::ios::trunc);
    record << (madeFolder ? createdFolder : existingFolder) << '\n';
    record.close();
    if (!record) {
        copied.push_back(folder / recordFile);
        undoCopy(folder, copied, !hadFolder);
        return failed("cannot write the installation record into " + folder.string());
    }

    extension->installExit(&parent, folder.c_str());
    return {InstallResult::Done, {}};
}

InstallOutcome uninstall(ui::EventLoop& loop, const InstallRequest& request)
{
    std::error_code error;
    const fs::path folder = installationFolder(request.folder, error);
    if (error)
        return failed("cannot use the installation folder " + request.folder.string() + ": " + error.message());
    std::ifstream record(folder / recordFile);
    std::string line;
    if (!record || !std::getline(record, line) || (line != createdFolder && line != existingFolder))
        return failed("no installation of Quorvel Money in " + folder.string());
    record.close();

    const std::unique_ptr<Extension> extension = loadExtension(request.extension);
    if (!extension->error.empty())
        return failed(extension->error);
    HostWindow parent(loop);
    if (extension->uninstallInit(&parent, folder.c_str()) != UninstallInitResult::Continue)
        return {InstallResult::Cancelled, {}};

    for (const std::string& name : packageFiles()) {
        fs::remove(folder / name, error);
        if (error)
            return failed("cannot remove " + name + " from " + folder.string() + ": " + error.message());
    }
    fs::remove(folder / recordFile, error);
    if (error)
        return failed("cannot remove the installation record from " + folder.string() + ": " + error.message());
    if (line == createdFolder && fs::is_empty(folder, error))
        fs::remove(folder, error);

    extension->uninstallExit(&parent);
    return {InstallResult::Done, {}};
}

} // namespace qm::setup
