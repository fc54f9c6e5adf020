// The charts' arithmetic without any drawing: the value axis from the extremes of a series (unit,
// bottom, top, step and the steps counted) and where it lies on a value strip, and the colours of
// the pie's slices.

#include "graphs/AxisScale.h"
#include "graphs/SlicePalette.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qm::graphs;

namespace {

// The value strip of the chart view: 133 pixels high.
constexpr int stripHeight = 133;

} // namespace

TEST(AxisScale, FromTheExtremesOfASeries)
{
    struct Case {
        const char* what;
        double lowest, highest;
        double unit, bottom, top, step;
        int stepCount, firstLabel;
    } cases[] = {
        {"both signs", -1500, 3200, 1000, -2000, 4000, 1000, 6, -2},
        {"two units: no tenths", 0, 1500, 1000, 0, 2000, 1000, 2, 0},
        {"below the next power", 0, 900, 100, 0, 900, 100, 9, 0},
        {"rounded up to two units", 0, 1200, 1000, 0, 2000, 1000, 2, 0},
        {"one unit: tenths", 0, 1000, 1000, 0, 1000, 100, 10, 0},
        {"all zero", 0, 0, 1, 0, 0, 1, 0, 0},
        {"all negative", -2500, -300, 1000, -3000, 0, 1000, 3, -3},
        {"a steady 0.50: the unit stays 1", 0.5, 0.5, 1, 0, 1, 0.1, 10, 0},
        {"small and negative", -0.3, -0.1, 1, -1, 0, 0.1, 10, -10},
        {"small, both signs", -0.75, 0.25, 1, -1, 1, 1, 2, -1},
        {"one cent", 0, 0.01, 1, 0, 1, 0.1, 10, 0},
    };
    for (const Case& c : cases) {
        const AxisScale s = axisScale(c.lowest, c.highest);
        EXPECT_EQ(s.unit, c.unit) << c.what;
        EXPECT_EQ(s.bottom, c.bottom) << c.what;
        EXPECT_EQ(s.top, c.top) << c.what;
        EXPECT_DOUBLE_EQ(s.step, c.step) << c.what;
        EXPECT_EQ(s.stepCount, c.stepCount) << c.what;
        EXPECT_EQ(s.firstLabel, c.firstLabel) << c.what;

        // The steps reach the top of the strip and never pass it; the zero line lies on a step.
        const AxisPixels p = axisPixels(s, stripHeight);
        EXPECT_TRUE(std::isfinite(p.pixelsPerUnit)) << c.what;
        EXPECT_LE(s.stepCount * p.pixelStep, stripHeight) << c.what;
        if (s.stepCount > 0) {
            EXPECT_GT((s.stepCount + 1) * p.pixelStep, stripHeight) << c.what;
            EXPECT_EQ(p.zeroOffset, -s.firstLabel * p.pixelStep) << c.what;
        }
    }
}

TEST(AxisScale, TheZeroLineLiesWholeStepsAboveTheBottom)
{
    // From -2000 to 4000 in steps of 1000 on 133 pixels: 22 pixels a step, zero two steps up.
    const AxisPixels both = axisPixels(axisScale(-1500, 3200), stripHeight);
    EXPECT_EQ(both.pixelStep, 22);
    EXPECT_EQ(both.zeroOffset, 44);
    // Tenths of a unit below zero: ten steps of 13 pixels, so zero lies 130 pixels up, not 117 or
    // 143 as summing 0.1 ten times would give.
    const AxisPixels tenths = axisPixels(axisScale(-0.3, -0.1), stripHeight);
    EXPECT_EQ(tenths.pixelStep, 13);
    EXPECT_EQ(tenths.zeroOffset, 130);
    // A single value: the zero line in the middle of the strip, one pixel per unit.
    const AxisPixels flat = axisPixels(axisScale(0, 0), stripHeight);
    EXPECT_EQ(flat.pixelsPerUnit, 1);
    EXPECT_EQ(flat.zeroOffset, stripHeight - stripHeight / 2);
}

TEST(SlicePalette, RedGreenAndBlueInTurnEachRoundDarker)
{
    const struct {
        int slice;
        std::uint32_t colour;
    } cases[] = {
        {0, 0xFF0000}, {1, 0x00FF00}, {2, 0x0000FF}, {3, 0xBF0000}, {4, 0x00BF00}, {5, 0x0000BF},
        {6, 0x7F0000}, {9, 0x3F0000}, {12, 0xFF4000}, {13, 0x40FF00}, {14, 0x4000FF}, {48, 0xFF0040},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slicePalette(c.slice, 64), c.colour) << "slice " << c.slice;
}
