#pragma once
// The device screen: the 240 x 320 bitmap the program draws on, and the root of its window tree.
// It gathers what windows invalidate and repaints it in one pass, and lists what is on it for
// the test Driver.
//
// Repainting keeps the screen as if every window were painted whole, bottom to top, while painting
// only where something changed. A window paints the area it invalidated (erased first when it
// asked so). Whatever a window paints covers the windows above it there, so each of those paints
// that part again, erased first since its old pixels are gone; windows below are not touched.

#include "platform/gfx/Bitmap.h"
#include "platform/ui/ScreenItem.h"
#include "platform/ui/Window.h"

#include <vector>

namespace qm::ui {

class DeviceScreen final : public Window {
public:
    static constexpr int width = 240;
    static constexpr int height = 320;

    explicit DeviceScreen(EventLoop& loop);

    const gfx::Bitmap& bitmap() const { return bitmap_; }

    bool hasDamage() const { return damaged_; }
    // Paints every invalidated area and presents what changed.
    void repaint();
    // Moves the pixels inside device rectangle area by dx, dy within it and presents them; the
    // strip uncovered keeps its old pixels until painted (Window::scroll).
    void movePixels(const gfx::Rect& area, int dx, int dy);

    // Every item shown on the screen, topmost first: the items of a window come before those of
    // the windows below it. Rectangles are clipped to what of their window is on the screen;
    // an item with nothing left, or lying wholly under one window above it, is not on screen.
    std::vector<ScreenItem> items() const;

private:
    friend class Window;
    void noteDamage() { damaged_ = true; }

    gfx::Bitmap bitmap_;
    bool damaged_ = false;
};

} // namespace qm::ui
