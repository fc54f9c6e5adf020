#pragma once
// What the full account and category screens share: the canvases and places of their title and
// button strip on the host window, the edit screens' title bar, putting a pane on its canvas, the list screens' title bar,
// and following a press of a strip button or a cell from pen-down to pen-up.

#include "platform/gfx/Geometry.h"
#include "shell/ButtonStrip.h"
#include "shell/Canvas.h"
#include "shell/CompositePane.h"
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

// The looks of a list screen's title bar: the heading left aligned, the menu's name right
// aligned, both in font 1, black, over the bar's picture.
struct MenuTitleLooks {
    shell::PaneStyle bar;
    shell::PaneStyle heading;
    shell::PaneStyle menu;
};

// Gives title the title bar of the list screens: picture "topbar.gif", cell 0 the heading and
// cell 1 (from x 168 on) the name of the menu it opens.
void layOutMenuTitle(shell::CompositePane& title, MenuTitleLooks& looks, std::u16string_view heading,
                     std::u16string_view menu);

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

// A press on a cell of a composite pane (a title bar, a form). A cell acts when the pen is
// lifted over the cell it went down on.
class CellPress {
public:
    explicit CellPress(shell::CompositePane& pane)
        : pane_(pane)
    {
    }
    void penDown(gfx::Point p) { pressed_ = pane_.hitTest(p); }
    // The cell to act on; -1 when none.
    int penUp(gfx::Point p);

private:
    shell::CompositePane& pane_;
    int pressed_ = -1;
};

} // namespace qm::accounts
