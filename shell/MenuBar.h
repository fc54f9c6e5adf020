#pragma once
// The program's bottom command bar over the shell's menu bar window: seven buttons built from the
// program's menu resource and its bitmap of button images, sending their commands to the main
// frame. The edit screens switch it into edit mode (only the check mark and the cross); the screen
// host and the QIF commands enable and grey the two QIF items; whenever a popup of the bar opens,
// "Transaction" and "Transfer" are greyed while there is no account (the frame says whether there
// is one).

#include "platform/ui/MenuBar.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace qm::shell {

// What the bar is built from: the menu resource (its buttons and three popups) and the file of
// its 16 x 16 button images.
struct MenuBarResources {
    ui::MenuBarResource menu;
    std::string imageFile;
};

class MenuBar {
public:
    // Whether the finance data holds an account.
    using AccountQuestion = std::function<bool()>;

    // The bar along the bottom of screen, sending its commands to frame; null when the shell
    // cannot make it (its images are missing).
    static std::unique_ptr<MenuBar> create(ui::Window& screen, ui::Window& frame, const MenuBarResources& resources,
                                           AccountQuestion hasAccounts);

    MenuBar(std::unique_ptr<ui::MenuBar> bar, AccountQuestion hasAccounts);

    // Only the check mark and the cross, while an edit screen is shown.
    void enterEditMode();
    void leaveEditMode();
    void setQifCommandsEnabled(ui::Enabled enabled);

    ui::MenuBar& window() { return *bar_; }

private:
    std::unique_ptr<ui::MenuBar> bar_;
};

} // namespace qm::shell
