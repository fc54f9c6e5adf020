#include "shell/Screen.h"

#include "shell/ScreenHost.h"

namespace qm::shell {

Screen::~Screen() = default;

Canvas* Screen::useCanvas(ScreenHost& host, int index)
{
    Canvas* canvas = host.canvas(index);
    useCanvas(*canvas);
    return canvas;
}

void Screen::showWindows(Visibility visibility)
{
    for (Canvas* canvas : canvases_) {
        if (visibility == Visibility::Shown) {
            canvas->show();
            canvas->invalidate(ui::Erase::Yes);
        } else {
            canvas->hide();
        }
    }
}

int Screen::runAsPopup(gfx::Point at)
{
    if (canvases_.empty())
        return -1;
    Canvas& canvas = *canvases_.front();
    const gfx::Rect r = canvas.rect();
    canvas.setRect(gfx::Rect::fromSize(at.x, at.y, r.width(), r.height()));
    canvas.raise();
    return canvas.runPopupLoop();
}

int Screen::popUp(gfx::Point at)
{
    activate(Activation::Enter, 0);
    const int result = runAsPopup(at);
    activate(Activation::Leave, 0);
    return result;
}

void Screen::okCommand() {}
void Screen::cancelCommand() {}

} // namespace qm::shell
