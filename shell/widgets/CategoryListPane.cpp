/*
 * Lists the categories that pass a filter letter and remembers the selection as a category id
 * instead of a position. Record numbers count within the filtered view, so they hold only until
 * the filter or the table changes. reload() turns the id back into a position and
 * selectionChanged() turns a position into the id. Setting the filter or the id only stores it; a
 * reload has to follow before the rows show it.
 */
#include "shell/widgets/CategoryListPane.h"

#include "shell/Canvas.h"
#include "shell/Looks.h"
#include "shell/Resources.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::shell {

namespace {

constexpr int nameColumn = 0;
constexpr int typeColumn = 1;
constexpr gfx::HorizontalAlign columnAlignment[2]{gfx::HorizontalAlign::Left, gfx::HorizontalAlign::Right};
// The text rectangle of a cell is its frame less this on each side; the name starts further in by
// the category's indent.
constexpr int textInset = 2;

CategoryTable& categoryTable() { return Screen::store().categories(); }

} // namespace

CategoryListPane::CategoryListPane()
    : listStyle_(looks::framed(looks::white))
    , headerStyle_(looks::listRow(looks::headerGrey, looks::black, gfx::HorizontalAlign::Centre))
{
    // The alignment is part of the style, so each column needs its own set of three looks.
    for (const int c : {nameColumn, typeColumn}) {
        evenStyles_[c] = looks::listRow(looks::white, looks::black, columnAlignment[c]);
        oddStyles_[c] = looks::listRow(looks::paleGreen, looks::black, columnAlignment[c]);
        selectedStyles_[c] = looks::listRow(looks::selectedFill, looks::white, columnAlignment[c]);
    }
    style = &listStyle_;
    listListener().setVerticalScrollBar(Screen::host().scrollBarA());
}

void CategoryListPane::layOutFullList()
{
    layOut(fullScreenList({156, 62}));
    labelHeader();
}

void CategoryListPane::labelHeader()
{
    for (int r = 0; r < headerRows(); ++r) {
        for (const int c : {nameColumn, typeColumn}) {
            if (Pane* cell = cellAt(r, c)) {
                cell->text = c == nameColumn ? u"Name" : u"Type";
                cell->style = &headerStyle_;
            }
        }
    }
}

void CategoryListPane::setEnabled(bool enable, std::optional<gfx::Color> disabledColor)
{
    CompositePane::setEnabled(enable, disabledColor);
    if (enable || !disabledColor)
        return;
    // Cells point at these shared styles, so writing the colour here reaches the rows in view and
    // those styled later. Enabling leaves the colour in place.
    for (const int c : {nameColumn, typeColumn})
        for (PaneStyle* look : {&evenStyles_[c], &oddStyles_[c], &selectedStyles_[c]})
            look->disabledTextColor = *disabledColor;
}

const Category* CategoryListPane::categoryAt(int record) const
{
    return record < 0 ? nullptr : categoryTable().KindAt(std::size_t(record), filter_);
}

void CategoryListPane::reload(Repaint repaint)
{
    const int count = int(categoryTable().KindCount(filter_));
    // The position stays -1 when the filter admits no category with the selected id.
    int position = -1;
    for (int i = 0; i < count && position < 0; ++i)
        if (categoryAt(i)->id == selectedCategory_)
            position = i;
    showRecords(position, count, repaint);
}

bool CategoryListPane::fillRecord(int record, int row)
{
    const Category* category = categoryAt(record);
    if (!category)
        return false;
    const StartupTexts& texts = Resources::inUse().startupTexts();
    Pane& name = *cellAt(row, nameColumn);
    name.text = category->name;
    // Cells are reused for other categories as the list scrolls, so the indent is set anew on each
    // fill. A frame starting at 1 and an indent of 8 put the name at 1 + 2 + 8 = 11.
    name.textRect.left = name.frameRect.left + textInset + int(category->indent);
    Pane& type = *cellAt(row, typeColumn);
    // The parent is tested first, so a sub-category gets its own text whether it is income or
    // expense.
    type.text = category->parentId != 0 ? texts.subCategoryType
        : IsIncomeKind(category->kind)  ? texts.income
                                        : texts.expense;
    // A disabled list keeps its rows disabled, so that they show in its disabled colour.
    name.enabled = type.enabled = enabled;
    return true;
}

void CategoryListPane::styleRow(int row)
{
    // The stripe follows the record and not the screen row, so a category keeps its colour while
    // scrolling. With top 5, one header row and one line per record, row 3 shows record 7, an odd
    // one.
    const int record = top + (row - headerRows()) / linesPerRecord();
    for (const int c : {nameColumn, typeColumn}) {
        PaneStyle& look = isRowSelected(row) ? selectedStyles_[c]
            : record % 2 == 0                        ? evenStyles_[c]
                                                     : oddStyles_[c];
        if (Pane* cell = cellAt(row, c))
            cell->style = &look;
    }
}

void CategoryListPane::selectionChanged()
{
    const Category* category = categoryAt(selected);
    selectedCategory_ = category ? category->id : 0;
}

bool CategoryListPane::activateSelection(gfx::Point)
{
    // In the category drop-down the tap chooses the category; elsewhere the screen says.
    Canvas* c = canvas();
    if (c && c->isModal())
        c->endPopupLoop(selected);
    else if (onActivate)
        onActivate();
    return true;
}

} // namespace qm::shell
