/*
 * Keeps the tree of windows, gathers the areas to repaint and passes capture, focus and timers on
 * to the event loop. loop_ ties a window to a screen: once leaveScreen has cleared it, invalidate
 * and the input and timer calls do nothing. Moving or hiding a window damages the parent where the
 * window lay, and a window that appears or moves damages itself in its new place.
 */
#include "platform/ui/Window.h"

#include "platform/ui/DeviceScreen.h"
#include "platform/ui/EventLoop.h"

#include <algorithm>
#include <cstdlib>

namespace qm::ui {

Window::Window(Window& parent, const gfx::Rect& rect, int id)
    : id_(id)
    , parent_(&parent)
    , loop_(parent.loop_)
    , rect_(rect)
{
    parent.children_.push_back(this);
    invalidate(Erase::Yes);
}

Window::Window(const gfx::Rect& rect, EventLoop& loop)
    : loop_(&loop)
    , rect_(rect)
{
}

Window::~Window()
{
    // Goes first, so that a WindowRef asked during the steps below already gives null.
    lifeToken_.reset();
    for (Window* child : children_) {
        // Cuts the link up, so that a child destroyed later does not reach into this window's list
        // of children.
        child->parent_ = nullptr;
        child->leaveScreen();
    }
    if (parent_) {
        if (isShown())
            parent_->invalidate(rect_, Erase::Yes);
        std::erase(parent_->children_, this);
    }
    if (loop_)
        loop_->windowLeft(*this);
}

void Window::leaveScreen()
{
    // The loop must hear of the window before loop_ is cleared; the children then go the same way,
    // so the whole subtree ends without a loop.
    if (loop_)
        loop_->windowLeft(*this);
    loop_ = nullptr;
    for (Window* child : children_)
        child->leaveScreen();
}

void Window::setRect(const gfx::Rect& rect)
{
    if (rect == rect_)
        return;
    // The parent has to repaint the old place, so this uses rect_ before it is replaced.
    if (parent_ && isShown())
        parent_->invalidate(rect_, Erase::Yes);
    rect_ = rect;
    invalidate(Erase::Yes);
}

void Window::setParent(Window& parent)
{
    if (&parent == parent_)
        return;
    if (parent_) {
        if (isShown())
            parent_->invalidate(rect_, Erase::Yes);
        std::erase(parent_->children_, this);
    }
    parent_ = &parent;
    parent.children_.push_back(this);
    // Within one screen the loop is not told anything, which is why capture, focus and timers
    // survive the move. On another screen the old loop forgets the subtree before it joins the new
    // one.
    if (parent.loop_ != loop_) {
        leaveScreen();
        joinLoop(parent.loop_);
    }
    invalidate(Erase::Yes);
}

void Window::joinLoop(EventLoop* loop)
{
    loop_ = loop;
    for (Window* child : children_)
        child->joinLoop(loop);
}

gfx::Point Window::screenOrigin() const
{
    // A child at (4, 4) in a window at (10, 30), under a root at (0, 0), has its origin at (14,
    // 34).
    gfx::Point origin;
    for (const Window* w = this; w; w = w->parent_)
        origin = origin + w->rect_.topLeft();
    return origin;
}

bool Window::isShown() const
{
    if (!loop_)
        return false;
    for (const Window* w = this; w; w = w->parent_)
        if (!w->visible_)
            return false;
    return true;
}

void Window::show()
{
    if (visible_)
        return;
    visible_ = true;
    invalidate(Erase::Yes);
}

void Window::hide()
{
    if (!visible_)
        return;
    // Has to be read before visible_ is cleared, since isShown is false afterwards.
    const bool wasShown = isShown();
    visible_ = false;
    if (wasShown && parent_)
        parent_->invalidate(rect_, Erase::Yes);
}

void Window::raise()
{
    if (!parent_ || parent_->children_.back() == this)
        return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
    invalidate(Erase::Yes);
}

Window* Window::windowAt(gfx::Point p)
{
    // Goes from the last child to the first because the last lies on top. For p (50, 40) and a
    // child at (30, 30), the search goes on in that child with (20, 10).
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Window* child = *it;
        if (child->visible_ && child->rect_.contains(p))
            return child->windowAt(p - child->rect_.topLeft());
    }
    return this;
}

void Window::invalidate(Erase erase) { invalidate(localRect(), erase); }

void Window::invalidate(const gfx::Rect& area, Erase erase)
{
    const gfx::Rect r = area.intersected(localRect());
    if (r.isEmpty() || !isShown())
        return;
    // Damage is a single rectangle, so two areas far apart also repaint what lies between them. A
    // request to erase sticks: a later invalidate with Erase::No does not take it back.
    damage_ = damage_.united(r);
    if (erase == Erase::Yes)
        damageErase_ = Erase::Yes;
    loop_->screen().noteDamage();
}

void Window::update()
{
    if (loop_)
        loop_->screen().repaint();
}

void Window::scroll(const gfx::Rect& area, int dx, int dy)
{
    const gfx::Rect r = area.intersected(localRect());
    if (r.isEmpty() || !isShown() || (dx == 0 && dy == 0))
        return;
    // What is still to be painted must be painted where it lies now, before it moves.
    update();
    const gfx::Point origin = screenOrigin();
    const gfx::Rect device = r.translated(origin);
    // Cut down by each ancestor in turn; if anything is lost, part of the area is clipped and its
    // pixels are not on the screen to be copied.
    gfx::Rect visible = device;
    for (const Window* w = this; w; w = w->parent_)
        visible = visible.intersected(w->localRect().translated(w->screenOrigin()));
    // A move by the full width or height leaves no pixel of the area to reuse.
    const bool wholeArea = std::abs(dx) >= r.width() || std::abs(dy) >= r.height();
    if (wholeArea || visible != device || isOverlapped(device)) {
        invalidate(r, Erase::No);
        return;
    }
    loop_->screen().movePixels(device, dx, dy);
    // The strips the move uncovered: dx columns on one side and dy rows on one side.
    if (dx > 0)
        invalidate({r.left, r.top, r.left + dx, r.bottom}, Erase::No);
    else if (dx < 0)
        invalidate({r.right + dx, r.top, r.right, r.bottom}, Erase::No);
    // For an area from y 0 to 120 and dy -12, the pixels move up and rows 108 to 120 are left to
    // paint. A diagonal move invalidates a column strip and a row strip.
    if (dy > 0)
        invalidate({r.left, r.top, r.right, r.top + dy}, Erase::No);
    else if (dy < 0)
        invalidate({r.left, r.bottom + dy, r.right, r.bottom}, Erase::No);
}

bool Window::isOverlapped(const gfx::Rect& r) const
{
    // A window's rect_ is in its parent's coordinates, so it is shifted by the parent's origin to
    // compare it with the device rectangle r.
    const auto covers = [&](const Window& w) {
        return w.visible_ && w.rect_.translated(w.parent_ ? w.parent_->screenOrigin() : gfx::Point{}).intersects(r);
    };
    if (std::any_of(children_.begin(), children_.end(), [&](const Window* child) { return covers(*child); }))
        return true;
    // Climbs to the root, since a sibling above an ancestor covers this window too. Siblings after
    // w in the list lie above it, and the + 1 skips w itself.
    for (const Window* w = this; w->parent_; w = w->parent_) {
        const std::vector<Window*>& siblings = w->parent_->children_;
        const auto above = std::find(siblings.begin(), siblings.end(), w) + 1;
        if (std::any_of(above, siblings.end(), [&](const Window* sibling) { return covers(*sibling); }))
            return true;
    }
    return false;
}

void Window::setCapture()
{
    if (loop_)
        loop_->input().setCapture(*this);
}

void Window::releaseCapture()
{
    if (loop_)
        loop_->input().releaseCapture(*this);
}

bool Window::hasCapture() const { return loop_ && loop_->input().capture() == this; }

void Window::setFocus()
{
    if (loop_)
        loop_->input().setFocus(*this);
}

bool Window::hasFocus() const { return loop_ && loop_->input().focus() == this; }

void Window::startTimer(int id, int periodMs)
{
    if (loop_)
        loop_->timers().start(*this, id, periodMs, loop_->now());
}

void Window::stopTimer(int id)
{
    if (loop_)
        loop_->timers().stop(*this, id);
}

void Window::notifyScroll(ScrollOrientation orientation, ScrollCode code, int position)
{
    // The parent's handler runs inside this call and may destroy the scroll bar, so a caller must
    // check that it still exists before going on.
    if (parent_)
        parent_->onScroll(*this, orientation, code, position);
}

void Window::onPaint(gfx::Painter&, const gfx::Rect&) {}
void Window::onPenDown(gfx::Point) {}
void Window::onPenMove(gfx::Point) {}
void Window::onPenUp(gfx::Point) {}
void Window::onDoubleTap(gfx::Point p) { onPenDown(p); }
void Window::onKey(Key) {}
void Window::onText(std::u16string_view) {}
void Window::onFocusGained(Window*) {}
void Window::onFocusLost(Window*) {}
void Window::onCaptureGained() {}
void Window::onCaptureLost(Window*) {}
void Window::onTimer(int) {}
void Window::onScroll(Window&, ScrollOrientation, ScrollCode, int) {}
bool Window::onCommand(int) { return false; }
void Window::listItems(std::vector<ScreenItem>&) const {}
ModalInfo Window::modalInfo() const { return {ModalKind::Dialog, {}, {}, {}}; }

} // namespace qm::ui
