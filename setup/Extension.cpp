// libQuorvelMoneySetup.so: the installer extension. The installer calls it around installing and
// removing Quorvel Money. Before any file is copied it refuses platforms older than Pocket PC 2002
// and shows the end-user agreement, letting the installation go on only when the user accepts it;
// once the files are in place it shows the completion dialog, from which the user can start the
// program at once. Removal needs nothing from it. It keeps no state between calls and writes
// nothing to the machine.
//
// It shares no code or data with the program: the only link is the program's file name. The
// program file on the handheld was "Quorvel Money.exe"; here it is "quorvel-money", started by its
// path without a shell, so no folder name can turn into a command.

#include "platform/sys/PlatformVersion.h"
#include "platform/sys/ProgramStart.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/Look.h"
#include "setup/CodePage.h"
#include "setup/Resources.h"
#include "setup/SetupWindow.h"

#include <filesystem>

namespace qm::setup {

namespace {

constexpr const char* programFile = "quorvel-money";

// Pocket PC 2000 and the earlier builds of version 3.
bool isTooOld(const sys::PlatformVersion& version) { return version.majorVersion == 3 && version.buildNumber <= 11000; }

// Both dialogs colour their heading alike and give it, and item 1009, the heading font.
class SetupDialog : public DialogHandler {
public:
    ui::StaticColors staticColors(int id) const override
    {
        return id == titleId ? ui::StaticColors{ui::look::highlight, ui::look::window}
                             : ui::StaticColors{ui::look::text, ui::look::window};
    }

protected:
    static void setHeadingFont(DialogControls& dialog)
    {
        const FontRequest heading{"Tahoma", headingTenthsOfPoint, gfx::FontWeight::Bold};
        dialog.setItemFont(titleId, heading);
        dialog.setItemFont(versionId, heading);
    }
    // The OK identifier ends the dialog with 0 and the Cancel identifier with 1.
    static bool endByButton(int id, DialogControls& dialog)
    {
        if (id == ui::Dialog::okId)
            dialog.end(0);
        else if (id == ui::Dialog::cancelId)
            dialog.end(1);
        else
            return false;
        return true;
    }
};

// Dialog 110: 0 when the user accepts the agreement.
class AgreementDialog final : public SetupDialog {
public:
    void onInit(DialogControls& dialog) override
    {
        dialog.setItemText(agreementId, decodeWindows1252(agreementBytes()));
        dialog.setItemText(versionId, u"Quorvel Money 1.0\r" + sys::widen(__DATE__));
        setHeadingFont(dialog);
    }
    bool onCommand(int id, DialogControls& dialog) override { return endByButton(id, dialog); }
};

// Dialog 112: 1 when the user asks to start the program ("Launch").
class CompletionDialog final : public SetupDialog {
public:
    void onInit(DialogControls& dialog) override
    {
        dialog.setItemText(messageId, completionMessage());
        setHeadingFont(dialog);
    }
    bool onCommand(int id, DialogControls& dialog) override { return endByButton(id, dialog); }
};

} // namespace

} // namespace qm::setup

using namespace qm::setup;

extern "C" {

InstallInitResult Install_Init(SetupWindow* parent, PreviouslyInstalled, const char*)
{
    if (isTooOld(qm::sys::platformVersion())) {
        parent->showMessage({u"Money", u"Quorvel Money requires a Pocket PC 2002 or better system.\r\rInstall will now cancel.",
                             qm::ui::MessageIcon::Error, qm::ui::MessageButtons::Ok, nullptr});
        return InstallInitResult::Cancel;
    }
    AgreementDialog agreement;
    return parent->runDialog(agreementDialog(), agreement) == 0 ? InstallInitResult::Continue : InstallInitResult::Cancel;
}

InstallExitResult Install_Exit(SetupWindow* parent, const char* installFolder)
{
    CompletionDialog completion;
    if (parent->runDialog(completionDialog(), completion) == 1)
        qm::sys::startProgram(std::filesystem::path(installFolder) / programFile);
    return InstallExitResult::Done;
}

UninstallInitResult Uninstall_Init(SetupWindow*, const char*) { return UninstallInitResult::Continue; }

UninstallExitResult Uninstall_Exit(SetupWindow*) { return UninstallExitResult::Done; }

} // extern "C"
