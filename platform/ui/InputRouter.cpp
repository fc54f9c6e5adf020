/*
 * Routes pen input to the capture holder, or else to the window under the pen, and keys and text
 * to the focus holder. Both holders are plain pointers, and taking either goes through moveHolder,
 * which tells the loser before the gainer. Handlers may destroy windows, so forget has to run for
 * a window that goes away before these pointers are used again.
 */
#include "platform/ui/InputRouter.h"

#include "platform/ui/EventLoop.h"
#include "platform/ui/Window.h"

#include <cstdlib>

namespace qm::ui {

void InputRouter::dispatchPen(const PenInput& pen)
{
    Window* target = capture_ ? capture_ : loop_.screen().windowAt(pen.point);
    const gfx::Point p = pen.point - target->screenOrigin();
    switch (pen.action) {
    case PenAction::Down: {
        const std::int64_t now = loop_.now();
        // Both limits are inclusive: downs at 1000 and 1500 ms, 4 pixels apart on each axis, make
        // a double tap; 1501 ms or 5 pixels do not.
        const bool isDouble = lastDownWindow_ == target && now - lastDownTime_ <= doubleTapMs
            && std::abs(pen.point.x - lastDownPoint_.x) <= doubleTapDistance
            && std::abs(pen.point.y - lastDownPoint_.y) <= doubleTapDistance;
        if (isDouble) {
            // Cleared so that a third quick tap starts a new pair.
            lastDownWindow_ = nullptr;
            target->onDoubleTap(p);
        } else {
            lastDownWindow_ = target;
            lastDownPoint_ = pen.point;
            lastDownTime_ = now;
            target->onPenDown(p);
        }
        break;
    }
    case PenAction::Move:
        target->onPenMove(p);
        break;
    case PenAction::Up:
        target->onPenUp(p);
        break;
    }
}

void InputRouter::dispatchKey(Key key)
{
    if (focus_)
        focus_->onKey(key);
}

void InputRouter::dispatchText(const std::u16string& text)
{
    if (focus_)
        focus_->onText(text);
}

namespace {

// Moves a holder slot (capture or focus) to taker: the previous holder hears first that it lost
// it, then the taker that it has it, unless the first handler moved it on or destroyed either.
template <typename Lost, typename Gained>
void moveHolder(Window*& holder, Window& taker, Lost lost, Gained gained)
{
    if (holder == &taker)
        return;
    // Weak references, since lost may destroy either window. The holder changes before lost runs,
    // so a change made inside that handler is seen by the last test and gained is skipped.
    const WindowRef<Window> next(&taker);
    const WindowRef<Window> previous(holder);
    holder = &taker;
    if (previous)
        lost(*previous.get(), next.get());
    if (next && holder == next.get())
        gained(*next.get(), previous.get());
}

} // namespace

void InputRouter::setCapture(Window& window)
{
    moveHolder(
        capture_, window, [](Window& w, Window* next) { w.onCaptureLost(next); },
        [](Window& w, Window*) { w.onCaptureGained(); });
}

void InputRouter::releaseCapture(Window& window)
{
    if (capture_ != &window)
        return;
    // Cleared before the call, so the handler finds no capture held and can take it anew.
    capture_ = nullptr;
    window.onCaptureLost(nullptr);
}

void InputRouter::setFocus(Window& window)
{
    moveHolder(
        focus_, window, [](Window& w, Window* next) { w.onFocusLost(next); },
        [](Window& w, Window* previous) { w.onFocusGained(previous); });
}

void InputRouter::forget(const Window& window)
{
    if (capture_ == &window)
        capture_ = nullptr;
    if (focus_ == &window)
        focus_ = nullptr;
    if (lastDownWindow_ == &window)
        lastDownWindow_ = nullptr;
}

} // namespace qm::ui
