/*
 * Paints the area behind the canvases from the UI context's picture or else its current colour,
 * covering the whole area rather than the clip passed in.
 */
#include "shell/HostWindow.h"

#include "shell/Picture.h"
#include "shell/UiContext.h"

namespace qm::shell {

HostWindow::HostWindow(ui::Window& parent, const gfx::Rect& rect, int id)
    : ui::Window(parent, rect, id)
{
}

void HostWindow::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    UiContext& context = UiContext::current();
    if (const Picture* background = context.backgroundPicture())
        background->draw(painter, 0, 0);
    else
        painter.fillRect({0, 0, width, height}, context.backgroundColour());
}

} // namespace qm::shell
