#pragma once
// The stock scroll bar, vertical or horizontal: arrows, page areas and a draggable thumb over a
// range min..max with a page size. It never moves itself: it tells its parent window what the pen
// asked for (onScroll with a ScrollCode and, for the thumb, its position), and the parent sets the
// new position. A press held on an arrow or page area repeats.

#include "platform/ui/Window.h"

namespace qm::ui {

enum class Redraw { No, Yes };

class ScrollBar : public Window {
public:
    ScrollBar(Window& parent, const gfx::Rect& rect, ScrollOrientation orientation, int id = 0);

    ScrollOrientation orientation() const { return orientation_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int page() const { return page_; }
    int position() const { return position_; }

    void setRange(int minimum, int maximum, Redraw redraw = Redraw::Yes);
    void setPage(int page, Redraw redraw = Redraw::Yes);
    // Clamped to the range.
    void setPosition(int position, Redraw redraw = Redraw::Yes);

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
    void onPenDown(gfx::Point p) override;
    void onPenMove(gfx::Point p) override;
    void onPenUp(gfx::Point p) override;
    void onTimer(int id) override;

private:
    ScrollOrientation orientation_;
    int minimum_ = 0;
    int maximum_ = 0;
    int page_ = 0;
    int position_ = 0;
};

} // namespace qm::ui
