// The chart panes drawn into a bitmap of the chart area's size and probed pixel by pixel: the pie
// with one slice and with two halves, its "No Data" cases and its clipping, and the bar chart's
// bars and zero line for a hand-computed series.

#include "graphs/GraphData.h"
#include "graphs/screens/BarChartPane.h"
#include "graphs/screens/PieChartPane.h"
#include "platform/gfx/Painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace qm;
using namespace qm::graphs;
using gfx::Color;
using gfx::Rect;

namespace {

constexpr Color white{255, 255, 255};
constexpr Color paleYellow{255, 255, 208};
constexpr Color black{0, 0, 0};
constexpr Color red{255, 0, 0};
constexpr Color green{0, 255, 0};
constexpr Color floorGrey{192, 192, 192};
constexpr Color outlineGrey{128, 128, 128};
constexpr Color lineBlue{0, 0, 255};

std::string describe(Color c)
{
    return "RGB(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The chart area of the pie view: the pie pane at (0, 16)-(232, 102), its pie area 8 pixels in
// from the sides and 4 from the top, on a white canvas.
class PieTest : public ::testing::Test {
protected:
    PieTest()
    {
        look.backgroundColor = paleYellow;
        pie.style = &look;
        pie.bounds = pie.frameRect = pie.textRect = paneRect;
        pie.setPieArea(area);
    }

    void draw()
    {
        gfx::Painter painter(canvas);
        pie.draw(painter, shell::PaneState::Normal);
    }
    Color at(int x, int y) const { return canvas.pixel(x, y); }
    // Where a point lies against the top ellipse: below 1 inside.
    static double radius(int x, int y)
    {
        const double dx = (x - cx) / double(rx);
        const double dy = (y - cy) / double(ry);
        return std::sqrt(dx * dx + dy * dy);
    }
    // The bottom edge of the top ellipse at x.
    static int lowerEdge(int x) { return cy + int(std::sqrt(1 - std::pow((x - cx) / double(rx), 2)) * ry); }

    static constexpr Rect paneRect{0, 16, 232, 102};
    static constexpr Rect area{8, 20, 224, 102};
    static constexpr int rx = 108, ry = 33, cx = 116, cy = 53;

    shell::PaneStyle look;
    PieChartPane pie;
    gfx::Bitmap canvas{232, 188, white};
};

} // namespace

TEST_F(PieTest, OneSliceIsAFullEllipseWithTheWholeRimInTheFirstColour)
{
    pie.setSlices({{120.5, red}});
    draw();
    EXPECT_TRUE(pie.text.empty());
    int inside = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            // The slice's outline runs from the centre to 3 o'clock.
            if (radius(x, y) >= 0.95 || (y == cy && x >= cx))
                continue;
            ++inside;
            ASSERT_EQ(at(x, y), red) << x << "," << y;
        }
    EXPECT_GT(inside, 10000);
    for (const int x : {cx - 90, cx - 40, cx, cx + 40, cx + 90})
        for (int y = lowerEdge(x) + 2; y < lowerEdge(x) + PieChartPane::depth - 1; ++y)
            EXPECT_EQ(at(x, y), red) << "rim at " << x << "," << y;
    EXPECT_EQ(at(cx, area.top - 2), paleYellow) << "above the pie";
    EXPECT_EQ(at(cx, cy + ry + PieChartPane::depth + 3), paleYellow) << "below the rim";
}

TEST_F(PieTest, TwoHalvesMeetOnTheLineThroughTheCentreAndTileThePieWithoutAGap)
{
    pie.setSlices({{50, red}, {50, green}});
    draw();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (radius(x, y) >= 0.95)
                continue;
            const Color expected = y < cy ? red : y > cy ? green : black;
            ASSERT_EQ(at(x, y), expected) << x << "," << y << " is " << describe(at(x, y));
        }
    // The upper half has no rim; the lower half has all of it.
    for (const int x : {cx - 90, cx, cx + 90})
        EXPECT_EQ(at(x, lowerEdge(x) + 4), green) << "rim at " << x;
}

TEST_F(PieTest, NoSlicesAZeroTotalOrNoRoomForAPieSayNoData)
{
    const struct {
        const char* what;
        std::vector<PieChartPane::Slice> slices;
        Rect area;
    } cases[] = {
        {"no slices", {}, area},
        {"a total of 0", {{0, red}, {0, green}}, area},
        {"no width", {{10, red}}, {8, 20, 8, 102}},
        {"no height below the rim", {{10, red}}, {8, 20, 224, 36}},
    };
    for (const auto& c : cases) {
        canvas = gfx::Bitmap(232, 188, white);
        pie.setSlices(c.slices);
        pie.setPieArea(c.area);
        draw();
        EXPECT_EQ(pie.text, u"No Data") << c.what;
        int coloured = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                coloured += at(x, y) == red || at(x, y) == green;
        EXPECT_EQ(coloured, 0) << c.what;
    }
}

TEST_F(PieTest, APieAreaLargerThanThePaneIsCutAtThePanesBounds)
{
    pie.setSlices({{1, red}, {3, green}});
    pie.setPieArea({-100, -100, 332, 400});
    draw();
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!paneRect.contains({x, y})) {
                ASSERT_EQ(at(x, y), white) << x << "," << y;
            }
}

namespace {

// The chart view's bar chart at (0, 16)-(232, 188) on its canvas, with the plot area of the chart
// view: value strip (5, 38)-(17, 171), 15 period slots, bar k from x = 17 + 14k.
class BarChartTest : public ::testing::Test {
protected:
    BarChartTest()
    {
        look.backgroundColor = paleYellow;
        chart.style = &look;
        chart.bounds = chart.frameRect = {0, 16, 232, 188};
        chart.setPlotArea({0, 16, 224, 188});
    }

    // A period series of the chart's slots whose buckets hold the amounts given (bucket 0 first).
    void series(std::initializer_list<std::initializer_list<double>> amounts)
    {
        data.resetGraph();
        auto next = amounts.begin();
        for (int k = 0; k < chart.periodSlots(); ++k) {
            TransactionFilter f;
            f.dateFrom = CalendarDate(k * 24);
            data.addCriterion(f);
            GraphBucket b;
            if (next != amounts.end())
                for (const double a : *next++)
                    b.add(a, 0);
            data.addBucket(b);
        }
    }
    void draw(GraphKind kind)
    {
        chart.computeSeries(kind);
        gfx::Painter painter(canvas);
        chart.draw(painter, shell::PaneState::Normal);
    }
    Color at(int x, int y) const { return canvas.pixel(x, y); }

    GraphData data;
    shell::PaneStyle look;
    BarChartPane chart{data, nullptr};
    gfx::Bitmap canvas{232, 188, white};
};

} // namespace

TEST_F(BarChartTest, BarsStandOnTheZeroLineAtTheirValuesHeights)
{
    // Net worth from nothing: 1000, then -2000, then 2000 from the third period on. The axis runs
    // from -2000 to 2000 in four steps of 33 pixels, so the zero line lies at 171 - 66 = 105 and
    // 1000 is 33 pixels.
    series({{}, {1000}, {-3000}, {4000}});
    draw(GraphKind::NetWorth);
    ASSERT_EQ(chart.periodSlots(), 15);
    EXPECT_EQ(chart.scale().step, 1000);
    EXPECT_EQ(chart.scale().stepCount, 4);
    EXPECT_EQ(chart.zeroY(), 105);
    EXPECT_EQ(chart.heightOf(1000), 72);
    EXPECT_EQ(chart.heightOf(-2000), 171);

    // Bar 1, green from 72 down to the zero line; bar 2, red from the zero line down to the floor.
    EXPECT_EQ(at(32, 80), green);
    EXPECT_EQ(at(33, 100), green);
    EXPECT_EQ(at(33, 66), paleYellow) << "nothing above bar 1's lid";
    EXPECT_EQ(at(47, 110), red);
    EXPECT_EQ(at(47, 165), red);
    // Bar 3 reaches 2000, the top of the axis.
    EXPECT_EQ(at(61, 41), green);

    // Between bars 5 and 6 the floor at the zero line: grey above its edge at 105, the chart's
    // background below it.
    EXPECT_EQ(at(100, 103), floorGrey);
    EXPECT_EQ(at(100, 105), outlineGrey);
    EXPECT_EQ(at(100, 107), paleYellow);
    // The value axis along the strip's right edge.
    EXPECT_EQ(at(17, 120), black);
}

TEST_F(BarChartTest, IncomeAndExpenseStandAboveAndBelowTheZeroLine)
{
    // Income 300 and expense 100 in period 1, expense alone in period 2, nothing after: the axis
    // from -200 to 300 in five steps of 26 pixels, zero two steps up at 171 - 52 = 119; income 300
    // reaches up to 40, expenses of 100 and 200 down to 145 and the floor.
    series({{}, {300, -100}, {-200}});
    draw(GraphKind::IncomeExpense);
    EXPECT_EQ(chart.zeroY(), 119);
    EXPECT_EQ(at(33, 45), green) << "income of period 1";
    EXPECT_EQ(at(33, 140), red) << "expense of period 1";
    EXPECT_EQ(at(33, 150), paleYellow) << "below the expense of period 1";
    EXPECT_EQ(at(47, 100), paleYellow) << "no income in period 2";
    EXPECT_EQ(at(47, 165), red) << "expense of period 2";
    // Every slot's cut face lies on the floor, red, even where nothing was spent.
    EXPECT_EQ(at(17 + 14 * 5 + 6, 117), red);
    EXPECT_EQ(at(17 + 14 * 5 + 6, 110), paleYellow) << "no bar in period 5";
}

TEST_F(BarChartTest, TheDriverReadsTheScaleTheLabelsAndTheDates)
{
    series({{}, {1000}, {-3000}, {4000}});
    chart.computeSeries(GraphKind::NetWorth);
    std::vector<ui::ScreenItem> items;
    chart.listItems(items);
    std::vector<std::u16string> texts;
    for (const ui::ScreenItem& i : items)
        texts.push_back(i.text);
    // The dates of periods 1, 4, 7 and 10 (period 13's would stick out of the date strip).
    const std::vector<std::u16string> expected{FormatShortDate(24), FormatShortDate(4 * 24), FormatShortDate(7 * 24),
                                               FormatShortDate(10 * 24), u"-2", u"-1", u"0", u"1", u"2",
                                               u"Value Scale = 1000"};
    EXPECT_EQ(texts, expected);
}

TEST_F(BarChartTest, TheLastSlotsHoldThirteenBarsAndTheTrendStaysAtTheLastValue)
{
    // 1000 in period 1 and nothing after: the net worth stays 1000 to the last drawn period. The
    // axis spans one unit, so its steps are tenths of it, and the caption names the step.
    series({{}, {1000}});
    draw(GraphKind::NetWorth);
    ASSERT_EQ(chart.periodSlots(), 15);
    const int top = chart.heightOf(1000);
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(at(chart.barLeft(k) + 1, top + 4), green) << "bar " << k;
    // The trend line runs through every bar's value, the last one included.
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(at(chart.barLeft(k) + 4, top), lineBlue) << "trend at bar " << k;
    // The 14th slot holds neither a bar nor a point of the line, down to the zero line.
    for (int y = top - 8; y <= chart.zeroY() + 2; ++y)
        for (int x = chart.barLeft(14); x <= chart.barLeft(14) + BarChartPane::slotWidth + 5; ++x) {
            ASSERT_NE(at(x, y), green) << x << "," << y;
            ASSERT_NE(at(x, y), lineBlue) << x << "," << y;
        }

    std::vector<ui::ScreenItem> items;
    chart.listItems(items);
    EXPECT_EQ(items.back().text, u"Value Scale = 100");
}
