#pragma once
// What passes between the installer host and the installer extension. The host lends the
// extension its parent window for the length of each call: a SetupWindow, through which the
// extension shows its message boxes and runs its template dialogs on the host's event loop. The
// extension describes a dialog as data (a DialogTemplate) and answers it through a DialogHandler;
// the host builds the dialog's windows and runs it modally. So the extension needs only these
// declarations and no window system of its own, and the two never share a window object.
//
// The entry points are plain C symbols, found by name with dlsym; the installation folder is a
// path in the file system's own bytes (UTF-8).

#include "platform/gfx/Font.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

#include <string>

namespace qm::setup {

// A font the host makes for a dialog when asked, and keeps until that dialog is destroyed.
struct FontRequest {
    std::string family;
    int tenthsOfPoint = 0;
    gfx::FontWeight weight = gfx::FontWeight::Normal;
};

// The running dialog, as its handler may change it.
class DialogControls {
public:
    virtual void setItemText(int id, std::u16string text) = 0;
    virtual void setItemFont(int id, const FontRequest& font) = 0;
    // Ends the dialog's modal loop; runDialog returns result.
    virtual void end(int result) = 0;

protected:
    ~DialogControls() = default;
};

// The extension's side of one dialog.
class DialogHandler {
public:
    // Before the dialog shows.
    virtual void onInit(DialogControls& dialog) = 0;
    // A button, the title strip's OK (Dialog::okId) or a key; true when it was handled.
    virtual bool onCommand(int id, DialogControls& dialog) = 0;
    virtual ui::StaticColors staticColors(int id) const = 0;

protected:
    ~DialogHandler() = default;
};

// The parent window the host hands to each entry point.
class SetupWindow {
public:
    // A message box owned by this window; the button that answered it.
    virtual ui::MessageAnswer showMessage(const ui::MessageBoxRequest& request) = 0;
    // Builds the dialog over this window and runs it modally; the result its handler ended it
    // with, or -1 when it could not be shown or was closed without an answer (Escape, or the
    // host quit).
    virtual int runDialog(const ui::DialogTemplate& dialogTemplate, DialogHandler& handler) = 0;

protected:
    ~SetupWindow() = default;
};

// Install_Init is called before the program's files are copied, Install_Exit after they are in
// place, Uninstall_Init before they are removed and Uninstall_Exit after.
enum class InstallInitResult : int { Continue = 0, Cancel = 1 };
enum class InstallExitResult : int { Done = 0 };
enum class UninstallInitResult : int { Continue = 0, Cancel = 1 };
enum class UninstallExitResult : int { Done = 0 };

enum class PreviouslyInstalled : int { No = 0, Yes = 1 };

// The entry points' types, as the host looks them up.
using InstallInitFunction = InstallInitResult(SetupWindow* parent, PreviouslyInstalled previouslyInstalled,
                                              const char* installFolder);
// Called only once every file is in place: an installation that fails is taken back instead.
using InstallExitFunction = InstallExitResult(SetupWindow* parent, const char* installFolder);
using UninstallInitFunction = UninstallInitResult(SetupWindow* parent, const char* installFolder);
using UninstallExitFunction = UninstallExitResult(SetupWindow* parent);

} // namespace qm::setup

// The library's exports, declared once so that the library and its host agree on their types.
extern "C" {
qm::setup::InstallInitFunction Install_Init;
qm::setup::InstallExitFunction Install_Exit;
qm::setup::UninstallInitFunction Uninstall_Init;
qm::setup::UninstallExitFunction Uninstall_Exit;
}
