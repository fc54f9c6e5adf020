#pragma once
// What the full account and category screens share: the canvases and places of their title and
// button strip on the host window, the edit screens' title bar, putting a pane on its canvas, and following a press of a strip button from
// pen-down to pen-up.

#include "platform/gfx/Geometry.h"
#include "shell/ButtonStrip.h"
#include "shell/Canvas.h"
#include "shell/Pane.h"
#include "shell/PaneStyle.h"

namespace qm::accounts {

inline constexpr int titleCanvasIndex = 4;
inline constexpr int stripCanvasIndex = 5;
inline constexpr gfx::Rect titlePlace = gfx::Rect::fromSize(4, 3, 232, 18);
inline constexpr gfx::Rect stripPlace = gfx::Rect::fromSize(4, 234, 232, 30);

// Gives title the title bar of the edit screens: picture "topinfobar.gif", the text left
// aligned in font 1, black, 8 pixels in from both ends. look is the screen's style for it.
void layOutInfoTitle(shell::Pane& title, shell::PaneStyle& look);

// Makes pane the only pane of canvas and puts the canvas at place (host window coordinates).
void placePane(shell::Canvas& canvas, shell::Pane& pane, const gfx::Rect& place);

// A press on a screen's button strip, passed on to the strip. A button acts when the pen is
// lifted over the button it went down on.
class StripPress {
public:
    explicit StripPress(shell::ButtonStrip& strip)
        : strip_(strip)
    {
    }
    bool penDown(gfx::Point p);
    // The image of the button to act on; -1 when none.
    int penUp(gfx::Point p);

private:
    shell::ButtonStrip& strip_;
    int pressed_ = -1;
};

} // namespace qm::accounts
