#pragma once
// Where the parts of a full screen lie and how the shared ones are laid out: the title bar at the
// top and the button strip at the bottom of the host window, the title bars of the edit screens
// and of the list screens, and the rows of a form (a label and its value).

#include "platform/gfx/Geometry.h"
#include "shell/CompositePane.h"
#include "shell/Pane.h"
#include "shell/PaneStyle.h"

#include <string_view>

namespace qm::shell {

// On the host window: the title bar (canvases::title) and the button strip (canvases::strip).
inline constexpr gfx::Rect titlePlace = gfx::Rect::fromSize(4, 3, 232, 18);
inline constexpr gfx::Rect stripPlace = gfx::Rect::fromSize(4, 234, 232, 30);

// Gives title the title bar of the edit screens, of size (the title place's unless told): picture
// "topinfobar.gif", the text left aligned in font 1, black, 8 pixels in from both ends. look is
// the screen's style for it.
void layOutInfoTitle(Pane& title, PaneStyle& look, gfx::Size size = titlePlace.size());

// The looks of a list screen's title bar: the heading left aligned, the menu's name right
// aligned, both in font 1, black, over the bar's picture.
struct MenuTitleLooks {
    PaneStyle bar;
    PaneStyle heading;
    PaneStyle menu;
};

// Gives title the title bar of the list screens: picture "topbar.gif", cell 0 the heading and
// cell 1 (from x 168 on) the name of the menu it opens.
void layOutMenuTitle(CompositePane& title, MenuTitleLooks& titleLooks, std::u16string_view heading, std::u16string_view menu);

// Where a label and its value lie on a form, in the form's coordinates: row 0.. from 5 pixels
// down, 20 pixels apart and 16 high; the label from labelLeft to valueLeft, the value from there
// to valueRight (the inner right edge of a 232-pixel form unless told).
struct FormRow {
    int row = 0;
    int labelLeft = 1;
    int valueLeft = 0;
    int valueRight = 231;
};

// Puts label and value on their form row: the value takes taps on all of its part of the row but
// is boxed 4 pixels and written 8 pixels in from both ends.
void layOutFormRow(Pane& label, Pane& value, const FormRow& place);

} // namespace qm::shell
