// Message boxes over the host window's event loop.

#include "screens/accounts/ProgramMessage.h"

#include "shell/CMainFrame.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"

namespace qm::accounts {

namespace {

ui::MessageAnswer show(std::u16string_view text, ui::MessageIcon icon, ui::MessageButtons buttons)
{
    ui::Window* host = shell::UiContext::current().hostOf().hostWindow(shell::hostSlots::hostWindow);
    if (!host || !host->loop())
        return buttons == ui::MessageButtons::YesNo ? ui::MessageAnswer::No : ui::MessageAnswer::Ok;
    return ui::showMessageBox(*host->loop(),
                              {std::u16string(shell::programTitle), std::u16string(text), icon, buttons, nullptr});
}

} // namespace

void showProgramMessage(std::u16string_view text, ui::MessageIcon icon) { show(text, icon, ui::MessageButtons::Ok); }

bool askProgramQuestion(std::u16string_view text)
{
    return show(text, ui::MessageIcon::Warning, ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
}

} // namespace qm::accounts
