#include "shell/PaneListener.h"

#include <algorithm>

namespace qm::shell {

PaneListener::~PaneListener() = default;

bool PaneListener::penDown(gfx::Point, Pane&) { return true; }
bool PaneListener::penUp(gfx::Point, Pane&) { return true; }
bool PaneListener::activate(gfx::Point, Pane&) { return true; }

void PaneListener::verticalScroll(ui::ScrollCode code, int position, ui::ScrollBar& bar, Pane& pane)
{
    scrollStep(code, position, bar, pane, ui::ScrollOrientation::Vertical);
}

void PaneListener::horizontalScroll(ui::ScrollCode code, int position, ui::ScrollBar& bar, Pane& pane)
{
    scrollStep(code, position, bar, pane, ui::ScrollOrientation::Horizontal);
}

void PaneListener::scrollStep(ui::ScrollCode code, int position, ui::ScrollBar& bar, Pane& pane,
                              ui::ScrollOrientation orientation)
{
    const int min = bar.minimum();
    const int max = bar.maximum();
    const int c = bar.position();
    int next = c;
    switch (code) {
    case ui::ScrollCode::LineUp:
        if (c > min)
            next = c - 1;
        break;
    case ui::ScrollCode::LineDown:
        if (c < max)
            next = c + 1;
        break;
    case ui::ScrollCode::PageUp:
        if (c > min)
            next = std::max(c - bar.page(), min);
        break;
    case ui::ScrollCode::PageDown:
        if (c < max)
            next = std::min(c + bar.page(), max);
        break;
    case ui::ScrollCode::ThumbPosition:
    case ui::ScrollCode::ThumbTrack:
        next = position;
        break;
    case ui::ScrollCode::Top:
        next = min;
        break;
    case ui::ScrollCode::Bottom:
        next = max;
        break;
    case ui::ScrollCode::EndScroll:
        break;
    }
    bar.setPosition(next, ui::Redraw::Yes);
    if (bar.position() != c)
        scrolled(pane, orientation);
}

void PaneListener::scrolled(Pane&, ui::ScrollOrientation) {}

bool PaneListener::keyPressed(ui::Key, Pane&) { return false; }
bool PaneListener::textTyped(std::u16string_view, Pane&) { return false; }

} // namespace qm::shell
