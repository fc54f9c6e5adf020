#pragma once
// The calculator (screen 20): a keypad of 16 keys that edits an amount field in place. A screen
// hands it the field with edit(field); the keypad opens beside the field and every key changes the
// field's text at once, so the field shows the amount as it is typed. "=" formats the text as an
// amount ("%.2f") and closes the keypad with 1; a tap outside it closes it with -1 and leaves the
// text as the keys made it (the field keeps the edited flag of every key pressed).
//
// The keypad, 87 x 87 pixels; key k lies at column k % 4, row k / 4, 20 x 20 pixels each:
//      7    8    9   <-
//      4    5    6    C
//      1    2    3   CE
//      0    .   +/-   =
// The first key pressed after edit() replaces the field's amount, except backspace and "+/-",
// which work on it. Backspace on an empty text beeps; "C" and "CE" empty the text; "+/-" removes
// a leading "-" or puts one in front (nothing on an empty text).
//
// A key tapped twice in quick succession comes as a double tap; it counts as two presses.
//
// On a desktop keyboard the digits and "." type as their keys do, Backspace is the backspace key,
// Enter is "=", and Escape closes the keypad as a tap outside would. A typed "-" is "+/-" on an
// amount being typed, and the start of a new amount below zero as the first key or on an empty
// text: "-350" typed is -350.00, as it reads.

#include "shell/CompositePane.h"
#include "shell/PaneStyle.h"
#include "shell/Screen.h"


namespace qm::shell {

class CalculatorPopup : public Screen {
public:
    static constexpr int keyCount = 16;
    static constexpr int keypadSize = 87;
    // The keys that are more than a character to append.
    static constexpr int backspaceKey = 3;
    static constexpr int clearKey = 7;
    static constexpr int clearEntryKey = 11;
    static constexpr int signKey = 14;
    static constexpr int equalsKey = 15;

    CalculatorPopup();

    // Opens the keypad on field (beside it, see position()) and waits until it closes: 1 when "="
    // ended it, -1 when it was dismissed.
    int edit(Pane& field);
    // Where the keypad's top left lies for the field (host window coordinates): below the field
    // when more than 86 pixels are left below it, else above it; right-aligned with the field
    // when the field reaches past x 86, else left-aligned with it.
    static gfx::Point position(const Pane& field);

    void build(ScreenHost& host) override;
    void activate(Activation activation, int argument) override;

    bool penDown(gfx::Point p, Pane& pane) override;
    bool penUp(gfx::Point p, Pane& pane) override;
    bool activate(gfx::Point p, Pane& pane) override;
    bool keyPressed(ui::Key key, Pane& pane) override;
    bool textTyped(std::u16string_view text, Pane& pane) override;

private:
    void attach(Pane& field);
    // What key k does to the target's text (the arithmetic of the keypad).
    void press(int key);
    void typeMinus();
    void showKey(int key, std::u16string_view picture);

    CompositePane* keypad_ = nullptr;
    Canvas* canvas_ = nullptr;
    Pane* target_ = nullptr;
    bool clearOnNextKey_ = false;
    int pressedKey_ = -1;
    PaneStyle keypadStyle_;
    PaneStyle digitStyle_;   // digits, ".", "="
    PaneStyle commandStyle_; // backspace, "C", "CE"
    PaneStyle signStyle_;    // "+/-"
};

} // namespace qm::shell
