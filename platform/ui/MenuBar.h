#pragma once
// The shell's bottom menu bar: the last 26 pixels of the device screen, a row of buttons built
// from a menu resource and a strip of 16 x 16 button images. A button shows an image or a label
// and is either plain (a tap sends its command to the target window's onCommand) or a drop-down
// (a tap opens its popup above the bar, and the item chosen there is sent as a command). Holding
// the pen on a button that has a tool tip shows the tip above it after toolTipDelayMs. Buttons
// can be hidden and shown by command; the popups' items enabled and greyed by command. Just
// before a popup opens, the popup-opening handler runs, so that the program can grey items then.
//
// A button acts when the pen is lifted over the button it went down on. For the Driver, a label
// button lists its label and a picture button its name ("Views", "Menu Commands", ...).

#include "platform/gfx/Bitmap.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm::ui {

enum class Shown { No, Yes };

struct MenuBarItem {
    int command = 0;
    std::u16string text; // empty: a separator
};

struct MenuBarButton {
    int command = 0;
    int image = -1;         // the image's index in the bitmap, left to right; -1: a label button
    std::u16string label;   // shown on a label button ("&&" shows one "&")
    std::u16string name;    // what a picture button is called by
    std::u16string toolTip; // empty: none
    int popup = -1;         // the popup a drop-down button opens; -1: a plain button
    Shown shown = Shown::Yes;
};

// The bar as the program's resources describe it.
struct MenuBarResource {
    std::vector<MenuBarButton> buttons; // left to right
    std::vector<std::vector<MenuBarItem>> popups;
};

class MenuBar final : public Window {
public:
    static constexpr int height = 26;
    static constexpr int imageSize = 16;
    static constexpr int toolTipDelayMs = 500;

    // The bar along the bottom of parent, sending its commands to target, with the button images
    // read from imageFile in the program folder. Null when that file cannot be read or holds no
    // row of 16 x 16 images: the program then runs without a bar.
    static std::unique_ptr<MenuBar> create(Window& parent, Window& target, const MenuBarResource& resource,
                                           std::string_view imageFile = "menubar.gif");

    MenuBar(Window& parent, Window& target, const MenuBarResource& resource, gfx::Bitmap images);
    ~MenuBar() override;

    void setButtonShown(int command, Shown shown);
    bool isButtonShown(int command) const;
    // In every popup of the bar.
    void setItemEnabled(int command, Enabled enabled);

    // Runs before a popup opens, with the popup's index.
    void setPopupOpeningHandler(std::function<void(int popup)> handler) { popupOpening_ = std::move(handler); }

    // Where a shown button lies on the bar; empty for a hidden one.
    gfx::Rect buttonRect(int command) const;

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
    void onPenDown(gfx::Point p) override;
    void onPenMove(gfx::Point p) override;
    void onPenUp(gfx::Point p) override;
    void onTimer(int id) override;
    void onCaptureLost(Window* next) override;
    void listItems(std::vector<ScreenItem>& items) const override;

private:
    class ToolTip;

    void layOut();
    int buttonAt(gfx::Point p) const;
    void release();
    void act(std::size_t button);

    WindowRef<Window> target_;
    std::vector<MenuBarButton> buttons_;
    std::vector<gfx::Rect> rects_; // of each button; empty while hidden
    std::vector<PopupMenu> popups_;
    gfx::Bitmap images_;
    std::function<void(int)> popupOpening_;
    int held_ = -1;     // the button the pen went down on
    bool over_ = false; // the pen is over it now
    int open_ = -1;     // the button whose popup is open
    std::unique_ptr<ToolTip> toolTip_;
};

} // namespace qm::ui
