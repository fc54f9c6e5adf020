// Message boxes over the host window's event loop.

#include "shell/ProgramMessage.h"

#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"

namespace qm::shell {

namespace {

ui::MessageAnswer show(std::u16string_view text, ui::MessageIcon icon, ui::MessageButtons buttons, MessageOwner owner)
{
    ui::Window* host = Screen::host().hostWindow(hostSlots::hostWindow);
    // With no host window or loop nothing can be shown, so the answer is given at once: No to a
    // question, which makes askProgramQuestion false, and Ok to a plain message.
    if (!host || !host->loop())
        return buttons == ui::MessageButtons::YesNo ? ui::MessageAnswer::No : ui::MessageAnswer::Ok;
    // The box runs on the host's loop in both cases; owner only decides whether the host is also
    // passed as its owner window.
    return ui::showMessageBox(*host->loop(), {std::u16string(programTitle), std::u16string(text), icon, buttons,
                                              owner == MessageOwner::HostWindow ? host : nullptr});
}

} // namespace

void showProgramMessage(std::u16string_view text, ui::MessageIcon icon, MessageOwner owner)
{
    show(text, icon, ui::MessageButtons::Ok, owner);
}

bool isStorableEntry(Amount amount)
{
    // An amount that passes returns before any box appears, so callers can use this directly as a
    // condition.
    if (IsStorableAmount(amount))
        return true;
    showProgramMessage(u"Please enter an amount no larger than 999,999,999.99.", ui::MessageIcon::Warning);
    return false;
}

bool askProgramQuestion(std::u16string_view text, ui::MessageIcon icon)
{
    return show(text, icon, ui::MessageButtons::YesNo, MessageOwner::None) == ui::MessageAnswer::Yes;
}

} // namespace qm::shell
