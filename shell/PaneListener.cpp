#include "shell/PaneListener.h"

namespace qm::shell {

PaneListener::~PaneListener() = default;

bool PaneListener::penDown(gfx::Point, Pane&) { return true; }
bool PaneListener::penUp(gfx::Point, Pane&) { return true; }
bool PaneListener::activate(gfx::Point, Pane&) { return true; }

void PaneListener::verticalScroll(ui::ScrollCode code, int position, ui::ScrollBar& bar, Pane& pane)
{
    scrollStep(code, position, bar, pane, ui::ScrollOrientation::Vertical);
}

void PaneListener::scrollStep(ui::ScrollCode code, int position, ui::ScrollBar& bar, Pane& pane,
                              ui::ScrollOrientation orientation)
{
    const int old = bar.position();
    bar.setPosition(bar.steppedPosition(code, position), ui::Redraw::Yes);
    // The position is read back after the step, so a LineUp with the bar already at min reports
    // nothing.
    if (bar.position() != old)
        scrolled(pane, orientation);
}

void PaneListener::scrolled(Pane&, ui::ScrollOrientation) {}

bool PaneListener::keyPressed(ui::Key, Pane&) { return false; }
bool PaneListener::textTyped(std::u16string_view, Pane&) { return false; }

} // namespace qm::shell
