// Following strip and cell presses on a screen, and its strip and title bars.

#include "shell/StripScreen.h"

#include <algorithm>

namespace qm::shell {

// The screen is the strip's listener, so it has to pass the press on to the strip's own button
// listener before it can read which button went down.
bool StripScreen::penDown(gfx::Point p, Pane& pane)
{
    if (&pane == strip_) {
        const bool accepted = strip_->buttonListener().penDown(p, *strip_);
        pressedButton_ = strip_->pressedIndex();
        return accepted;
    }
    const auto followed = std::find(cellPanes_.begin(), cellPanes_.end(), &pane);
    if (followed != cellPanes_.end()) {
        // Comes before the hit test and the new press, so that a text edit in progress is finished
        // while the form is still unchanged.
        startCellPress();
        pressedPane_ = *followed;
        pressedCell_ = pressedPane_->hitTest(p);
    }
    return true;
}

bool StripScreen::penUp(gfx::Point p, Pane& pane)
{
    if (&pane == strip_) {
        const int pressed = pressedButton_;
        // The press is forgotten before any action runs, because actOnButton() may navigate away
        // or open a popup, and no stale press may remain.
        pressedButton_ = -1;
        const bool released = strip_->buttonListener().penUp(p, *strip_);
        if (released && pressed >= 0 && strip_->pressedIndex() == pressed)
            actOnButton(pressed);
    } else if (&pane == pressedPane_) {
        CompositePane& cells = *pressedPane_;
        const int pressed = pressedCell_;
        pressedPane_ = nullptr;
        pressedCell_ = -1;
        // Going down on cell 1 and up on cell 0 does nothing. The test for >= 0 keeps two misses,
        // -1 and -1, from counting as a match.
        if (const int cell = cells.hitTest(p); cell >= 0 && cell == pressed)
            actOnCell(cells, cell, p);
    }
    return true;
}

// Only one strip is followed: a second call would move strip_ to the new one, and presses on the
// first would no longer reach actOnButton().
ButtonStrip& StripScreen::makeStrip(std::initializer_list<StripButton> buttons, int canvas)
{
    strip_ = &makePane<ButtonStrip>();
    strip_->bounds = {0, 0, stripPlace.width(), stripPlace.height()};
    strip_->setListener(this);
    strip_->showButtons(buttons);
    place(*strip_, canvas, stripPlace);
    return *strip_;
}

void StripScreen::followCells(CompositePane& cells)
{
    cellPanes_.push_back(&cells);
    cells.setListener(this);
}

// The look is a member because the pane points to it.
Pane& StripScreen::makeInfoTitle(std::u16string_view text)
{
    Pane& title = makePane<Pane>();
    layOutInfoTitle(title, infoTitleLook_);
    title.text = text;
    place(title, canvases::title, titlePlace);
    return title;
}

CompositePane& StripScreen::makeMenuTitle(std::u16string_view heading, std::u16string_view menu)
{
    CompositePane& title = makePane<CompositePane>();
    layOutMenuTitle(title, menuTitleLooks_, heading, menu);
    followCells(title);
    place(title, canvases::title, titlePlace);
    return title;
}

// Empty by default, so a screen without acting cells need not override it.
void StripScreen::actOnCell(CompositePane&, int, gfx::Point) {}

void StripScreen::startCellPress() {}

} // namespace qm::shell
