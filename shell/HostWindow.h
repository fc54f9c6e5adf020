#pragma once
// The host window: the 240 x 268 area between the shell's title strip and menu bar in which every
// screen is drawn. It shows the background picture of the screens ("background.gif") at its
// natural size, or, without one, the background colour of the UI context; the screens' content
// lies on the canvases, its children.

#include "platform/ui/Window.h"

namespace qm::shell {

class HostWindow : public ui::Window {
public:
    static constexpr int width = 240;
    static constexpr int height = 268;

    HostWindow(ui::Window& parent, const gfx::Rect& rect, int id);

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
};

} // namespace qm::shell
