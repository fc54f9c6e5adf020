#pragma once
// What the window system needs from the machine it runs on: input events, a way to wait for them,
// a place to show the device screen, a monotonic clock, a sound for the beep and the pointer's shape. The SDL backend
// (a desktop window) and the headless backend (no display, a virtual clock) implement it; nothing
// else of the window system knows which one it runs on.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace qm::ui {

// The keys the program reacts to; typed characters arrive as TextInput instead.
enum class Key { Enter, Escape, Backspace, Delete, Left, Right, Up, Down, Home, End, Tab };

enum class PenAction { Down, Move, Up };

// The pen (mouse or touch) at device-screen coordinates.
struct PenInput {
    PenAction action;
    gfx::Point point;
};

struct KeyInput {
    Key key;
};

// Characters typed on a keyboard or an input panel, for the focused window.
struct TextInput {
    std::u16string text;
};

// The user closed the program's window: the program ends as after a quit.
struct QuitInput {};

using InputEvent = std::variant<PenInput, KeyInput, TextInput, QuitInput>;

// The mouse pointer over the window: the desktop's usual arrow, or its wait cursor while long
// work keeps the program from answering (BusyPointer.h).
enum class Pointer { Normal, Wait };

class Backend {
public:
    virtual ~Backend() = default;

    // The next input event: at once when one is queued; otherwise waits until one arrives, until
    // timeoutMs milliseconds have passed (no timeout: no limit) or until wake(), and then returns
    // nothing. A timeout of 0 only looks.
    virtual std::optional<InputEvent> waitEvent(std::optional<std::int64_t> timeoutMs) = 0;

    // Makes a waiting (or the next) waitEvent return. Safe to call from any thread.
    virtual void wake() = 0;

    // The device screen changed inside area (device coordinates): show it.
    virtual void present(const gfx::Bitmap& screen, const gfx::Rect& area) = 0;

    // Milliseconds on a clock that never goes back; timers and double taps are measured on it.
    virtual std::int64_t nowMs() const = 0;

    // Sounds the default beep.
    virtual void beep() = 0;

    // Shows that pointer over the window at once, before the program next waits for input.
    virtual void setPointer(Pointer pointer) = 0;
};

} // namespace qm::ui
