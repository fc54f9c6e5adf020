#pragma once
// The stock scroll bar, vertical or horizontal: arrows, page areas and a draggable thumb over a
// range min..max with a page size. It never moves itself: it tells its parent window what the pen
// asked for (onScroll with a ScrollCode and, for the thumb, its position), and the parent sets the
// new position. A press held on an arrow or page area repeats: first after repeatDelayMs, then
// every repeatPeriodMs, for as long as the pen stays on that part (a page area stops repeating
// once the thumb has reached the pen). Every press ends with EndScroll. A bar that has the focus
// also answers the arrow keys (a line), Home (Top) and End (Bottom).
//
// The thumb may stand anywhere from minimum to maximum; the page only sizes it (a page of 0 gives
// a square thumb). While the thumb is dragged it follows the pen and the parent hears ThumbTrack
// with each new position, and ThumbPosition with the last one when the pen is lifted. The other
// codes carry the bar's current position. A bar whose range is empty (maximum <= minimum) shows
// no thumb and ignores the pen.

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
    // Where a parent that scrolls by lines and pages goes for code: one step for a line, the page
    // for a page, thumbPosition for the thumb's codes, the ends for Top and Bottom, and nowhere
    // for EndScroll; always within the range.
    int steppedPosition(ScrollCode code, int thumbPosition) const;

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
    void onPenDown(gfx::Point p) override;
    void onPenMove(gfx::Point p) override;
    void onPenUp(gfx::Point p) override;
    void onTimer(int id) override;
    void onKey(Key key) override;
    void onCaptureLost(Window* next) override;

    static constexpr int repeatDelayMs = 400;
    static constexpr int repeatPeriodMs = 100;

private:
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };
    struct Layout {
        int arrow = 0;      // length of each arrow along the bar
        int trackBegin = 0; // the track between the arrows, along the bar
        int trackEnd = 0;
        int thumbBegin = 0; // the thumb within the track; empty when there is none
        int thumbEnd = 0;
    };

    bool isVertical() const { return orientation_ == ScrollOrientation::Vertical; }
    bool hasRange() const { return maximum_ > minimum_; }
    int along(gfx::Point p) const { return isVertical() ? p.y : p.x; }
    int length() const { return isVertical() ? rect().height() : rect().width(); }
    int thickness() const { return isVertical() ? rect().width() : rect().height(); }
    // The layout with the thumb at `position`.
    Layout layout(int position) const;
    Part partAt(gfx::Point p) const;
    // The rectangle of a stretch [begin, end) along the bar.
    gfx::Rect across(int begin, int end) const;
    // The position whose thumb begins at thumbBegin, clamped to the range.
    int positionForThumb(int thumbBegin) const;
    // Tells the parent; false when the bar was destroyed meanwhile.
    bool tell(ScrollCode code, int position);
    void stopPress();

    ScrollOrientation orientation_;
    int minimum_ = 0;
    int maximum_ = 0;
    int page_ = 0;
    int position_ = 0;

    Part pressed_ = Part::None;   // the part the pen went down on
    gfx::Point pen_;              // where the pen is while pressed
    int dragOffset_ = 0;          // from the thumb's start to the pen, while dragging
    int dragPosition_ = 0;        // the position the dragged thumb stands for
};

} // namespace qm::ui
