#pragma once
// A screen: one full page of the program (account summary, register, an edit form) or a popup
// shown over the current page (an information popup, a drop-down list, the calculator). The screen
// host makes the 21 screens once and switches between them; a screen owns its panes, borrows
// canvases from the host, and receives its panes' events as their PaneListener.
//
// Lifecycle: build() once, after every screen exists (make the panes, take canvases from the
// host); then activate(Enter, argument) each time the screen is entered and activate(Leave, ...)
// when it is left. A screen attaches its panes to its canvases, places the canvases and reads its
// data in activate; it never makes windows of its own.
//
// A full screen in outline: build() makes its panes with makePane (a ButtonStrip, ListPanes,
// labels), sets itself as their listener (or lets a list keep its own), and says once where each
// lies: place(pane, canvas, rectangle). activate(Enter) calls enter(), which sets the background
// colour RGB(224, 224, 224), empties each of its canvases and puts the panes on them at their
// places, then reloads its lists; the host then shows the canvases. activate(Leave) calls leave(),
// which hides the scroll bars its lists showed. Its penDown/penUp act when the pen is lifted on
// what it went down on (StripScreen does that for a strip and for cells). What its panes show
// (their texts, at their bounds) is what the test Driver finds, taps and expects.

#include "platform/gfx/Geometry.h"
#include "shell/Canvas.h"
#include "shell/Pane.h"
#include "shell/PaneListener.h"

#include <memory>
#include <utility>
#include <vector>

namespace qm {
class RecordStore;
class SessionState;
} // namespace qm

namespace qm::shell {

class ScreenHost;

enum class Activation { Leave, Enter };
enum class Visibility { Hidden, Shown };

class Screen : public PaneListener {
public:
    Screen() = default;
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void build(ScreenHost& host) = 0;
    // argument is what navigate was given; its meaning is the screen's (1: start a new record).
    virtual void activate(Activation activation, int argument) = 0;

    // Shows the screen's canvases (each drawn anew) or hides them.
    void showWindows(Visibility visibility);
    // Shows the screen as a popup: its first canvas moves to at (host window coordinates),
    // keeping its size, over everything else, and runs its popup loop. The loop's result: the
    // value chosen, -1 when dismissed (also for a screen without canvases, which cannot show).
    int runAsPopup(gfx::Point at);
    // How a popup screen is used: entered (activate Enter, argument 0), run as a popup at `at`,
    // and left again (activate Leave) however it ended. Gives the popup loop's result.
    int popUp(gfx::Point at);

    // The check mark and the cross of the menu bar while the screen edits something.
    virtual void okCommand();
    virtual void cancelCommand();

    // What every screen, and the panes it builds, reach: the host, the finance data and the
    // session's selections.
    static ScreenHost& host();
    static RecordStore& store();
    static SessionState& session();

protected:
    // Makes a pane the screen owns for the rest of the run.
    template <typename P, typename... Args>
    P& makePane(Args&&... args)
    {
        auto pane = std::make_unique<P>(std::forward<Args>(args)...);
        P& made = *pane;
        panes_.push_back(std::move(pane));
        return made;
    }
    // Adds a host canvas to those the screen shows (once).
    void useCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Says, in build(), that pane lies on host canvas `canvas` and the canvas at `at` (host window
    // coordinates) while the screen is shown. Panes placed on one canvas share it, drawn in the
    // order placed. Gives the canvas back for the screen to keep.
    Canvas& place(Pane& pane, int canvas, const gfx::Rect& at);
    // The first steps of entering a full screen: the screens' background colour, then each placed
    // canvas emptied and given its panes, at its place.
    void enter();
    // Sets the host window's background colour to the screens' one: what enter() does first, and
    // what a popup that is not entered does when it opens.
    static void useScreenBackground();
    // The last step of leaving: the scroll bars of the panes on the screen's canvases hidden.
    void leave();

private:
    struct Placement {
        Pane* pane;
        Canvas* canvas;
        gfx::Rect at;
    };

    std::vector<Canvas*> canvases_;
    std::vector<Placement> placements_;
    std::vector<std::unique_ptr<Pane>> panes_;
};

// Makes pane the only pane of canvas and puts the canvas at `at` (host window coordinates).
void placePane(Canvas& canvas, Pane& pane, const gfx::Rect& at);
// Makes pane the only pane of canvas and sizes the canvas to the pane's bounds, where it lies: how
// a popup screen shows its pane before it is popped up somewhere.
void placePopupPane(Canvas& canvas, Pane& pane);

} // namespace qm::shell
