#pragma once
// The program's list and table: a grid of cells with header rows at the top and footer rows at
// the bottom that stay put, and record rows between them that show a window onto a longer
// sequence of records, scrolled with one of the host's vertical scroll bars. A record may take
// several rows (lines). Subclasses say what each record's cells show (fillRecord) and how
// selected and unselected rows look (styleRow); the base lays the grid out, hit-tests, selects,
// scrolls and repaints.
//
// Rows and records: the cell of row r, column c is cell r * columns + c. Record rows are
// headerRows() .. firstFooterRow() - 1; record row r shows record top + (r - headerRows()) /
// linesPerRecord(). The selection is a record index, so it stays with its record while the list
// scrolls.
//
// Pen: a pen-down on an enabled cell of a record selects the record, or, when it is selected
// already, arms it; a pen-up on the same selected record then activates it (the listener's
// activate). With singleTapActivates (the drop-down lists) one tap selects and activates. Header
// and footer cells take the pen but change nothing.
//
// Building a list (in the screen's build): layOut(grid) with a GridLayout, then the header
// cells' texts and styles:
//   list.layOut({.size = {232, 86}, .rows = 7, .headerRows = 1, .columnWidths = {44, 100, 74}});
// layOut takes the steps a list could also take one by one: the bounds and the text rectangle;
// setGrid(rows, columns, lines); setHeaderAndFooter(h, f); setFixedColumns(l, r); setRowHeight
// for every row; setColumnWidth for every column; finishLayout(). The text rectangle must be set
// before setGrid: the grid is laid out from its top left, and it is the list area until the
// header, footer and fixed columns narrow it. Keep the rightmost 12 pixels of the bounds free of
// cells: the scroll bar lies there.

#include "platform/ui/ScrollBar.h"
#include "shell/CompositePane.h"
#include "shell/PaneListener.h"

#include <optional>
#include <vector>

namespace qm::shell {

enum class Repaint { No, Yes };

// The grid of a list: its size (bounds and frame from origin, (0, 0) unless given: a list that
// shares its canvas lies elsewhere on it), the area its cells fill (the bounds less a pixel on
// every side unless given), rows of a height each (header rows at the top and footer rows at the
// bottom of their own), records of linesPerRecord rows, and a column a width.
struct GridLayout {
    gfx::Size size{};
    gfx::Point origin{};
    std::optional<gfx::Rect> cellArea{};
    int rows = 0;
    int linesPerRecord = 1;
    int headerRows = 0;
    int footerRows = 0;
    int rowHeight = 12;
    int headerHeight = rowHeight;
    int footerHeight = rowHeight;
    std::vector<int> columnWidths{};
};

// The list that fills a full screen below its title bar: 232 x 208, a header row of 14 pixels
// over 16 rows of 12 (the account summary, the category list, the register and its views).
GridLayout fullScreenList(std::vector<int> columnWidths, int linesPerRecord = 1);

class ListPane : public CompositePane {
public:
    static constexpr int scrollBarWidth = 12;

    ListPane();

    // The list's own handling of the pen and the scroll bar. It is the pane's listener unless a
    // screen takes the events itself and passes them on to it. Its vertical scroll bar is the
    // one of the host's two that the subclass uses.
    PaneListener& listListener() { return rowListener_; }

    // Subclass: select the current value, set up the scroll bar (setUpScrollBar), fill the rows
    // and, with Repaint::Yes, invalidate the pane.
    virtual void reload(Repaint repaint) = 0;

    // ---- layout -------------------------------------------------------------------------------
    void layOut(const GridLayout& grid);
    void setGrid(int rows, int columns, int linesPerRecord);
    void setRowHeight(int row, int height);
    void setColumnWidth(int column, int width);
    void setHeaderAndFooter(int headerRows, int footerRows);
    void setFixedColumns(int left, int right);
    // Every cell's frame becomes its bounds, and its text rectangle the bounds less 2 pixels on
    // the left and on the right.
    void finishLayout();

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int linesPerRecord() const { return linesPerRecord_; }
    int headerRows() const { return headerRows_; }
    int firstFooterRow() const { return firstFooterRow_; }
    // Between the header and footer rows and between the fixed columns; what scrolls.
    gfx::Rect listArea() const { return listArea_; }
    // The number of records the list area shows.
    int visibleRecords() const { return (firstFooterRow_ - headerRows_) / linesPerRecord_; }
    bool isRecordRow(int row) const { return row >= headerRows_ && row < firstFooterRow_; }
    Pane* cellAt(int row, int column) const;

    // ---- records --------------------------------------------------------------------------
    // Refills every record row from record top on: the cells of a record that exists are
    // enabled and filled by fillRecord; those of a row without a record are disabled and
    // emptied. Every row is then styled.
    void fillRows();
    bool isRowSelected(int row) const;
    // Invalidates the cells of a record row (drawn with the next repaint).
    void invalidateRow(int row);
    // Selects the record shown from record row row (its first line), restyling and
    // invalidating the old and the new record's rows. A row that is not a record row, or whose
    // first cell is disabled (no record), is ignored.
    void selectRow(int row);
    // Puts the scroll bar on the canvas along the right edge of the bounds for recordCount
    // records, or hides it when they all fit. Its range leaves one empty row after the last
    // record.
    void setUpScrollBar(int recordCount);
    // Scrolls the selected record into view when it lies above or below the rows on show, so
    // that what belongs to it (a popup) can be placed at its row.
    void revealSelection();
    // The rectangle of the selected record's first row in host-window coordinates, kept within
    // the rows on show when the record lies scrolled out of view; empty when nothing is selected.
    gfx::Rect selectedRowInHost() const;

    bool singleTapActivates = false;
    int top = 0;       // the first record shown; the scroll bar's position
    int selected = -1; // the selected record; -1 none

protected:
    // How lists reload around a selection: selects record `position` (none when it is -1, with
    // top 0) and scrolls it into view as the bottom row when it lies below the first page, sets up
    // the scroll bar for recordCount records, fills the rows and, with Repaint::Yes, invalidates
    // the pane.
    void showRecords(int position, int recordCount, Repaint repaint);
    // Sets the texts (and anything else) of record's cells, whose first row is row; false when
    // there is no such record.
    virtual bool fillRecord(int record, int row) = 0;
    // Gives the cells of row the selected or unselected look (isRowSelected).
    virtual void styleRow(int row) = 0;
    virtual void selectionChanged();
    // A tap on the selected record, or a double tap: what the list does with its selection.
    virtual bool activateSelection(gfx::Point p);

private:
    class RowListener : public PaneListener {
    public:
        explicit RowListener(ListPane& list)
            : list_(list)
        {
        }
        bool penDown(gfx::Point p, Pane& pane) override;
        bool penUp(gfx::Point p, Pane& pane) override;
        bool activate(gfx::Point p, Pane& pane) override;
        void scrolled(Pane& pane, ui::ScrollOrientation orientation) override;

    private:
        ListPane& list_;
    };

    // The row of the first enabled cell whose text rectangle holds p; -1 when none.
    int rowAt(gfx::Point p) const;
    // The first row of the record that row shows; a row that is no record row stands for itself.
    int recordStart(int row) const;
    void scrolledTo(int position);
    // The height of record rows [first, first + count).
    int rowsHeight(int first, int count) const;

    RowListener rowListener_{*this};
    bool armed_ = false;
    gfx::Rect listArea_;
    int fixedLeftColumns_ = 0;
    int firstFixedRightColumn_ = 0;
    int headerRows_ = 0;
    int firstFooterRow_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    int linesPerRecord_ = 1;
};

} // namespace qm::shell
