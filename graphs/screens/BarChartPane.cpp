// Drawing order: axis and base line, the floor at the bottom, the back wall's edge, the ticks
// under the bars, the caption, the labels, the grid on the wall, the bars (those below zero
// first, then the floor at the zero line that hides their tops, then those above it), the trend
// line, and the dates.

#include "graphs/screens/BarChartPane.h"

#include "graphs/ChartKinds.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/Look.h"
#include "store/ValueTypes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qm::graphs {

namespace {

constexpr int W = BarChartPane::slotWidth;
constexpr int wallDepth = 5;

constexpr gfx::Color black{0, 0, 0};
constexpr gfx::Color floorGrey{192, 192, 192};
constexpr gfx::Color negativeRed{255, 0, 0};
constexpr gfx::Color positiveGreen{0, 255, 0};
constexpr gfx::Color lineBlue{0, 0, 255};
constexpr gfx::Color wallGrey{192, 192, 192};
constexpr gfx::Color outlineGrey{128, 128, 128};

std::u16string number(long long n) { return sys::widen(std::to_string(n)); }

} // namespace

// Keeps references only: the data and the font must outlive the pane.
BarChartPane::BarChartPane(GraphData& data, const gfx::Font* font)
    : data_(data)
    , font_(font)
{
}

// With the area (0, 16)-(224, 188), the plot box is (5, 33)-(219, 183) and the value strip (5,
// 38)-(17, 171). The box is 214 wide, which gives 214 / 14 = 15 slots. An area too narrow for one
// slot gives 0, and negative widths are held at 0 too.
void BarChartPane::setPlotArea(const gfx::Rect& r)
{
    caption_ = {r.left, r.top, r.right, r.top + 12};
    plot_ = {r.left + 5, r.top + 17, r.right - 5, r.bottom - 5};
    dates_ = {plot_.left + 12, plot_.bottom - 12, plot_.right - 5, plot_.bottom};
    valueStrip_ = {plot_.left, plot_.top + 5, plot_.left + 12, plot_.bottom - 12};
    slots_ = std::max(0, plot_.width() / (2 * W));
}

// Needs the plot area set and the buckets built first: the pixels per step come from the strip's
// height, and the zero line is measured up from its bottom. Drawing later reads the kind, scale
// and zero line kept here.
void BarChartPane::computeSeries(GraphKind kind)
{
    kind_ = kind;
    const SeriesExtremes extremes = computeSeriesValues(data_.buckets(), kind);
    scale_ = axisScale(extremes.lowest, extremes.highest);
    pixels_ = axisPixels(scale_, valueStrip_.height());
    zeroY_ = valueStrip_.bottom - pixels_.zeroOffset;
}

int BarChartPane::heightOf(double value) const
{
    // Truncating toward zero makes v and -v stand equally far from the zero line. The clamp works
    // on doubles, before the conversion, so a huge value ends at the strip's edge instead of
    // overflowing the int.
    const double above = std::trunc(value * pixels_.pixelsPerUnit);
    const double y = std::clamp(zeroY_ - above, double(valueStrip_.top), double(valueStrip_.bottom));
    return int(y);
}

// The outline of a floor whose front edge lies at y and whose back edge lies 5 pixels up and to
// the right, with the first point repeated to close it. For y = 171 and the area above: (17, 171),
// (22, 166), (219, 166), (214, 171), (17, 171).
BarChartPane::Floor BarChartPane::floorAt(int y) const
{
    const int x = valueStrip_.right;
    return {{{x, y}, {x + wallDepth, y - wallDepth}, {plot_.right, y - wallDepth}, {plot_.right - wallDepth, y}, {x, y}}};
}

int BarChartPane::drawnPeriods() const
{
    // Taking the least of the three counts keeps every k up to the result a valid index for both
    // bucketAt and criterionAt, whose pointers are used unchecked. 15 slots with full data give
    // 13. Fewer than two slots or buckets give a negative number, and the loops from 1 then do
    // nothing.
    return std::min({slots_, int(data_.bucketCount()), int(data_.criterionCount())}) - 2;
}

bool BarChartPane::hasTrend() const
{
    return chartKind(kind_).line == TrendLine::Drawn;
}

void BarChartPane::draw(gfx::Painter& painter, shell::PaneState state)
{
    Pane::draw(painter, state);
    // Made after the base class has drawn, so the clip, font, pens and brushes set below are
    // undone when draw returns.
    const gfx::Painter::StateSaver saver(painter);
    painter.intersectClip(bounds);
    painter.setFont(font_);
    painter.setTextBackground(std::nullopt);
    drawAxis(painter);
    drawLabels(painter);
    drawGrid(painter);
    drawBars(painter);
    if (hasTrend())
        drawTrend(painter);
    drawDates(painter);
}

void BarChartPane::drawAxis(gfx::Painter& painter)
{
    const gfx::Rect& d = valueStrip_;
    painter.setPen(black);
    painter.drawLine({d.right, d.top}, {d.right, d.bottom});
    painter.drawLine({dates_.left, dates_.top}, {dates_.right, dates_.top});

    painter.setPen(outlineGrey);
    painter.setBrush(floorGrey);
    // This floor lies at the strip's bottom whatever the scale; drawBars lays a second one at the
    // zero line.
    const Floor bottomFloor = floorAt(d.bottom);
    painter.drawPolygon(bottomFloor);

    painter.setPen(wallGrey);
    painter.drawLine({d.right, d.top}, {d.right + wallDepth, d.top - wallDepth});
    painter.drawLine({d.right + wallDepth, d.top - wallDepth}, {d.right + wallDepth, d.bottom - wallDepth});

    painter.setPen(outlineGrey);
    for (int k = 1; k < slots_; ++k)
        painter.drawLine({barLeft(k), d.bottom}, {barLeft(k), d.bottom + 3});

    drawText(painter, caption(), gfx::HorizontalAlign::Left);
}

BarChartPane::ChartText BarChartPane::caption() const
{
    const gfx::Rect& d = valueStrip_;
    return {u"Value Scale = " + number((long long)std::trunc(scale_.step)), {d.right, caption_.top, d.right + 120, caption_.bottom},
            lineBlue};
}

std::vector<BarChartPane::ChartText> BarChartPane::labels() const
{
    const gfx::Rect& d = valueStrip_;
    std::vector<ChartText> shown;
    // From 11 steps on, labels would stand too close, so i goes up by two: 12 steps give labels
    // for i = 0, 2, ... 12. The ticks of drawLabels still mark each step.
    for (int i = 0; i <= scale_.stepCount; i += scale_.stepCount >= 11 ? 2 : 1) {
        const int y = d.bottom - i * pixels_.pixelStep;
        // The first label may be negative: from -3, i = 2 gives -1, shown in red, and i = 3 gives
        // 0, in black.
        const int label = scale_.firstLabel + i;
        const std::u16string text = number(label);
        shown.push_back({text, labelBox(text, y), label < 0 ? negativeRed : black});
    }
    return shown;
}

gfx::Rect BarChartPane::labelBox(std::u16string_view text, int y) const
{
    // The value strip is 12 pixels wide, too narrow for a sign and a digit or for "10": a label
    // stands right aligned before its tick and reaches as far left as its text needs, up to the
    // pane's frame; only a text too wide for that ("-10") moves right, short of the tick.
    const int width = ui::look::textWidth(font_, text);
    // With the strip at 5 to 17 and the pane's left edge at 0, the gap is at 13. A text 5 wide
    // gets the box 5 to 13, one 10 wide gets 3 to 13, and one 14 wide starts at 1 and ends at 15.
    const int tickGap = valueStrip_.right - 4;
    const int inside = bounds.left + 1;
    const int left = std::max(inside, std::min(valueStrip_.left, tickGap - width));
    const int right = std::min(std::max(tickGap, left + width), valueStrip_.right - 2);
    return {left, y - 4, right, y + 4};
}

std::vector<BarChartPane::ChartText> BarChartPane::dates() const
{
    // The dates take the colour of the last label.
    const std::vector<ChartText> values = labels();
    const gfx::Color ink = values.empty() ? black : values.back().ink;
    std::vector<ChartText> shown;
    for (int k = 1; k <= drawnPeriods(); k += 3) {
        // The box is 6W = 42 wide, three bar distances, so neighbouring dates meet without
        // overlapping. With the axis at 17, k = 1 spans 31 to 73 and k = 10 spans 157 to 199. k =
        // 13 would reach 241, past the date strip's end at 214, and is left out.
        const gfx::Rect r{barLeft(k), dates_.top + 2, valueStrip_.right + 8 * W + 2 * W * (k - 1), dates_.bottom + 2};
        if (r.right < dates_.right)
            shown.push_back({FormatShortDate(data_.criterionAt(std::size_t(k))->dateFrom), r, ink});
    }
    return shown;
}

// Uses the same functions as the drawing, so the listed texts and places can't drift from what is
// shown.
void BarChartPane::listItems(std::vector<ui::ScreenItem>& items) const
{
    for (const std::vector<ChartText>& texts : {dates(), labels(), std::vector<ChartText>{caption()}})
        for (const ChartText& t : texts)
            items.push_back({t.text, t.rect, true});
}

void BarChartPane::drawText(gfx::Painter& painter, const ChartText& text, gfx::HorizontalAlign align)
{
    painter.setTextColor(text.ink);
    painter.drawText(text.text, text.rect, {align, false});
}

void BarChartPane::drawLabels(gfx::Painter& painter)
{
    const gfx::Rect& d = valueStrip_;
    painter.setPen(outlineGrey);
    for (int i = 0; i <= scale_.stepCount; ++i) {
        const int y = d.bottom - i * pixels_.pixelStep;
        painter.drawLine({d.right, y}, {d.right - 3, y});
    }
    for (const ChartText& label : labels())
        drawText(painter, label, gfx::HorizontalAlign::Right);
}

void BarChartPane::drawGrid(gfx::Painter& painter)
{
    const gfx::Rect& d = valueStrip_;
    painter.setPen(wallGrey);
    for (int i = 1; i <= scale_.stepCount; ++i) {
        // The wall stands 5 pixels right of and above the axis, so each line starts with a slant
        // from the tick at y + 5 before running level along the wall.
        const int y = d.bottom - wallDepth - i * pixels_.pixelStep;
        painter.drawLine({d.right, y + wallDepth}, {d.right + wallDepth, y});
        painter.drawLine({d.right + wallDepth, y}, {plot_.right, y});
    }
    for (int k = 1; k <= slots_ - 2; ++k) {
        if (k % 3 != 1)
            continue;
        // Equal to barLeft(k) + wallDepth: the upright stands behind the left edge of bars 1, 4,
        // 7, ..., the ones that dates are offered for.
        const int x = d.right + 2 * W + wallDepth + 2 * W * (k - 1);
        painter.drawLine({x, d.bottom - wallDepth}, {x, d.top - wallDepth});
    }
}

// Draws with the pen and brush the caller has set. The depth is 7 * 7 / 10 = 4 in whole numbers,
// one less than the floor's 5, so a lid starting at the zero line stays within the floor. top must
// be the upper edge: the zero line for a bar below it, the value's y for one above.
void BarChartPane::drawBox(gfx::Painter& painter, int left, int top, int bottom)
{
    const int right = left + W;
    const int d = (right - left) * 7 / 10;
    const gfx::Point front[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const gfx::Point lid[] = {{left, top}, {right, top}, {right + d, top - d}, {left + d, top - d}};
    const gfx::Point side[] = {{right, top}, {right + d, top - d}, {right + d, bottom - d}, {right, bottom}};
    painter.drawPolygon(front);
    painter.drawPolygon(lid);
    painter.drawPolygon(side);
}

// The patch where a bar going down passes through the floor: 7 wide and slanted by the floor's
// full depth of 5. It has to follow the zero floor, which would otherwise paint over it.
void BarChartPane::drawCutFace(gfx::Painter& painter, int left)
{
    const int y = zeroY_;
    const gfx::Point face[] = {{left, y}, {left + 7, y}, {left + 12, y - 5}, {left + 5, y - 5}, {left, y}};
    painter.drawPolygon(face);
}

void BarChartPane::drawBars(gfx::Painter& painter)
{
    const bool twoSeries = isTwoSeries(kind_);
    auto bucket = [this](int k) -> const GraphBucket& { return *data_.bucketAt(std::size_t(k)); };
    const int usable = drawnPeriods();
    // Below the zero line: the single value when negative, or every expense.
    auto down = [&](int k) { return twoSeries ? bucket(k).negative : bucket(k).net; };
    // In a two-series chart each period gets a red box, even for an expense of 0; otherwise only a
    // negative net does, so a period is either red or green.
    auto isDown = [&](int k) { return twoSeries || bucket(k).net < 0; };

    painter.setPen(outlineGrey);
    painter.setBrush(negativeRed);
    for (int k = 1; k <= usable; ++k)
        if (isDown(k))
            drawBox(painter, barLeft(k), zeroY_, heightOf(down(k)));

    painter.setBrush(floorGrey);
    const Floor zeroFloor = floorAt(zeroY_);
    painter.drawPolygon(zeroFloor);

    painter.setBrush(negativeRed);
    for (int k = 1; k <= usable; ++k)
        if (twoSeries ? bucket(k).negative <= 0 : bucket(k).net < 0)
            drawCutFace(painter, barLeft(k));

    painter.setBrush(positiveGreen);
    for (int k = 1; k <= usable; ++k) {
        const double up = twoSeries ? bucket(k).positive : bucket(k).net;
        // A single value of 0 still shows as a flat green box. With two series an income of 0
        // draws none, since a flat box would cover most of the red cut face just drawn.
        if (twoSeries ? up > 0 : up >= 0)
            drawBox(painter, barLeft(k), heightOf(up), zeroY_);
    }
}

// Joins the net values at about the middle of each bar's front (4 of 7 pixels in) and puts a dot
// on each. The point list is a member so that its storage is reused from one drawing to the next.
void BarChartPane::drawTrend(gfx::Painter& painter)
{
    const int usable = drawnPeriods();
    trend_.clear();
    for (int k = 1; k <= usable; ++k)
        trend_.push_back({barLeft(k) + 4, heightOf(data_.bucketAt(std::size_t(k))->net)});
    painter.setPen(lineBlue);
    painter.setBrush(lineBlue);
    painter.drawPolyline(trend_);
    for (const gfx::Point& p : trend_)
        painter.drawEllipse({p.x - 2, p.y - 2, p.x + 2, p.y + 2});
}

// The small tick under the base line marks the left edge of the bar the date belongs to; it stays
// black even when the date's text is red.
void BarChartPane::drawDates(gfx::Painter& painter)
{
    painter.setPen(black);
    for (const ChartText& date : dates()) {
        drawText(painter, date, gfx::HorizontalAlign::Left);
        painter.drawLine({date.rect.left, dates_.top}, {date.rect.left, dates_.top + 4});
    }
}

} // namespace qm::graphs
