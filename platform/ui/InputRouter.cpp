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
        const bool isDouble = lastDownWindow_ == target && now - lastDownTime_ <= doubleTapMs
            && std::abs(pen.point.x - lastDownPoint_.x) <= doubleTapDistance
            && std::abs(pen.point.y - lastDownPoint_.y) <= doubleTapDistance;
        if (isDouble) {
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

void InputRouter::setCapture(Window& window)
{
    if (capture_ == &window)
        return;
    const WindowRef<Window> taker(&window);
    const WindowRef<Window> previous(capture_);
    capture_ = &window;
    if (previous)
        previous->onCaptureLost(taker.get());
    if (taker && capture_ == taker.get())
        taker->onCaptureGained();
}

void InputRouter::releaseCapture(Window& window)
{
    if (capture_ != &window)
        return;
    capture_ = nullptr;
    window.onCaptureLost(nullptr);
}

void InputRouter::setFocus(Window& window)
{
    if (focus_ == &window)
        return;
    const WindowRef<Window> taker(&window);
    const WindowRef<Window> previous(focus_);
    focus_ = &window;
    if (previous)
        previous->onFocusLost(taker.get());
    if (taker && focus_ == taker.get())
        taker->onFocusGained(previous.get());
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
