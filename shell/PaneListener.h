#pragma once
// What a pane tells the object that handles its events, normally the screen that owns it: pen
// down and up, activation (a double tap, a tap on a selected list row, the end of an in-place
// edit), the scroll bar it uses, and the keys of a desktop keyboard. The defaults accept the pen
// and turn scroll-bar messages into a new scroll position (scrollStep), reporting a change through
// scrolled().
//
// Scroll step, on a bar with range min..max, page p and position c (the bar's steppedPosition):
//   LineUp c - 1 and LineDown c + 1, PageUp max(c - p, min) and PageDown min(c + p, max), each
//   only when c is not already at that end; ThumbPosition and ThumbTrack the position the bar
//   gives; Top min; Bottom max; EndScroll c.

#include "platform/gfx/Geometry.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"

namespace qm::shell {

class Pane;

class PaneListener {
public:
    virtual ~PaneListener();

    // The program's panes scroll only up and down.
    ui::ScrollBar* verticalScrollBar() const { return verticalScrollBar_; }
    void setVerticalScrollBar(ui::ScrollBar* bar) { verticalScrollBar_ = bar; }

    // True when the listener takes the pen: the pane then gets the pen-up wherever it is lifted.
    virtual bool penDown(gfx::Point p, Pane& pane);
    virtual bool penUp(gfx::Point p, Pane& pane);
    // A double tap, a tap on an already selected list row, or the end of an in-place edit of the
    // pane (then with p at (0, 0)). True when it was acted on.
    virtual bool activate(gfx::Point p, Pane& pane);
    virtual void verticalScroll(ui::ScrollCode code, int position, ui::ScrollBar& bar, Pane& pane);
    // Sets the bar's new position for code and calls scrolled() when it changed.
    virtual void scrollStep(ui::ScrollCode code, int position, ui::ScrollBar& bar, Pane& pane,
                            ui::ScrollOrientation orientation);
    // The bar's position has changed.
    virtual void scrolled(Pane& pane, ui::ScrollOrientation orientation);
    // A key, or typed text, while the pane's canvas has the focus (a popup, used with a desktop
    // keyboard); true when the listener took it. The defaults take nothing.
    virtual bool keyPressed(ui::Key key, Pane& pane);
    virtual bool textTyped(std::u16string_view text, Pane& pane);

private:
    ui::ScrollBar* verticalScrollBar_ = nullptr;
};

} // namespace qm::shell
