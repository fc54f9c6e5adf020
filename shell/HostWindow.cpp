/*
 * Paints the backdrop behind the canvases, asking the resources in use at every paint, so a
 * changed picture or colour shows with the next repaint.
 */
#include "shell/HostWindow.h"

#include "shell/Picture.h"
#include "shell/Resources.h"

namespace qm::shell {

HostWindow::HostWindow(ui::Window& parent, const gfx::Rect& rect, int id)
    : ui::Window(parent, rect, id)
{
}

void HostWindow::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    Resources& resources = Resources::inUse();
    if (const Picture* background = resources.backgroundPicture())
        background->draw(painter, 0, 0);
    else
        painter.fillRect({0, 0, width, height}, resources.backgroundColour());
}

} // namespace qm::shell
