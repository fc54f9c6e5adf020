#pragma once
// Sends pen, key and text input to the window it belongs to, and keeps the pen capture, the
// input focus and the double-tap detection (moves C1..C4, P1..P3, F1, F2, K1 of EventLoop.h).

#include "platform/gfx/Geometry.h"
#include "platform/ui/Backend.h"

#include <cstdint>

namespace qm::ui {

class EventLoop;
class Window;

class InputRouter {
public:
    // A second pen-down counts as a double tap within this time and distance of the first.
    static constexpr std::int64_t doubleTapMs = 500;
    static constexpr int doubleTapDistance = 4;

    explicit InputRouter(EventLoop& loop)
        : loop_(loop)
    {
    }

    void dispatchPen(const PenInput& pen);
    void dispatchKey(Key key);
    void dispatchText(const std::u16string& text);

    Window* capture() const { return capture_; }
    void setCapture(Window& window);
    void releaseCapture(Window& window);
    Window* focus() const { return focus_; }
    void setFocus(Window& window);

    // The window left the device screen: it holds nothing any more.
    void forget(const Window& window);

private:
    EventLoop& loop_;
    Window* capture_ = nullptr;
    Window* focus_ = nullptr;
    // The pen-down that a next one would make a double tap; none after a double tap.
    Window* lastDownWindow_ = nullptr;
    gfx::Point lastDownPoint_;
    std::int64_t lastDownTime_ = 0;
};

} // namespace qm::ui
