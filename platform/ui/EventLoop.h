#pragma once
// The program's one event loop, on one thread: it takes input from the backend, runs posted
// tasks, fires timers and repaints the device screen, until quit. Nested loops (runModal) run
// the same turns until their end condition holds: popup loops, message boxes, menu tracking and
// dialogs are such loops, and the code that opened one continues when it ends.
//
// A turn does the first of these that applies: run one posted task; dispatch one queued input
// event; repaint what was invalidated; fire one due timer; wait for input or the next timer.
// Doing one thing a turn lets a nested loop end between two events: the pen-up of a tap whose
// pen-down closed a popup goes to whatever is under the pen, not to the closed popup.
//
// Capture, focus, popups and modal loops
// ---------------------------------------
// State: capture (none or one window), focus (none or one window), the stack of running modal
// loops (innermost last), the quit flag. Input routing is InputRouter's, the stack and quit are
// this class's; these are all the moves:
//
//   C1 take      W.setCapture(), nothing held      capture = W; W.onCaptureGained()
//   C2 steal     W.setCapture(), V holds it        capture = W; V.onCaptureLost(W); W.onCaptureGained()
//   C3 release   W.releaseCapture(), W holds it    capture = none; W.onCaptureLost(nullptr)
//                (releasing a capture one does not hold does nothing)
//   C4 vanish    the holder is destroyed or        capture = none, no message
//                leaves the screen
//   P1 held pen  pen down, move or up, captured    to the holder, in its coordinates, even outside it
//   P2 free pen  the same, nothing captured        to the deepest visible window under the pen
//   P3 double    a pen-down on the window that got the previous pen-down, within 500 ms and
//                4 pixels of it: onDoubleTap instead of onPenDown; the next pen-down starts anew
//   F1 move      W.setFocus(), V focused           focus = W; V.onFocusLost(W); W.onFocusGained(V)
//   F2 vanish    the focused window is destroyed   focus = none, no message
//                or leaves the screen
//   K1 keys      key or text input                 to the focused window; dropped when none
//   M1 enter     runModal(W, done)                 W pushed; turns run until one of M2..M4
//   M2 done      done() holds after a turn         W popped; returns Done
//   M3 gone      W destroyed during the loop       W popped; returns WindowGone: the caller must
//                                                  not touch W (it may be the caller's own this)
//   M4 quit      quit(code) anywhere               every loop returns Quit, innermost first;
//                                                  run() returns code; later runModal calls return
//                                                  Quit at once
//
// Hiding a window changes neither capture nor focus, and a modal loop moves neither: a popup
// (a window that runs a modal loop holding the capture) shows itself, takes the focus and the
// capture (C1/C2), runs its loop, sees taps outside itself (P1) and the loss of focus (F1) and
// ends the loop on them (M2), then releases the capture (C3) and hides. The innermost modal
// loop's window is what the Driver reads as the open modal (its modalInfo()).

#include "platform/ui/Backend.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/MessageLog.h"
#include "platform/ui/TimerQueue.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace qm::ui {

class EventLoop {
public:
    explicit EventLoop(Backend& backend);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    Backend& backend() { return backend_; }
    DeviceScreen& screen() { return *screen_; }
    const DeviceScreen& screen() const { return *screen_; }
    InputRouter& input() { return input_; }
    TimerQueue& timers() { return timers_; }
    MessageLog& messageLog() { return messageLog_; }
    std::int64_t now() const { return backend_.nowMs(); }

    // The outermost loop: runs until quit and returns its exit code.
    int run();
    // Ends run() and every nested loop; the first exit code given is the one run() returns.
    void quit(int exitCode);

    enum class ModalEnd { Done, WindowGone, Quit };
    // Runs turns until done() holds (asked before each turn, only while modal lives), modal is
    // destroyed, or quit. modal is the open modal the Driver reads meanwhile.
    ModalEnd runModal(Window& modal, const std::function<bool()>& done);
    // The window of the innermost running modal loop; null when none runs.
    Window* innermostModal() const;

    // Runs task on the loop's thread in a later turn. Safe to call from any thread.
    void post(std::function<void()> task);

    // The window left the device screen (destroyed, or its parent was): forget it.
    void windowLeft(Window& window);

private:
    void turn();
    std::function<void()> takePosted();
    void dispatch(const InputEvent& event);

    Backend& backend_;
    InputRouter input_;
    TimerQueue timers_;
    MessageLog messageLog_;
    std::vector<WindowRef<Window>> modals_;
    bool quitting_ = false;
    int exitCode_ = 0;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
    // Last, so that the windows it takes off the screen find the rest of the loop still there.
    std::unique_ptr<DeviceScreen> screen_;
};

} // namespace qm::ui
