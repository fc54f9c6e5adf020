#pragma once
// The bar and trend chart of the chart view: the period series of the screen's graph data as
// three-dimensional bars standing on a grey floor at the zero line (green above it, red below),
// a blue trend line through the running kinds' values, a value axis with its scale, and the date
// each third bar's period starts on.
//
// Layout (setPlotArea, for a plot area R; W = 7, the bar width; bars are 2W apart):
//   A caption strip  (R.left, R.top, R.right, R.top + 12): "Value Scale = <step>"
//   B plot box       (R.left + 5, R.top + 17, R.right - 5, R.bottom - 5)
//   C date strip     (B.left + 12, B.bottom - 12, B.right - 5, B.bottom)
//   D value strip    (B.left, B.top + 5, B.left + 12, B.bottom - 12); the axis runs along D.right
// and the pane offers N = B.width / 2W period slots: slot 0 is everything before the start, slots
// 1 .. N - 2 are drawn, bar k from x = D.right + 2Wk, and slot N - 1 is counted but not shown.
//
// A value v is drawn trunc(v * pixels per unit) above the zero line (below it when negative), kept
// within D. The labels count steps of the scale (AxisScale.h): "2" with a scale of 1000 is 2000.

#include "graphs/AxisScale.h"
#include "graphs/GraphData.h"
#include "graphs/GraphSeries.h"
#include "platform/gfx/Font.h"
#include "shell/Pane.h"

#include <array>
#include <string_view>
#include <vector>

namespace qm::graphs {

class BarChartPane : public shell::Pane {
public:
    static constexpr int slotWidth = 7;

    // Draws data's period series; labels and dates in font (none: no text).
    BarChartPane(GraphData& data, const gfx::Font* font);

    void setPlotArea(const gfx::Rect& area);
    // The period slots N the plot area offers; the series is built with as many buckets.
    int periodSlots() const { return slots_; }
    // Turns the buckets into the values of kind and scales the axis to them.
    void computeSeries(GraphKind kind);

    const AxisScale& scale() const { return scale_; }
    // The y of the zero line.
    int zeroY() const { return zeroY_; }
    // The x of the left edge of bar k (1 .. N - 2).
    int barLeft(int k) const { return valueStrip_.right + 2 * slotWidth * k; }
    // The y at which value is drawn.
    int heightOf(double value) const;

    void draw(gfx::Painter& painter, shell::PaneState state) override;
    // The caption, the value labels and the dates, where they are drawn.
    void listItems(std::vector<ui::ScreenItem>& items) const override;

private:
    struct ChartText {
        std::u16string text;
        gfx::Rect rect;
        gfx::Color ink;
    };
    ChartText caption() const;
    // The value labels, bottom to top: label i at y = D.bottom - i * pixel step; with 11 steps or
    // more only every other one, from the first.
    std::vector<ChartText> labels() const;
    // Where the label text for the tick at y is drawn, right aligned.
    gfx::Rect labelBox(std::u16string_view text, int y) const;
    // The start date of every third drawn period, from the first, where it fits the date strip.
    std::vector<ChartText> dates() const;

    using Floor = std::array<gfx::Point, 5>;
    Floor floorAt(int y) const;
    void drawAxis(gfx::Painter& painter);
    void drawLabels(gfx::Painter& painter);
    void drawGrid(gfx::Painter& painter);
    void drawBars(gfx::Painter& painter);
    void drawBox(gfx::Painter& painter, int left, int top, int bottom);
    void drawCutFace(gfx::Painter& painter, int left);
    void drawTrend(gfx::Painter& painter);
    void drawDates(gfx::Painter& painter);
    static void drawText(gfx::Painter& painter, const ChartText& text, gfx::HorizontalAlign align);
    bool hasTrend() const;
    // The periods drawn: 1 .. N - 2, or fewer while the data has fewer buckets.
    int drawnPeriods() const;

    GraphData& data_;
    const gfx::Font* font_;
    GraphKind kind_ = GraphKind::NetWorth;
    gfx::Rect caption_;
    gfx::Rect plot_;
    gfx::Rect dates_;
    gfx::Rect valueStrip_;
    int slots_ = 0;
    AxisScale scale_;
    AxisPixels pixels_;
    int zeroY_ = 0;
    std::vector<gfx::Point> trend_;
};

} // namespace qm::graphs
