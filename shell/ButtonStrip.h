#pragma once
// The strip of picture buttons along the bottom of the screens: seven places, 30 x 30 pixels each,
// in a strip 232 x 30 pixels wide, showing any of 29 button images of "btncmds.gif" (22 across;
// images 22 to 28 show the first square). A button held down shows "btncmdsd.gif" instead.
//
// A screen with a strip is the strip's listener and passes the pen on to the strip's own
// listener (buttonListener). It acts on button image b when that pen-up returns true and
// pressedIndex() is b afterwards: a button released over another one leaves it at -1, so neither
// acts. Every pen-down on a strip first ends the in-place edit in progress (InPlaceEditor).

#include "shell/CompositePane.h"
#include "shell/PaneListener.h"
#include "shell/PaneStyle.h"
#include "shell/Screen.h"

#include <initializer_list>
#include <map>
#include <string_view>

namespace qm::shell {

// The button images of "btncmds.gif", by what they show.
namespace buttons {
inline constexpr int newRecord = 1;
inline constexpr int edit = 2;
inline constexpr int remove = 3;
inline constexpr int copy = 4;
inline constexpr int details = 5;
inline constexpr int back = 7;
inline constexpr int save = 8; // also export
inline constexpr int transactions = 12;
inline constexpr int chartView = 13;
inline constexpr int pieView = 14;
inline constexpr int importFile = 15;
inline constexpr int accept = 17;
inline constexpr int byAccount = 19;
inline constexpr int byCategory = 20; // also the category list
inline constexpr int byPayee = 21;
inline constexpr int firstLabelled = 22; // 22 to 28 show the first square, under a text label
} // namespace buttons

// A button of a strip: its place 0..6 and the image it shows.
struct StripButton {
    int place;
    int image;
};

class ButtonStrip : public CompositePane {
public:
    static constexpr int imageCount = 29;
    static constexpr int placeCount = 7;
    static constexpr int buttonSize = 30;

    ButtonStrip();

    // Always makes the 29 buttons, whatever n: every one hidden, with no rectangle.
    void setCellCount(int n) override;
    // Shows (or hides) button image at place 0..6 of the strip; another place is ignored.
    void showButton(int place, int image, Visibility visibility);
    void showButtons(std::initializer_list<StripButton> buttons);
    // Writes text over button image, centred, in font (a FontSet index) and ink; the chart screens
    // label images 22 to 25 so.
    void labelButton(int image, std::u16string_view text, int font, gfx::Color ink);
    void hideAll();

    // The button held down since the last pen-down; -1 when none, or released elsewhere.
    int pressedIndex() const { return pressed_; }
    PaneListener& buttonListener() { return buttons_; }

private:
    class Buttons : public PaneListener {
    public:
        explicit Buttons(ButtonStrip& strip)
            : strip_(strip)
        {
        }
        bool penDown(gfx::Point p, Pane& pane) override;
        bool penUp(gfx::Point p, Pane& pane) override;

    private:
        ButtonStrip& strip_;
    };

    static gfx::Point imageOffset(int image);

    Buttons buttons_{*this};
    PaneStyle buttonStyle_;
    std::map<int, PaneStyle> labelStyles_; // by image; a map keeps the styles where they are
    int pressed_ = -1;
};

} // namespace qm::shell
