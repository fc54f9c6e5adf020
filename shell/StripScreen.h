#pragma once
// What the full account and category screens share: the canvases and places of their title and
// button strip on the host window, the edit screens' title bar and the rows of their forms,
// putting a pane on its canvas, the list screens' title bar, following a press of a strip button
// or a cell from pen-down to pen-up, the screen that routes the pen between its strip and its
// title bar or form, the edit screens' menu bar commands, and their storing of their record.

#include "platform/gfx/Geometry.h"
#include "screens/accounts/ProgramMessage.h"
#include "shell/ButtonStrip.h"
#include "shell/Canvas.h"
#include "shell/CompositePane.h"
#include "shell/Pane.h"
#include "shell/PaneStyle.h"
#include "shell/Screen.h"
#include "store/RecordStore.h"

#include <optional>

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

// Puts label and value on row 0.. of an edit screen's form: the label left of valueLeft, the value
// from there to the form's right edge, taking taps on all of it but boxed and written inset.
void layOutFormRow(shell::Pane& label, shell::Pane& value, int row, int valueLeft);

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

// A screen with a button strip and at most one composite pane (a title bar or a form) whose
// cells act. Every such screen follows its presses the same way, so only what a button or a cell
// does is left to it.
class StripScreen : public shell::Screen {
public:
    bool penDown(gfx::Point p, shell::Pane& pane) override;
    bool penUp(gfx::Point p, shell::Pane& pane) override;

protected:
    // The screen's strip, sized for stripPlace, with the screen as its listener.
    shell::ButtonStrip& makeStrip();
    // The screen becomes the listener of cells and acts on them.
    void followCells(shell::CompositePane& cells);

    virtual void actOnButton(int image) = 0;
    virtual void actOnCell(int cell);
    // A form ends the text edit in progress here, before another of its cells is pressed.
    virtual void startCellPress();

private:
    shell::ButtonStrip* strip_ = nullptr;
    shell::CompositePane* cells_ = nullptr;
    std::optional<StripPress> stripPress_;
    std::optional<CellPress> cellPress_;
};

// An edit screen, whose form is the pane with cells. Its menu bar commands: the check mark
// commits the field still being typed (the menu bar does not take the focus) and saves, the
// cross leaves without saving.
class EditScreen : public StripScreen {
public:
    void okCommand() override;
    void cancelCommand() override;

protected:
    // Saves when modified and goes back unless the save failed.
    virtual void saveAndLeave() = 0;
    void startCellPress() override;
    void endTextEdit();

    shell::ScreenHost* host_ = nullptr;
    // Cleared at every activation, set by any change the user starts on the form.
    bool modified_ = false;
};

// Stores an edit screen's record: update for one already stored, add for a new one, each marking
// it for the next sync. A name that another record has fails without a message, as the edit
// screens behave; a failed write shows failure.
template <typename Record, typename Update, typename Add>
bool storeRecord(Record& record, Update update, Add add, std::u16string_view failure)
{
    if (record.id != 0) {
        record.flags |= syncChanged;
        switch (update(record)) {
        case SaveResult::Saved:
            break;
        case SaveResult::NameTaken:
            return false;
        case SaveResult::WriteFailed:
            showProgramMessage(failure, ui::MessageIcon::Warning);
            return false;
        }
    } else {
        record.flags |= syncCreated;
        if (!add(record)) {
            showProgramMessage(failure, ui::MessageIcon::Warning);
            return false;
        }
    }
    return true;
}

} // namespace qm::accounts
