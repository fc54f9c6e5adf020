// The title bars and form rows of the full screens.

#include "shell/ScreenLayout.h"

#include "shell/Looks.h"

namespace qm::shell {

namespace {

constexpr int firstRowTop = 5;
constexpr int rowPitch = 20;
constexpr int rowHeight = 16;
constexpr int frameInset = 4;
constexpr int textInset = 8;

} // namespace

// title keeps a pointer to look, so look must live as long as the pane. The rectangles start at 0,
// 0 because they are relative to the place the caller gives the title.
void layOutInfoTitle(Pane& title, PaneStyle& look, gfx::Size size)
{
    look = looks::text(looks::black, 1);
    title.style = &look;
    title.pictureName = u"topinfobar.gif";
    title.bounds = title.frameRect = {0, 0, size.width, size.height};
    title.textRect = {8, 0, size.width - 8, size.height};
}

// The three looks are pointed to, not copied, so titleLooks must outlive title. The cell
// rectangles are literals that add up to titlePlace's 232 by 18 and must change with it.
void layOutMenuTitle(CompositePane& title, MenuTitleLooks& titleLooks, std::u16string_view heading, std::u16string_view menu)
{
    titleLooks.bar = looks::text(looks::black, 1);
    titleLooks.heading = looks::text(looks::black, 1);
    titleLooks.menu = looks::text(looks::black, 1, gfx::HorizontalAlign::Right);

    title.style = &titleLooks.bar;
    title.pictureName = u"topbar.gif";
    title.bounds = title.frameRect = {0, 0, titlePlace.width(), titlePlace.height()};
    title.setCellCount(2);
    Pane& left = *title.cell(0);
    left.bounds = {0, 0, 168, 18};
    left.textRect = {8, 1, 164, 17};
    left.style = &titleLooks.heading;
    left.text = heading;
    Pane& right = *title.cell(1);
    right.bounds = {168, 0, 232, 18};
    right.textRect = {172, 1, 212, 17};
    right.style = &titleLooks.menu;
    right.text = menu;
}

void layOutFormRow(Pane& label, Pane& value, const FormRow& place)
{
    // Row 2 runs from 5 + 2 * 20 = 45 to 61. With valueLeft 60 and valueRight 231, the value's box
    // spans 64 to 227 and its text 68 to 223, one pixel inside the row at top and bottom.
    const int top = firstRowTop + place.row * rowPitch;
    const int bottom = top + rowHeight;
    label.bounds = label.textRect = {place.labelLeft, top, place.valueLeft, bottom};
    value.bounds = {place.valueLeft, top, place.valueRight, bottom};
    value.frameRect = {place.valueLeft + frameInset, top, place.valueRight - frameInset, bottom};
    value.textRect = {place.valueLeft + textInset, top + 1, place.valueRight - textInset, bottom - 1};
}

} // namespace qm::shell
