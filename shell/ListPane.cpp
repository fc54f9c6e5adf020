/*
 * Shows a window of records, starting at top, in a grid of cells that are refilled rather than
 * moved when the list scrolls. layOut must come first, as it sets the counts that the row
 * arithmetic relies on; showRecords then sets selection, first record and scroll bar, and fillRows
 * has fillRecord supply each record's cells. Taps and scroll events reach the row listener, which
 * leads them to selectRow, activateSelection or scrolledTo. selected and top are record positions,
 * while rows count lines of the grid, header included.
 */
#include "shell/ListPane.h"

#include "shell/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qm::shell {

ListPane::ListPane() { setListener(&rowListener_); }

// ---- layout -----------------------------------------------------------------------------------

GridLayout fullScreenList(std::vector<int> columnWidths, int linesPerRecord)
{
    // The header of 14 and 16 rows of 12 make 206, which fills the 208 less a one-pixel frame at
    // top and bottom.
    return {.size = {232, 208},
            .rows = 17,
            .linesPerRecord = linesPerRecord,
            .headerRows = 1,
            .rowHeight = 12,
            .headerHeight = 14,
            .columnWidths = std::move(columnWidths)};
}

void ListPane::layOut(const GridLayout& grid)
{
    bounds = frameRect = gfx::Rect::fromSize(grid.origin.x, grid.origin.y, grid.size.width, grid.size.height);
    textRect = grid.cellArea.value_or(bounds.inflated(-1, -1));
    // The order matters: setGrid resets the footer and the list area, setRowHeight needs the
    // header and footer rows, and each row or column starts where the one before it ends.
    setGrid(grid.rows, int(grid.columnWidths.size()), grid.linesPerRecord);
    setHeaderAndFooter(grid.headerRows, grid.footerRows);
    setFixedColumns(0, 0);
    for (int r = 0; r < rows_; ++r) {
        const bool header = r < grid.headerRows;
        const bool footer = r >= rows_ - grid.footerRows;
        setRowHeight(r, header ? grid.headerHeight : footer ? grid.footerHeight : grid.rowHeight);
    }
    for (int c = 0; c < columns_; ++c)
        setColumnWidth(c, grid.columnWidths[std::size_t(c)]);
    finishLayout();
}

void ListPane::setGrid(int rows, int columns, int linesPerRecord)
{
    rows_ = std::max(rows, 0);
    columns_ = std::max(columns, 0);
    setCellCount(rows_ * columns_);
    listArea_ = textRect;
    firstFooterRow_ = rows_;
    firstFixedRightColumn_ = columns_;
    // At least 1, because the row arithmetic divides by it.
    linesPerRecord_ = std::max(linesPerRecord, 1);
}

Pane* ListPane::cellAt(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return nullptr;
    return cell(row * columns_ + column);
}

void ListPane::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rows_)
        return;
    int top = 0;
    for (int c = 0; c < columns_; ++c) {
        Pane& p = *cellAt(row, c);
        top = row == 0 ? textRect.top : cellAt(row - 1, c)->bounds.bottom;
        p.bounds.top = top;
        p.bounds.bottom = top + height;
    }
    if (row < headerRows_)
        listArea_.top = top + height;
    // Only the first footer row bounds the list area; later footer rows lie below it.
    if (row == firstFooterRow_)
        listArea_.bottom = top;
}

void ListPane::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= columns_)
        return;
    int left = 0;
    for (int r = 0; r < rows_; ++r) {
        Pane& p = *cellAt(r, column);
        left = column == 0 ? textRect.left : cellAt(r, column - 1)->bounds.right;
        p.bounds.left = left;
        p.bounds.right = left + width;
    }
    if (column < fixedLeftColumns_)
        listArea_.left = left + width;
    if (column == firstFixedRightColumn_)
        listArea_.right = left;
}

void ListPane::setHeaderAndFooter(int headerRows, int footerRows)
{
    headerRows_ = headerRows;
    firstFooterRow_ = rows_ - footerRows;
}

void ListPane::setFixedColumns(int left, int right)
{
    fixedLeftColumns_ = left;
    firstFixedRightColumn_ = columns_ - right;
}

void ListPane::finishLayout()
{
    for (int i = 0; i < cellCount(); ++i) {
        Pane& c = *cell(i);
        c.frameRect = c.bounds;
        c.textRect = {c.bounds.left + 2, c.bounds.top, c.bounds.right - 2, c.bounds.bottom};
    }
}

// ---- records ----------------------------------------------------------------------------------

void ListPane::fillRows()
{
    for (int r = headerRows_; r < firstFooterRow_; r += linesPerRecord_) {
        // The last record may be cut: with one header row, 17 rows and 3 lines a record, the start
        // at row 16 has min(3, 17 - 16) = 1 line left.
        const int lines = std::min(linesPerRecord_, firstFooterRow_ - r);
        auto forEachCell = [&](auto f) {
            for (int line = 0; line < lines; ++line)
                for (int c = 0; c < columns_; ++c)
                    f(*cellAt(r + line, c));
        };
        // Enabled again first, since an earlier fill may have disabled the cells for lack of a
        // record.
        forEachCell([](Pane& c) { c.enabled = true; });
        if (!fillRecord(top + (r - headerRows_) / linesPerRecord_, r)) {
            forEachCell([](Pane& c) {
                c.enabled = false;
                c.text.clear();
            });
        }
        for (int line = 0; line < lines; ++line)
            styleRow(r + line);
    }
}

bool ListPane::isRowSelected(int row) const
{
    return isRecordRow(row) && (row - headerRows_) / linesPerRecord_ + top == selected;
}

void ListPane::invalidateRow(int row)
{
    if (!isRecordRow(row))
        return;
    for (int c = 0; c < columns_; ++c)
        cellAt(row, c)->invalidate(Update::Later);
}

int ListPane::recordStart(int row) const
{
    if (!isRecordRow(row))
        return row;
    // Whole division drops the line within the record: with one header row and 2 lines a record,
    // row 4 gives 1 + 3 / 2 * 2 = 3.
    return headerRows_ + (row - headerRows_) / linesPerRecord_ * linesPerRecord_;
}

// Expects a record's first row, as recordStart gives it; blank rows are refused because their
// cells are disabled.
void ListPane::selectRow(int row)
{
    const Pane* first = cellAt(row, 0);
    if (!isRecordRow(row) || !first || !first->enabled)
        return;
    // Can lie outside the rows shown when the selection is scrolled away or -1; the loop below
    // then skips it.
    const int old = headerRows_ + (selected - top) * linesPerRecord_;
    if (old == row)
        return;
    selected = top + (row - headerRows_) / linesPerRecord_;
    for (const int start : {old, row}) {
        if (!isRecordRow(start))
            continue;
        for (int line = 0; line < linesPerRecord_ && start + line < firstFooterRow_; ++line) {
            styleRow(start + line);
            invalidateRow(start + line);
        }
    }
    selectionChanged();
}

void ListPane::selectionChanged() {}

bool ListPane::activateSelection(gfx::Point) { return true; }

// ---- the scroll bar ---------------------------------------------------------------------------

gfx::Rect ListPane::selectedRowInHost() const
{
    if (selected < 0 || firstFooterRow_ <= headerRows_ || columns_ == 0)
        return {};
    // A selection scrolled out of view is taken as the nearest record row, so the rectangle stays
    // inside the list.
    const int row = std::clamp(headerRows_ + (selected - top) * linesPerRecord_, headerRows_, firstFooterRow_ - 1);
    gfx::Rect united = cellAt(row, 0)->rectInHost();
    for (int c = 1; c < columns_; ++c)
        united = united.united(cellAt(row, c)->rectInHost());
    return united;
}

void ListPane::revealSelection()
{
    const int shown = visibleRecords();
    if (selected < 0 || shown <= 0 || (selected >= top && selected < top + shown))
        return;
    // Scrolls no further than needed: with 16 records shown, a selection of 20 below the page
    // makes top 20 - 16 + 1 = 5, which puts it in the last place.
    scrolledTo(selected < top ? selected : selected - shown + 1);
    if (ui::ScrollBar* bar = rowListener_.verticalScrollBar(); bar && bar->isVisible())
        bar->setPosition(top, ui::Redraw::Yes);
}

void ListPane::setUpScrollBar(int recordCount)
{
    ui::ScrollBar* bar = rowListener_.verticalScrollBar();
    if (!bar || !canvas())
        return;
    bar->setParent(*canvas());
    const int shown = visibleRecords();
    if (recordCount < shown) {
        bar->hide();
        return;
    }
    bar->setRect(gfx::Rect::fromSize(bounds.right - scrollBarWidth, bounds.top, scrollBarWidth, bounds.height()));
    bar->show();
    bar->setRange(0, recordCount - shown + 1, ui::Redraw::No);
    bar->setPage(1, ui::Redraw::No);
    bar->setPosition(top, ui::Redraw::Yes);
}

void ListPane::showRecords(int position, int recordCount, Repaint repaint)
{
    selected = position;
    // A position within the first page gives 0 or less, cut to 0; with 7 records shown, position 9
    // gives 3.
    top = position < 0 ? 0 : std::max(0, position - visibleRecords() + 1);
    setUpScrollBar(recordCount);
    fillRows();
    if (repaint == Repaint::Yes)
        invalidate(Update::Later);
}

int ListPane::rowsHeight(int first, int count) const
{
    int height = 0;
    for (int r = first; r < first + count; ++r)
        if (const Pane* c = cellAt(r, 0))
            height += c->bounds.height();
    return height;
}

void ListPane::scrolledTo(int position)
{
    const int old = top;
    top = position;
    fillRows();
    const int d = position - old;
    const int recordRows = firstFooterRow_ - headerRows_;
    // A jump past all the record rows leaves no pixels to reuse, so the whole list is repainted.
    if (linesPerRecord_ * std::abs(d) > recordRows) {
        invalidate(Update::Now);
        return;
    }
    Canvas* c = canvas();
    if (d == 0 || !c)
        return;
    const int movedRows = std::abs(d) * linesPerRecord_;
    // Moving on shifts the pixels up by the height of the rows that leave at the top, moving back
    // shifts them down by that of the rows at the bottom: two rows of 12 give -24 or 24.
    const int dy = d > 0 ? -rowsHeight(headerRows_, movedRows) : rowsHeight(firstFooterRow_ - movedRows, movedRows);
    gfx::Rect area = listArea_;
    // The scroll bar lies beside the cells; its pixels stay where they are.
    if (const ui::ScrollBar* bar = rowListener_.verticalScrollBar(); bar && bar->parent() == c && bar->isVisible())
        area.right = std::min(area.right, bar->rect().left);
    c->scroll(area, 0, dy);
    c->update();
}

// ---- the list's listener ----------------------------------------------------------------------

int ListPane::rowAt(gfx::Point p) const
{
    for (int i = 0; i < cellCount(); ++i) {
        const Pane& c = *cell(i);
        // Disabled cells are passed over, so a tap on a blank record or on the 2-pixel margins
        // beside the text hits no row.
        if (c.enabled && c.textRect.contains(p))
            return i / columns_;
    }
    return -1;
}

bool ListPane::RowListener::penDown(gfx::Point p, Pane&)
{
    ListPane& list = list_;
    const int row = list.rowAt(p);
    if (row < 0)
        return false;
    const int start = list.recordStart(row);
    // A record already selected is armed at once; a newly selected one is armed only with
    // singleTapActivates, and only if selectRow accepted it.
    if (list.isRowSelected(start)) {
        list.armed_ = true;
    } else {
        list.selectRow(start);
        list.armed_ = list.singleTapActivates && list.isRowSelected(start);
    }
    return true;
}

bool ListPane::RowListener::penUp(gfx::Point p, Pane&)
{
    ListPane& list = list_;
    const int row = list.rowAt(p);
    const bool armed = list.armed_;
    // Disarmed before the checks, so that a release outside the rows does not leave it armed for a
    // later one.
    list.armed_ = false;
    if (row < 0)
        return false;
    // Releasing on another record than the selected one activates nothing; otherwise the call goes
    // through the list's listener, by default this one.
    if (armed && list.isRowSelected(list.recordStart(row)))
        if (PaneListener* listener = list.listener())
            listener->activate(p, list);
    return true;
}

bool ListPane::RowListener::activate(gfx::Point p, Pane&) { return list_.activateSelection(p); }

void ListPane::RowListener::scrolled(Pane&, ui::ScrollOrientation orientation)
{
    if (orientation == ui::ScrollOrientation::Vertical)
        if (const ui::ScrollBar* bar = verticalScrollBar())
            list_.scrolledTo(bar->position());
}

} // namespace qm::shell
