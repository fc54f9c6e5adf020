// The list pane as the user meets it: taps that select, arm and activate rows (or fall through an
// empty row), the header that takes the pen but does nothing, the scroll bar set up for the number
// of records, scrolling that moves the rows by whole row heights and repaints only what scrolls in,
// records of two lines that select and scroll together, and the grid laid out from one value.

#include "ShellTesting.h"

#include "shell/ListPane.h"

#include <algorithm>

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;
using gfx::Color;
using gfx::Point;
using gfx::Rect;

namespace {

// Checks a list pane through a small subclass that fills its rows with numbered records and writes
// down what the pane asks of it. Taps and scroll bar presses go through the driver; the pane
// answers by changing selected and top, and by calling back to fill, style, activate or draw,
// which leaves traces in activated and painted. The tests compare these with pixels on screen and
// with the log of a pane lying behind the list. Rows count the header as 0, so record n stands in
// row n + 1 of an unscrolled list of single lines.
constexpr Color white{255, 255, 255};
constexpr Color selectedColour{200, 0, 0};
constexpr int rowHeight = 20;

// A register-like list: a header row "Name | Amount", recordRows rows of records, a footer row;
// a record shows "Record n" and its amount (and "Memo n" on its second line when it has two).
class RecordList : public ListPane {
public:
    RecordList(int recordRows, int lines)
    {
        plain.font = selectedLook.font = UiContext::current().font(1);
        plain.backgroundColor = white;
        selectedLook.backgroundColor = selectedColour;
        selectedLook.textColor = white;
        // Seven record rows give 9 rows and a height of 180.
        const int rows = 1 + recordRows + 1;
        bounds = {0, 0, 240, rows * rowHeight};
        // Leaves the 12 pixels of the scroll bar free: 228 remain, the sum of the column widths
        // 150 and 78.
        textRect = {0, 0, 240 - scrollBarWidth, rows * rowHeight};
        setGrid(rows, 2, lines);
        setHeaderAndFooter(1, 1);
        for (int r = 0; r < rows; ++r)
            setRowHeight(r, rowHeight);
        setColumnWidth(0, 150);
        setColumnWidth(1, 78);
        finishLayout();
        cellAt(0, 0)->text = u"Name";
        cellAt(0, 1)->text = u"Amount";
        cellAt(rows - 1, 0)->text = u"Total";
        for (int c = 0; c < 2; ++c) {
            cellAt(0, c)->style = &plain;
            cellAt(rows - 1, c)->style = &plain;
        }
        listListener().setVerticalScrollBar(UiContext::current().hostOf().scrollBarA());
    }

    void reload(Repaint repaint) override
    {
        setUpScrollBar(recordCount);
        fillRows();
        if (repaint == Repaint::Yes)
            invalidate(Update::Later);
    }

    void draw(gfx::Painter& painter, PaneState state) override
    {
        // Noted before drawing, so a test can tell how often and where the list was painted.
        painted.push_back(painter.clipRect());
        ListPane::draw(painter, state);
    }

    int recordCount = 0;
    std::vector<int> activated;
    std::vector<Rect> painted;

protected:
    bool fillRecord(int record, int row) override
    {
        // False for a record past the end leaves the row empty: it is disabled and lets a tap
        // through to the pane behind.
        if (record < 0 || record >= recordCount)
            return false;
        cellAt(row, 0)->text = u"Record " + number(record);
        cellAt(row, 1)->text = number(record * 10) + u".00";
        // The second line uses the next row; record 1 fills rows 3 and 4 when nothing is scrolled.
        if (linesPerRecord() == 2) {
            cellAt(row + 1, 0)->text = u"Memo " + number(record);
            cellAt(row + 1, 1)->text.clear();
        }
        return true;
    }
    void styleRow(int row) override
    {
        // isRowSelected() answers for the second line of a record too, so both rows take the look.
        for (int c = 0; c < columns(); ++c)
            cellAt(row, c)->style = isRowSelected(row) ? &selectedLook : &plain;
    }
    bool activateSelection(Point) override
    {
        activated.push_back(selected);
        return true;
    }

private:
    static std::u16string number(int n)
    {
        const std::string s = std::to_string(n);
        return {s.begin(), s.end()};
    }
    // The cells point to these two styles, so they live in the list itself.
    PaneStyle plain;
    PaneStyle selectedLook;
};

class ListPaneTest : public ShellTest {
protected:
    void SetUp() override { startShell(); }

    RecordList& makeList(int records, int recordRows = 7, int lines = 1)
    {
        // The canvas must let go of the previous list before the assignment below destroys it. A
        // reference from an earlier call is no longer good after that.
        screenHost().canvas(0)->removeAllPanes();
        list = std::make_unique<RecordList>(recordRows, lines);
        list->recordCount = records;
        behind.bounds = {0, 0, 240, 268};
        behind.setListener(&behindListener);
        // The list comes first and is offered the pen before the pane behind, which covers the
        // whole canvas and logs what the list leaves.
        showCanvas(0, {0, 0, 240, 268}, {list.get(), &behind});
        list->reload(Repaint::Yes);
        return *list;
    }

    // The device point in the middle of the name cell of list row r.
    static Point row(int r) { return onDevice({75, r * rowHeight + rowHeight / 2}); }
    qm::testing::Outcome tapRow(int r)
    {
        if (qm::testing::Outcome o = driver.wait(1000); !o.ok())
            return o;
        return driver.tap(row(r));
    }
    // Looks at the fill near the row's left edge, not at the list's selected, so an old look left
    // on screen is caught.
    bool rowLooksSelected(int r) { return driver.pixel(onDevice({3, r * rowHeight + 2})) == selectedColour; }
    std::vector<int> selectedRows(int rows)
    {
        std::vector<int> result;
        for (int r = 0; r < rows; ++r)
            if (rowLooksSelected(r))
                result.push_back(r);
        return result;
    }
    ui::ScrollBar& bar() { return *screenHost().scrollBarA(); }
    static std::u16string recordText(int n)
    {
        const std::string s = "Record " + std::to_string(n);
        return {s.begin(), s.end()};
    }

    std::unique_ptr<RecordList> list;
    std::vector<std::string> log;
    NotingListener behindListener{"behind", log};
    Pane behind;
};

TEST_F(ListPaneTest, AFirstTapSelectsASecondActivatesAndATapEndingElsewhereDoesNot)
{
    RecordList& l = makeList(3);
    ASSERT_OK(tapRow(2));
    EXPECT_EQ(l.selected, 1);
    EXPECT_EQ(selectedRows(9), std::vector<int>{2});
    EXPECT_TRUE(l.activated.empty());

    ASSERT_OK(tapRow(2));
    EXPECT_EQ(l.activated, std::vector<int>{1}) << "a tap on the selected row";

    ASSERT_OK(driver.wait(1000));
    ASSERT_OK(driver.down(row(2)));
    ASSERT_OK(driver.up(row(5)));
    EXPECT_EQ(l.activated, std::vector<int>{1}) << "lifted over an empty row";

    ASSERT_OK(driver.wait(1000));
    ASSERT_OK(driver.down(row(2)));
    ASSERT_OK(driver.up(row(3)));
    EXPECT_EQ(l.activated, std::vector<int>{1}) << "lifted over another record";
    EXPECT_EQ(l.selected, 1);

    ASSERT_OK(tapRow(1));
    EXPECT_EQ(l.selected, 0);
    EXPECT_EQ(selectedRows(9), std::vector<int>{1}) << "the old row lost its look";
    EXPECT_TRUE(log.empty()) << "the list took every tap";
}

TEST_F(ListPaneTest, SingleTapListsSelectAndActivateAtOnce)
{
    RecordList& l = makeList(3);
    l.singleTapActivates = true;
    ASSERT_OK(tapRow(3));
    EXPECT_EQ(l.selected, 2);
    EXPECT_EQ(l.activated, std::vector<int>{2});
    ASSERT_OK(tapRow(3));
    EXPECT_EQ(l.activated, (std::vector<int>{2, 2}));
}

TEST_F(ListPaneTest, AnEmptyRowPassesTheTapOnAndTheHeaderTakesItWithoutEffect)
{
    RecordList& l = makeList(3);
    ASSERT_OK(tapRow(5));
    EXPECT_EQ(log, (std::vector<std::string>{"behind down", "behind up"})) << "an empty row is not the list's";
    EXPECT_EQ(l.selected, -1);

    log.clear();
    ASSERT_OK(tapRow(0));
    ASSERT_OK(tapRow(0));
    // With single taps set, a header or footer tap could activate at once; row 8 is the footer.
    l.singleTapActivates = true;
    ASSERT_OK(tapRow(8));
    ASSERT_OK(tapRow(0));
    EXPECT_TRUE(log.empty()) << "header and footer take the pen";
    EXPECT_EQ(l.selected, -1);
    EXPECT_TRUE(l.activated.empty()) << "and activate nothing, even with no selection";
    EXPECT_TRUE(selectedRows(9).empty());
}

TEST_F(ListPaneTest, TheScrollBarFitsTheRecordsAndLeavesOneEmptyRowAtTheEnd)
{
    makeList(6);
    EXPECT_FALSE(bar().isVisible()) << "6 records in 7 rows";

    // Seven records fill the page exactly, yet the bar appears with maximum 7 - 7 + 1 = 1, the
    // step that brings the empty row into view.
    makeList(7);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().maximum(), 1);

    RecordList& l = makeList(10);
    ASSERT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().parent(), screenHost().canvas(0));
    EXPECT_EQ(bar().rect(), (Rect{228, 0, 240, 9 * rowHeight}));
    EXPECT_EQ(bar().minimum(), 0);
    EXPECT_EQ(bar().maximum(), 4);
    EXPECT_EQ(bar().page(), 1);

    const Point down = onDevice({234, 9 * rowHeight - 2});
    // One tap more than the maximum of 4, to show that the list stops there.
    for (int i = 0; i < 5; ++i) {
        ASSERT_OK(driver.wait(1000));
        ASSERT_OK(driver.tap(down));
    }
    EXPECT_EQ(l.top, 4);
    EXPECT_OK(driver.expectText(u"Record 4"));
    EXPECT_OK(driver.expectText(u"Record 9"));
    EXPECT_OK(driver.expectNoText(u"Record 3"));
    EXPECT_FALSE(l.cellAt(7, 0)->enabled) << "one empty row at the bottom";
    EXPECT_EQ(driver.findItem(u"Record 9", qm::testing::Driver::Which::Any)->rect.top, 26 + 6 * rowHeight);
}

TEST_F(ListPaneTest, ScrollingOneLineMovesTheRowsOneRowAndPaintsOnlyTheRowScrollingIn)
{
    RecordList& l = makeList(10);
    ASSERT_OK(tapRow(3));
    ASSERT_EQ(l.selected, 2);
    // The pixel itself is not used: the read lets painting that is still pending happen now,
    // before the notes are cleared.
    driver.pixel({0, 0});
    const Point down = onDevice({234, 9 * rowHeight - 2});
    const Point up = onDevice({234, 1});
    // Going down bares the last record row, y 140 to 160; going up, the first, y 20 to 40. The
    // width of 228 leaves out the scroll bar, and header and footer stay put.
    const struct {
        Point arrow;
        int top;
        Rect painted;
    } steps[] = {
        {down, 1, {0, 7 * rowHeight, 228, 8 * rowHeight}},
        {down, 2, {0, 7 * rowHeight, 228, 8 * rowHeight}},
        {up, 1, {0, 1 * rowHeight, 228, 2 * rowHeight}},
    };
    for (const auto& step : steps) {
        ASSERT_OK(driver.wait(1000));
        l.painted.clear();
        // The arrow acts as it is pressed, so the checks come before the lift.
        ASSERT_OK(driver.down(step.arrow));
        ASSERT_EQ(l.top, step.top);
        ASSERT_FALSE(l.painted.empty());
        EXPECT_EQ(l.painted.front(), step.painted) << "to top " << step.top;
        EXPECT_EQ(l.painted.size(), 1u);
        ASSERT_OK(driver.up(step.arrow));

        // What the scroll left on screen is what painting the list anew shows.
        const gfx::Bitmap scrolled = driver.screen().bitmap();
        l.invalidate(Update::Later);
        driver.pixel({0, 0});
        EXPECT_TRUE(scrolled == driver.screen().bitmap()) << "to top " << step.top;
        // Record 2 stands in row 1 + 2 - top: row 2 at top 1, row 1 at top 2.
        EXPECT_EQ(selectedRows(9), std::vector<int>{1 + 2 - step.top}) << "the selection stays with record 2";
    }
}

TEST_F(ListPaneTest, DraggingTheThumbMoreThanAPagePaintsTheWholeList)
{
    RecordList& l = makeList(20);
    ASSERT_EQ(bar().maximum(), 14);
    driver.pixel({0, 0});
    l.painted.clear();
    // Takes hold of the thumb just below the upper arrow, where it is at position 0.
    ASSERT_OK(driver.down(onDevice({234, 15})));
    ASSERT_OK(driver.move(onDevice({234, 150})));
    // Past 7, none of the seven records shown before is still in view, so there is nothing to move
    // and the whole list is painted.
    EXPECT_GT(l.top, 7);
    ASSERT_FALSE(l.painted.empty());
    EXPECT_EQ(l.painted.front(), l.bounds);
    ASSERT_OK(driver.up(onDevice({234, 150})));
    EXPECT_EQ(l.top, bar().position());
    EXPECT_OK(driver.expectText(recordText(l.top)));
    EXPECT_OK(driver.expectNoText(recordText(l.top - 1)));
}

TEST_F(ListPaneTest, ARecordOfTwoLinesIsSelectedAndScrolledAsOne)
{
    // 8 rows less header and footer are 6, room for three records of two lines.
    RecordList& l = makeList(5, 6, 2);
    ASSERT_EQ(l.visibleRecords(), 3);
    ASSERT_OK(tapRow(4)); // the memo line of record 1
    EXPECT_EQ(l.selected, 1);
    EXPECT_EQ(selectedRows(8), (std::vector<int>{3, 4}));
    ASSERT_OK(tapRow(3));
    EXPECT_EQ(l.activated, std::vector<int>{1}) << "a tap on its first line activates the selected record";

    // 5 - 3 + 1: counted in records, not in rows.
    EXPECT_EQ(bar().maximum(), 3);
    ASSERT_OK(driver.wait(1000));
    l.painted.clear();
    ASSERT_OK(driver.tap(onDevice({234, 8 * rowHeight - 2})));
    EXPECT_EQ(l.top, 1);
    ASSERT_FALSE(l.painted.empty());
    // At top 1 the third place holds record 3, in rows 5 and 6, y 100 to 140.
    EXPECT_EQ(l.painted.front(), (Rect{0, 5 * rowHeight, 228, 7 * rowHeight})) << "two rows scroll in";
    EXPECT_EQ(selectedRows(8), (std::vector<int>{1, 2}));
    EXPECT_OK(driver.expectText(u"Memo 3"));
}

// A list laid out in one call from a grid value.
class GridList : public ListPane {
public:
    // This list holds no records: the test looks at the layout alone, so the callbacks do nothing.
    void reload(Repaint) override {}

protected:
    bool fillRecord(int, int) override { return false; }
    void styleRow(int) override {}
};

TEST_F(ListPaneTest, AGridLayoutGivesTheHeaderAndFooterRowsTheirOwnHeightsAndFillsItsCellArea)
{
    GridList list;
    list.layOut({.size = {232, 100}, .rows = 6, .linesPerRecord = 2, .headerRows = 1, .footerRows = 1, .rowHeight = 12,
                 .headerHeight = 14, .footerHeight = 16, .columnWidths = {100, 50}});
    EXPECT_EQ(list.bounds, (Rect{0, 0, 232, 100}));
    EXPECT_EQ(list.frameRect, list.bounds);
    EXPECT_EQ(list.textRect, (Rect{1, 1, 231, 99})) << "the bounds less a pixel unless the cell area is given";
    EXPECT_EQ(list.columns(), 2);
    EXPECT_EQ(list.visibleRecords(), 2);
    // The inner top is 1; the header's 14 leads to 15, four rows of 12 lead on to 63, and there
    // the footer starts.
    const int tops[] = {1, 15, 27, 39, 51, 63};
    const int heights[] = {14, 12, 12, 12, 12, 16};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(list.cellAt(r, 1)->bounds, Rect::fromSize(101, tops[r], 50, heights[r])) << "row " << r;
        EXPECT_EQ(list.cellAt(r, 0)->textRect, Rect::fromSize(3, tops[r], 96, heights[r])) << "row " << r;
    }
    EXPECT_EQ(list.listArea(), (Rect{1, 15, 231, 63})) << "between the header and the footer";

    // A second call replaces the first layout. The cell area ends at 171, which leaves 12 pixels
    // for a bar and one for the border out of 184; row 2 starts at 1 + 2 * 14 = 29.
    list.layOut({.size = {184, 100}, .cellArea = Rect{1, 1, 171, 99}, .rows = 3, .rowHeight = 14, .columnWidths = {100}});
    EXPECT_EQ(list.textRect, (Rect{1, 1, 171, 99}));
    EXPECT_EQ(list.cellAt(2, 0)->bounds, Rect::fromSize(1, 29, 100, 14)) << "every row of the one height, no header";

    // The widths add up to 218, which with a 12-pixel bar and two border pixels is 232. The height
    // is 14 + 16 * 12 + 2 = 208.
    const GridLayout full = fullScreenList({44, 90, 20, 64}, 2);
    EXPECT_EQ(full.size, (gfx::Size{232, 208}));
    EXPECT_EQ(full.rows, 17);
    EXPECT_EQ(full.headerRows, 1);
    EXPECT_EQ(full.headerHeight, 14);
    EXPECT_EQ(full.rowHeight, 12);
    EXPECT_EQ(full.footerHeight, 12);
    EXPECT_EQ(full.linesPerRecord, 2);
}

} // namespace
