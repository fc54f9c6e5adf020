#pragma once
// The main frame: the program's one top-level window, over the 240 x 268 client area between the
// shell's title strip and menu bar. While it is created it builds the whole user interface and
// opens the record store; then it answers the menu bar's commands through its command table.
//
// Creation, in this order (each later step relies on the earlier ones):
//   1. the frame window itself (the constructor);
//   2. the host window filling the client area;
//   3. the background picture name "background.gif";
//   4. the frame and the host window registered with the screen host (slots 0 and 1);
//   5. the UI context's start-up: session, texts, fonts, the screen host's windows, menus, screens;
//   6. the menu bar (when the shell cannot make it, the program says so and runs without one);
//   7. the record store opened and every table loaded;
//   8. the home screen (navigate Plain to screen 0);
//   9. the title "Quorvel Money" in the shell's title strip.
//
// Commands go first to the host window, then to the table (commandTable), then to the commands
// the application handed over (the About box, backup, restore and reset): what needs more than
// the shell knows reaches the command table that way.

#include "platform/objectstore/ObjectStore.h"
#include "platform/ui/TitleStrip.h"
#include "platform/ui/Window.h"
#include "shell/HostWindow.h"
#include "shell/MenuBar.h"
#include "shell/ScreenHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::shell {

class UiContext;

// A command of the menu bar that the application answers itself.
struct ApplicationCommand {
    int id;
    std::function<void()> run;
};

class CMainFrame : public ui::Window {
public:
    // The client area's place on the device screen.
    static constexpr gfx::Rect clientArea{0, 26, 240, 294};
    static constexpr int hostWindowId = 0xE900;

    // The frame window with its title strip (step 1), on screen, for the UI context made before
    // it, which it starts up and which outlives it.
    explicit CMainFrame(ui::Window& screen);
    ~CMainFrame() override;

    // Steps 2 to 9 with the screens of makeScreen, the menu bar of menuBar, and the store file
    // volume (which outlives the frame).
    void create(const ScreenHost::ScreenFactory& makeScreen, const MenuBarResources& menuBar,
                objectstore::Volume& volume);

    // Commands the frame's table leaves to the application object.
    void setApplicationCommands(std::vector<ApplicationCommand> commands) { applicationCommands_ = std::move(commands); }

    HostWindow& hostWindow() { return *hostWindow_; }
    // Null when the program runs without a bar.
    MenuBar* menuBar() { return menuBar_.get(); }
    const std::u16string& title() const { return titleStrip_.title(); }

    bool onCommand(int id) override;
    void onFocusGained(ui::Window* previous) override;

private:
    bool commandTable(int id);
    // The guard of the "Transaction" and "Transfer" commands: false, after saying so, when there
    // is no account yet.
    bool accountExists();
    // Whether the finance data holds an account.
    bool hasAccounts() const;

    UiContext& context_;
    ui::TitleStrip titleStrip_;
    // Destroyed in this order: the menu bar, then the host window.
    std::unique_ptr<HostWindow> hostWindow_;
    std::unique_ptr<MenuBar> menuBar_;
    std::vector<ApplicationCommand> applicationCommands_;
};

} // namespace qm::shell
