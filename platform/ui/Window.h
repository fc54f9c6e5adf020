#pragma once
// A window: a rectangle of the device screen that paints itself and receives the pen, keys,
// timers and notifications as calls of its virtual handlers. Windows form one tree whose root is
// the DeviceScreen; a child lies in its parent's coordinates, is clipped to it, and lies above its
// parent and above its earlier siblings (the children are kept bottom to top).
//
// Ownership: the tree does not own windows. Whoever creates a window owns it (a std::unique_ptr
// or a member); destroying it takes it off the screen, and its children, still owned by others,
// leave the screen with it (they stay alive but are no longer shown, painted or given input).
// Code that holds a window across a nested loop holds a WindowRef and asks it before each use.
//
// Calling a handler directly is how one window sends another a message (a canvas passing on a
// pen-down, a scroll bar telling its parent); the event loop calls them for input and timers.

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/Backend.h"
#include "platform/ui/ScreenItem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qm::ui {

class DeviceScreen;
class EventLoop;

// Whether an invalidated area is filled with the window's background before it paints.
enum class Erase { No, Yes };

// Whether a control, a button or an item reacts to the pen (No: shown greyed).
enum class Enabled { No, Yes };

enum class ScrollOrientation { Vertical, Horizontal };

// What a scroll bar reports to its parent window.
enum class ScrollCode {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};

class Window {
public:
    // A visible child of parent at rect (in the parent's coordinates), on top of its siblings.
    Window(Window& parent, const gfx::Rect& rect, int id = 0);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int id() const { return id_; }
    Window* parent() const { return parent_; }
    const std::vector<Window*>& children() const { return children_; } // bottom to top
    // The loop of the device screen the window is on; null once it has left the screen.
    EventLoop* loop() const { return loop_; }

    // ---- geometry and visibility ----------------------------------------------------------
    gfx::Rect rect() const { return rect_; } // in the parent's coordinates
    gfx::Rect localRect() const { return {0, 0, rect_.width(), rect_.height()}; }
    void setRect(const gfx::Rect& rect);
    // Moves the window, keeping its rectangle, its children and its visibility, to the top of
    // parent's children. Capture and focus stay with it while it remains on the same screen.
    void setParent(Window& parent);
    // Where the window's (0, 0) lies on the device screen.
    gfx::Point screenOrigin() const;

    bool isVisible() const { return visible_; }
    // Visible itself, every ancestor visible, and on the device screen.
    bool isShown() const;
    void show();
    void hide();
    // Puts the window above all its siblings.
    void raise();
    // The deepest visible window under p (in this window's coordinates): a child's, or this.
    Window* windowAt(gfx::Point p);

    // ---- painting -------------------------------------------------------------------------
    gfx::Color background() const { return background_; }
    void setBackground(gfx::Color color) { background_ = color; }
    // Marks the whole window, or area (in its coordinates), to be painted in the next repaint.
    // Nothing happens while the window is not shown.
    void invalidate(Erase erase);
    void invalidate(const gfx::Rect& area, Erase erase);
    // Paints everything invalidated on the device screen now instead of at the end of the turn.
    void update();
    // Moves what the window shows inside area (its coordinates) by dx, dy pixels, as a list does
    // when it scrolls, and invalidates the strip uncovered (without erasing it), so that only
    // that strip needs painting. Where the move cannot be a plain copy of pixels (another window
    // lies over part of area, or area is not fully on screen) the whole area is invalidated
    // instead; either way the screen ends up as if the window had painted itself anew.
    void scroll(const gfx::Rect& area, int dx, int dy);

    // ---- input ----------------------------------------------------------------------------
    // While a window holds the capture, all pen input goes to it wherever the pen is.
    void setCapture();
    void releaseCapture();
    bool hasCapture() const;
    // Keys and typed text go to the focused window.
    void setFocus();
    bool hasFocus() const;

    // ---- timers ---------------------------------------------------------------------------
    // Calls onTimer(id) every periodMs milliseconds (at least 1) until stopped; starting a running
    // id again restarts it with the new period.
    void startTimer(int id, int periodMs);
    void stopTimer(int id);

    // ---- handlers -------------------------------------------------------------------------
    // Paints the window; clip (window coordinates) is the area being repainted, and the painter
    // is translated to the window and clipped to that area.
    virtual void onPaint(gfx::Painter& painter, const gfx::Rect& clip);
    virtual void onPenDown(gfx::Point p);
    virtual void onPenMove(gfx::Point p);
    virtual void onPenUp(gfx::Point p);
    // A second pen-down near the first one soon after it, given instead of that pen-down. A window
    // that does not tell double taps apart gets it as a pen-down.
    virtual void onDoubleTap(gfx::Point p);
    virtual void onKey(Key key);
    virtual void onText(std::u16string_view text);
    virtual void onFocusGained(Window* previous);
    virtual void onFocusLost(Window* next);
    virtual void onCaptureGained();
    virtual void onCaptureLost(Window* next);
    virtual void onTimer(int id);
    // A child scroll bar moved (see notifyScroll).
    virtual void onScroll(Window& scrollBar, ScrollOrientation orientation, ScrollCode code, int position);
    // A command (a menu or button identifier); true when the window handled it.
    virtual bool onCommand(int id);

    // ---- what the window shows, for the test Driver ----------------------------------------
    // Appends the items the window shows, with rectangles in the window's coordinates.
    virtual void listItems(std::vector<ScreenItem>& items) const;
    // What the window is while it runs a modal loop. Windows that are message boxes, menus or
    // popups say so; any other window running a modal loop is a dialog.
    virtual ModalInfo modalInfo() const;

protected:
    // The root of a window tree: the device screen of loop.
    Window(const gfx::Rect& rect, EventLoop& loop);

    // Tells the parent window (a scroll bar's owner) that this scroll bar moved.
    void notifyScroll(ScrollOrientation orientation, ScrollCode code, int position);

private:
    friend class DeviceScreen;
    template <typename W>
    friend class WindowRef;

    // The subtree is taken off the device screen: the loop forgets it.
    void leaveScreen();
    // The subtree is on loop's screen (or on none).
    void joinLoop(EventLoop* loop);
    // True when a visible window other than this one and its ancestors (a child of it, or a
    // later sibling of it or of an ancestor) covers part of device rectangle r.
    bool isOverlapped(const gfx::Rect& r) const;

    int id_ = 0;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    EventLoop* loop_ = nullptr;
    gfx::Rect rect_;
    bool visible_ = true;
    gfx::Color background_{255, 255, 255};

    // What the next repaint must paint, in window coordinates, and whether it erases it first.
    gfx::Rect damage_;
    Erase damageErase_ = Erase::No;

    // Expires when the window is destroyed; WindowRefs watch it.
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();
};

// A non-owning reference to a window that notices the window's destruction: get() is null from
// the moment the window's destructor runs.
template <typename W>
class WindowRef {
public:
    WindowRef() = default;
    explicit WindowRef(W* window)
        : window_(window)
    {
        if (window)
            token_ = static_cast<const Window*>(window)->lifeToken_;
    }

    W* get() const { return token_.expired() ? nullptr : window_; }
    W* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    W* window_ = nullptr;
    std::weak_ptr<char> token_;
};

} // namespace qm::ui
