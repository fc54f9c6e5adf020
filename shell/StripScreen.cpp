// The title bars, form rows, placing panes, following strip and cell presses, routing them on a
// screen, and the edit screens' commands.

#include "screens/accounts/ScreenParts.h"

#include "shell/InPlaceEditor.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"

namespace qm::accounts {

namespace {

constexpr int firstRowTop = 5;
constexpr int rowPitch = 20;
constexpr int rowHeight = 16;
constexpr int labelLeft = 1;
constexpr int valueRight = 231;
constexpr int frameInset = 4;
constexpr int textInset = 8;

} // namespace

void layOutInfoTitle(shell::Pane& title, shell::PaneStyle& look)
{
    look.solidBackground = false;
    look.font = shell::UiContext::current().font(1);
    look.textColor = gfx::rgb(0, 0, 0);
    title.style = &look;
    title.pictureName = u"topinfobar.gif";
    title.bounds = title.frameRect = {0, 0, titlePlace.width(), titlePlace.height()};
    title.textRect = {8, 0, titlePlace.width() - 8, titlePlace.height()};
}

void layOutMenuTitle(shell::CompositePane& title, MenuTitleLooks& looks, std::u16string_view heading,
                     std::u16string_view menu)
{
    looks.bar.solidBackground = false;
    looks.heading.font = shell::UiContext::current().font(1);
    looks.heading.textColor = gfx::rgb(0, 0, 0);
    looks.menu = looks.heading;
    looks.menu.alignment = gfx::HorizontalAlign::Right;

    title.style = &looks.bar;
    title.pictureName = u"topbar.gif";
    title.bounds = title.frameRect = {0, 0, titlePlace.width(), titlePlace.height()};
    title.setCellCount(2);
    shell::Pane& left = *title.cell(0);
    left.bounds = {0, 0, 168, 18};
    left.textRect = {8, 1, 164, 17};
    left.style = &looks.heading;
    left.text = heading;
    shell::Pane& right = *title.cell(1);
    right.bounds = {168, 0, 232, 18};
    right.textRect = {172, 1, 212, 17};
    right.style = &looks.menu;
    right.text = menu;
}

void layOutFormRow(shell::Pane& label, shell::Pane& value, int row, int valueLeft)
{
    const int top = firstRowTop + row * rowPitch;
    const int bottom = top + rowHeight;
    label.bounds = label.textRect = {labelLeft, top, valueLeft, bottom};
    value.bounds = {valueLeft, top, valueRight, bottom};
    value.frameRect = {valueLeft + frameInset, top, valueRight - frameInset, bottom};
    value.textRect = {valueLeft + textInset, top + 1, valueRight - textInset, bottom - 1};
}

void placePane(shell::Canvas& canvas, shell::Pane& pane, const gfx::Rect& place)
{
    canvas.removeAllPanes();
    canvas.addPane(pane);
    canvas.setRect(place);
}

bool StripPress::penDown(gfx::Point p)
{
    const bool accepted = strip_.buttonListener().penDown(p, strip_);
    pressed_ = strip_.pressedIndex();
    return accepted;
}

int StripPress::penUp(gfx::Point p)
{
    const int pressed = pressed_;
    pressed_ = -1;
    const bool released = strip_.buttonListener().penUp(p, strip_);
    return released && pressed >= 0 && strip_.pressedIndex() == pressed ? pressed : -1;
}

int CellPress::penUp(gfx::Point p)
{
    const int pressed = pressed_;
    pressed_ = -1;
    const int cell = pane_.hitTest(p);
    return cell == pressed ? cell : -1;
}

bool StripScreen::penDown(gfx::Point p, shell::Pane& pane)
{
    if (&pane == strip_)
        return stripPress_->penDown(p);
    if (&pane == cells_) {
        startCellPress();
        cellPress_->penDown(p);
    }
    return true;
}

bool StripScreen::penUp(gfx::Point p, shell::Pane& pane)
{
    if (&pane == strip_) {
        if (const int image = stripPress_->penUp(p); image >= 0)
            actOnButton(image);
    } else if (&pane == cells_) {
        if (const int cell = cellPress_->penUp(p); cell >= 0)
            actOnCell(cell);
    }
    return true;
}

shell::ButtonStrip& StripScreen::makeStrip()
{
    strip_ = &makePane<shell::ButtonStrip>();
    strip_->bounds = {0, 0, stripPlace.width(), stripPlace.height()};
    strip_->setListener(this);
    stripPress_.emplace(*strip_);
    return *strip_;
}

void StripScreen::followCells(shell::CompositePane& cells)
{
    cells_ = &cells;
    cells.setListener(this);
    cellPress_.emplace(cells);
}

void StripScreen::actOnCell(int) {}

void StripScreen::startCellPress() {}

void EditScreen::okCommand()
{
    endTextEdit();
    saveAndLeave();
}

void EditScreen::cancelCommand()
{
    modified_ = false;
    host_->navigate(shell::ScreenHost::noScreen, shell::NavigationMode::Back, 0);
}

void EditScreen::startCellPress() { endTextEdit(); }

void EditScreen::endTextEdit()
{
    if (shell::InPlaceEditor* editor = host_->inPlaceEditor())
        editor->endEdit();
}

} // namespace qm::accounts
