/*
 * Draws a scroll bar and turns pen, timer and key input into scroll codes for the parent. Input
 * does not move the bar's position: the parent answers through setPosition(), and
 * steppedPosition() works out the target for it. layout() gives the pixel positions that painting,
 * hit testing and dragging share. A press runs from onPenDown() through onPenMove() or onTimer()
 * to onPenUp() or onCaptureLost(), with pressed_ naming the part held.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/ui/Look.h"

#include <algorithm>
#include <array>

namespace qm::ui {

namespace {
constexpr int repeatTimer = 1;
constexpr int minimumThumb = 8;
} // namespace

ScrollBar::ScrollBar(Window& parent, const gfx::Rect& rect, ScrollOrientation orientation, int id)
    : Window(parent, rect, id)
    , orientation_(orientation)
{
    setBackground(look::window);
}

void ScrollBar::setRange(int minimum, int maximum, Redraw redraw)
{
    minimum_ = minimum;
    maximum_ = maximum;
    position_ = std::clamp(position_, minimum_, std::max(minimum_, maximum_));
    if (redraw == Redraw::Yes)
        invalidate(Erase::Yes);
}

void ScrollBar::setPage(int page, Redraw redraw)
{
    page_ = std::max(page, 0);
    if (redraw == Redraw::Yes)
        invalidate(Erase::Yes);
}

void ScrollBar::setPosition(int position, Redraw redraw)
{
    position_ = std::clamp(position, minimum_, std::max(minimum_, maximum_));
    if (redraw == Redraw::Yes)
        invalidate(Erase::Yes);
}

// Only computes; the caller decides whether to move. With range 0 to 6, page 4 and position 3,
// PageDown gives 7, clamped to 6. thumbPosition counts for the two thumb codes alone.
int ScrollBar::steppedPosition(ScrollCode code, int thumbPosition) const
{
    int position = position_;
    switch (code) {
    case ScrollCode::LineUp:
        --position;
        break;
    case ScrollCode::LineDown:
        ++position;
        break;
    case ScrollCode::PageUp:
        position -= page_;
        break;
    case ScrollCode::PageDown:
        position += page_;
        break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        position = thumbPosition;
        break;
    case ScrollCode::Top:
        position = minimum_;
        break;
    case ScrollCode::Bottom:
        position = maximum_;
        break;
    case ScrollCode::EndScroll:
        break;
    }
    return std::clamp(position, minimum_, std::max(minimum_, maximum_));
}

// The values are pixels along the bar. Length 113 and thickness 13 leave a track from 13 to 100;
// with range 0 to 6 and page 4 the thumb is 87 * 4 / 10 = 34 long, and at position 3 it begins at
// 13 + 53 * 3 / 6 = 39.
ScrollBar::Layout ScrollBar::layout(int position) const
{
    Layout l;
    l.arrow = std::min(thickness(), length() / 2);
    l.trackBegin = l.arrow;
    l.trackEnd = length() - l.arrow;
    const int track = l.trackEnd - l.trackBegin;
    // With nothing to scroll or no room between the arrows, no thumb is set; partAt() and
    // onPaint() take equal ends to mean that there is none.
    if (!hasRange() || track <= 0)
        return l;
    const int span = maximum_ - minimum_;
    // A page of 0 gives a thumb as long as the bar is thick. The product is taken in 64 bits so
    // that track times page cannot overflow an int.
    int thumb = page_ > 0 ? int(std::int64_t(track) * page_ / (span + page_)) : thickness();
    thumb = std::clamp(thumb, std::min(minimumThumb, track), track);
    const int travel = track - thumb;
    l.thumbBegin = l.trackBegin + int(std::int64_t(travel) * (std::clamp(position, minimum_, maximum_) - minimum_) / span);
    l.thumbEnd = l.thumbBegin + thumb;
    return l;
}

// The inverse of layout(). The thumb's length does not depend on the position, so laying out at
// the minimum is enough to find the travel.
int ScrollBar::positionForThumb(int thumbBegin) const
{
    const Layout l = layout(minimum_);
    const int travel = (l.trackEnd - l.trackBegin) - (l.thumbEnd - l.thumbBegin);
    if (travel <= 0)
        return minimum_;
    const int offset = std::clamp(thumbBegin - l.trackBegin, 0, travel);
    // Rounded to the nearest position, so the thumb lands where the pen left it.
    const std::int64_t span = maximum_ - minimum_;
    // With travel 53 and range 0 to 6, a thumb moved 26 pixels along gives (156 + 26) / 53 = 3;
    // plain division of 156 would give 2.
    return minimum_ + int((offset * span + travel / 2) / travel);
}

ScrollBar::Part ScrollBar::partAt(gfx::Point p) const
{
    if (!localRect().contains(p))
        return Part::None;
    // During a drag the thumb is where the pen has it, which may differ from the position the
    // parent has set.
    const Layout l = layout(pressed_ == Part::Thumb ? dragPosition_ : position_);
    const int a = along(p);
    if (a < l.trackBegin)
        return Part::LineUp;
    if (a >= l.trackEnd)
        return Part::LineDown;
    if (l.thumbEnd == l.thumbBegin)
        return Part::None;
    if (a < l.thumbBegin)
        return Part::PageUp;
    if (a >= l.thumbEnd)
        return Part::PageDown;
    return Part::Thumb;
}

gfx::Rect ScrollBar::across(int begin, int end) const
{
    return isVertical() ? gfx::Rect{0, begin, thickness(), end} : gfx::Rect{begin, 0, end, thickness()};
}

void ScrollBar::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    const Layout l = layout(pressed_ == Part::Thumb ? dragPosition_ : position_);
    painter.setPen(look::frame);
    painter.setBrush(look::window);
    painter.drawRect(localRect());

    // An arrow: a face with a triangle pointing away from the track.
    auto arrow = [&](const gfx::Rect& r, bool towardsStart, bool held) {
        painter.setPen(look::frame);
        painter.setBrush(held ? look::highlight : look::face);
        painter.drawRect(r);
        const gfx::Color ink = !hasRange() ? look::greyText : held ? look::highlightText : look::frame;
        painter.setPen(ink);
        painter.setBrush(ink);
        const int cx = r.left + r.width() / 2;
        const int cy = r.top + r.height() / 2;
        const int h = std::max(1, std::min(r.width(), r.height()) / 4);
        std::array<gfx::Point, 3> tip;
        if (isVertical())
            tip = towardsStart ? std::array<gfx::Point, 3>{{{cx, cy - h}, {cx - h, cy}, {cx + h, cy}}}
                               : std::array<gfx::Point, 3>{{{cx, cy + h}, {cx - h, cy}, {cx + h, cy}}};
        else
            tip = towardsStart ? std::array<gfx::Point, 3>{{{cx - h, cy}, {cx, cy - h}, {cx, cy + h}}}
                               : std::array<gfx::Point, 3>{{{cx + h, cy}, {cx, cy - h}, {cx, cy + h}}};
        painter.drawPolygon(tip);
    };
    // A pressed part shows as held only while the pen is over it, so sliding off and back changes
    // the look without ending the press.
    const bool pressedHere = pressed_ != Part::None && partAt(pen_) == pressed_;
    arrow(across(0, l.arrow), true, pressedHere && pressed_ == Part::LineUp);
    arrow(across(l.trackEnd, length()), false, pressedHere && pressed_ == Part::LineDown);

    if (pressedHere && pressed_ == Part::PageUp)
        painter.fillRect(across(l.trackBegin, l.thumbBegin).inflated(isVertical() ? -1 : 0, isVertical() ? 0 : -1), look::face);
    if (pressedHere && pressed_ == Part::PageDown)
        painter.fillRect(across(l.thumbEnd, l.trackEnd).inflated(isVertical() ? -1 : 0, isVertical() ? 0 : -1), look::face);
    if (l.thumbEnd > l.thumbBegin) {
        painter.setPen(look::frame);
        painter.setBrush(look::face);
        painter.drawRect(across(l.thumbBegin, l.thumbEnd));
    }
}

// The parent's handler may destroy the bar. False means that it did, and then no member may be
// touched any more.
bool ScrollBar::tell(ScrollCode code, int position)
{
    const WindowRef<ScrollBar> self(this);
    notifyScroll(orientation_, code, position);
    return bool(self);
}

void ScrollBar::onPenDown(gfx::Point p)
{
    if (!hasRange())
        return;
    pen_ = p;
    pressed_ = partAt(p);
    if (pressed_ == Part::None)
        return;
    setCapture();
    invalidate(Erase::No);
    switch (pressed_) {
    case Part::Thumb:
        dragPosition_ = position_;
        // The distance from the thumb's start to the pen, kept so that the thumb does not jump
        // when dragged: grabbed at 45 with the thumb at 39, it is 6.
        dragOffset_ = along(p) - layout(position_).thumbBegin;
        return;
    case Part::LineUp:
        tell(ScrollCode::LineUp, position_);
        break;
    case Part::LineDown:
        tell(ScrollCode::LineDown, position_);
        break;
    case Part::PageUp:
        tell(ScrollCode::PageUp, position_);
        break;
    case Part::PageDown:
        tell(ScrollCode::PageDown, position_);
        break;
    case Part::None:
        break;
    }
    if (pressed_ != Part::None)
        startTimer(repeatTimer, repeatDelayMs);
}

void ScrollBar::onPenMove(gfx::Point p)
{
    if (pressed_ == Part::None)
        return;
    pen_ = p;
    invalidate(Erase::No);
    if (pressed_ != Part::Thumb)
        return;
    const int position = positionForThumb(along(p) - dragOffset_);
    if (position == dragPosition_)
        return;
    dragPosition_ = position;
    tell(ScrollCode::ThumbTrack, position);
}

void ScrollBar::onTimer(int id)
{
    if (id != repeatTimer)
        return;
    // Restarted before the pen check, so repeating resumes when the pen returns to the part, and
    // before tell(), after which the bar may be gone. The first wait is repeatDelayMs, the later
    // ones repeatPeriodMs.
    startTimer(repeatTimer, repeatPeriodMs);
    // Only while the pen is still on the part it pressed: a page area under the thumb no more.
    if (partAt(pen_) != pressed_)
        return;
    const ScrollCode code = pressed_ == Part::LineUp ? ScrollCode::LineUp
        : pressed_ == Part::LineDown                 ? ScrollCode::LineDown
        : pressed_ == Part::PageUp                   ? ScrollCode::PageUp
                                                     : ScrollCode::PageDown;
    if (tell(code, position_))
        invalidate(Erase::No);
}

void ScrollBar::onPenUp(gfx::Point p)
{
    if (pressed_ == Part::None)
        return;
    // stopPress() clears pressed_, so the part is kept here. It runs before releaseCapture() so
    // that a call of onCaptureLost() would find no press and send no second EndScroll.
    const Part pressed = pressed_;
    pen_ = p;
    stopPress();
    releaseCapture();
    if (pressed == Part::Thumb && !tell(ScrollCode::ThumbPosition, dragPosition_))
        return;
    // position_ is read after the parent has handled ThumbPosition, so it carries where the parent
    // put the bar.
    tell(ScrollCode::EndScroll, position_);
}

void ScrollBar::onCaptureLost(Window*)
{
    // Whoever took the pen away ends the press; the parent still hears that scrolling ended.
    if (pressed_ == Part::None)
        return;
    stopPress();
    tell(ScrollCode::EndScroll, position_);
}

void ScrollBar::stopPress()
{
    pressed_ = Part::None;
    stopTimer(repeatTimer);
    invalidate(Erase::No);
}

void ScrollBar::onKey(Key key)
{
    if (!hasRange())
        return;
    ScrollCode code;
    switch (key) {
    case Key::Up:
    case Key::Left:
        code = ScrollCode::LineUp;
        break;
    case Key::Down:
    case Key::Right:
        code = ScrollCode::LineDown;
        break;
    case Key::Home:
        code = ScrollCode::Top;
        break;
    case Key::End:
        code = ScrollCode::Bottom;
        break;
    default:
        return;
    }
    // A key is a whole scroll by itself, so EndScroll follows at once unless the handler destroyed
    // the bar.
    if (tell(code, position_))
        tell(ScrollCode::EndScroll, position_);
}

} // namespace qm::ui
