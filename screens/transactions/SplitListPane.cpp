// The split lines' grid, looks, and the changes a tap on a row starts.

#include "screens/transactions/SplitListPane.h"

#include "shell/Looks.h"
#include "shell/ProgramMessage.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "shell/widgets/CalculatorPopup.h"
#include "shell/widgets/CategoryDropDown.h"
#include "store/RecordStore.h"

namespace qm::transactions {

namespace {

namespace looks = shell::looks;

// The category drop-down opens below the tapped cell while it fits there, else above it.
constexpr int lowestDropDownTop = 182;
constexpr int dropDownHeight = 86;

} // namespace

SplitListPane::SplitListPane()
    : listStyle_(looks::framed(looks::white))
{
    style = &listStyle_;
    // The header and twelve line rows of 16 pixels take 208 of the 210 pixels of height.
    layOut({.size = {width, height}, .rows = 13, .headerRows = 1, .rowHeight = 16, .columnWidths = {140, 16, 62}});
    singleTapActivates = true;

    headerStyle_ = looks::cell({.fill = looks::headerGrey, .alignment = gfx::HorizontalAlign::Centre,
                                .rules = shell::frame::fill});
    for (int column = 0; column < columnCount; ++column)
        cellAt(0, column)->style = &headerStyle_;
    cellAt(0, categoryColumn)->text = u"Category";
    cellAt(0, amountColumn)->text = u"Amount";

    // White goes to lines at even positions, pale green to those at odd ones. The amount column
    // reuses the arrow column's right-aligned look.
    const gfx::Color fills[] = {looks::white, looks::paleGreen};
    shell::PaneStyle* styles[] = {evenStyles_, oddStyles_};
    for (int parity = 0; parity < 2; ++parity) {
        shell::PaneStyle* look = styles[parity];
        look[categoryColumn] = looks::cell({.fill = fills[parity], .rules = shell::frame::fill});
        look[arrowColumn] = looks::cell({.fill = fills[parity], .alignment = gfx::HorizontalAlign::Right});
        look[amountColumn] = look[arrowColumn];
    }
    for (int row = 1; row < rows(); ++row)
        cellAt(row, arrowColumn)->pictureName = u"droparrow.gif";
    arrowStyle_ = looks::cell({});
    arrowStyle_.solidBackground = false;
}

void SplitListPane::load(const SplitList& lines, RecordKey transactionKey)
{
    // The key is set after the copy, so the list ends up with the given key whatever the copied
    // lines carried.
    lines_.Assign(lines);
    lines_.SetTransactionKey(transactionKey);
}

void SplitListPane::reload(shell::Repaint repaint)
{
    modified = false;
    showRecords(-1, int(lines_.Count()), repaint);
}

void SplitListPane::refill()
{
    // The number of lines may have changed, so the scroll bar is set up before the rows are
    // filled. The selection is left alone: callers that add or remove a line set it first, because
    // the rows are styled from it.
    setUpScrollBar(int(lines_.Count()));
    fillRows();
    invalidate(shell::Update::Later);
}

void SplitListPane::removeSelected()
{
    modified = true;
    // The selection is -1 when there is none and can lie past the last line, since empty rows take
    // taps too. Both are turned away before the cast to std::size_t, where -1 would become a huge
    // index.
    if (selected < 0 || selected >= int(lines_.Count()))
        return;
    // The lines after it move up and keep their numbers; saving numbers them again.
    lines_.RemoveAt(std::size_t(selected));
    selected = -1;
    refill();
}

void SplitListPane::clearAll()
{
    modified = true;
    lines_.Clear();
    selected = -1;
    refill();
}

bool SplitListPane::fillRecord(int record, int row)
{
    // Rows past the last line stay empty but take taps: each adds a line.
    cellAt(row, categoryColumn)->text.clear();
    cellAt(row, amountColumn)->text.clear();
    if (record >= int(lines_.Count()))
        return true;
    const Split& line = lines_.At(std::size_t(record));
    // A line whose key matches no category keeps its row and its amount, with the category cell
    // left blank.
    if (const Category* category = shell::Screen::store().categories().FindByKey(line.categoryKey))
        cellAt(row, categoryColumn)->text = category->fullName;
    cellAt(row, amountColumn)->text = FormatAmount(line.amount);
    return true;
}

void SplitListPane::styleRow(int row)
{
    // The stripe follows the line, not the row on screen, so colours move with the lines when the
    // list scrolls. With top at 5, row 1 shows record 5, which is odd and takes the green look.
    const int record = top + row - headerRows();
    shell::PaneStyle* look = record % 2 == 0 ? evenStyles_ : oddStyles_;
    for (int column = 0; column < columnCount; ++column)
        cellAt(row, column)->style = &look[column];
    // A selected row past the last line keeps the plain arrow look.
    if (isRowSelected(row) && record < int(lines_.Count()))
        cellAt(row, arrowColumn)->style = &arrowStyle_;
}

bool SplitListPane::activateSelection(gfx::Point p)
{
    modified = true;
    // This is the reverse of the sum in styleRow: with top at 5 and record 7 selected, the row is
    // 1 + 7 - 5 = 3.
    const int row = headerRows() + selected - top;
    if (!isRecordRow(row))
        return true;
    // Taps outside the amount cell, those on the drop arrow among them, go to the category.
    if (cellAt(row, amountColumn)->bounds.contains(p))
        editAmount(row);
    else
        chooseCategory(row);
    return true;
}

void SplitListPane::chooseCategory(int row)
{
    auto* dropDown = shell::Screen::host().screenAs<shell::CategoryDropDown>(shell::screens::categoryDropDown);
    if (!dropDown)
        return;
    shell::Pane& cell = *cellAt(row, categoryColumn);
    const gfx::Rect at = cell.rectInHost();
    // A cell whose bottom is at 100 gets the drop-down at 100; one reaching from 190 to 206 gets
    // it at 190 - 86 = 104.
    const int dropDownTop = at.bottom <= lowestDropDownTop ? at.bottom : at.top - dropDownHeight;
    if (dropDown->popUp({at.left, dropDownTop}) < 0)
        return;
    const Category* category =
        shell::Screen::store().categories().FindById(dropDown->categoryList().selectedCategory());
    cell.text = category ? category->fullName : std::u16string();
    cell.invalidate(shell::Update::Later);
    if (!category)
        return;
    // A selection within the list changes that line in place and leaves its amount as it was; one
    // past the end makes a new line with an amount of zero.
    if (selected < int(lines_.Count())) {
        lines_.At(std::size_t(selected)).categoryKey = category->key;
        return;
    }
    scratch_ = Split{lines_.transactionKey(), 0, category->key, 0};
    appendScratch();
}

void SplitListPane::editAmount(int row)
{
    auto* calculator = shell::Screen::host().screenAs<shell::CalculatorPopup>(shell::screens::calculator);
    if (!calculator)
        return;
    shell::Pane& cell = *cellAt(row, amountColumn);
    // Dismissed, the keypad leaves what was typed in the cell until the list is filled again.
    if (calculator->edit(cell) != 1)
        return;
    const Amount amount = ParseAmount(cell.text);
    // The line keeps what it had; a new line is not made.
    if (!shell::isStorableEntry(amount)) {
        // Filling the rows again from the stored lines replaces the refused text in the cell.
        refill();
        return;
    }
    if (selected < int(lines_.Count())) {
        lines_.At(std::size_t(selected)).amount = amount;
        // The text is written anew from the parsed amount, so the cell looks as fillRecord would
        // show it.
        cell.text = FormatAmount(amount);
        cell.invalidate(shell::Update::Later);
        return;
    }
    scratch_ = Split{lines_.transactionKey(), 0, 0, amount};
    appendScratch();
}

void SplitListPane::appendScratch()
{
    // Lines are numbered from 1 and selected from 0: with three lines in the list, the new one
    // gets number 4 and becomes selection 3, even when the row tapped was further down.
    scratch_.line = std::uint32_t(lines_.Count()) + 1;
    lines_.Append(scratch_);
    selected = int(lines_.Count()) - 1;
    refill();
}

} // namespace qm::transactions
