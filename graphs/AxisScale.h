#pragma once
// The value axis of the bar and trend charts: from the extremes of the values drawn, a round unit
// (a power of ten, at least 1), an axis from a multiple of it at or below the lowest value to one
// at or above the highest, always holding 0, and the steps its labels and grid lines mark; then,
// for a value strip of a given height, where those steps and the zero line lie.
//
// Steps are counted, never summed: label i (0 .. stepCount) stands for bottom + i * step and reads
// firstLabel + i, so neither the labels nor the zero line drift by a step through rounding, and
// the last label lies at the top of the strip, never above it.

namespace qm::graphs {

struct AxisScale {
    double unit = 1;   // 10^e rounded, e the larger decimal exponent of |lowest| and |highest|
    double bottom = 0; // a multiple of unit, at most 0
    double top = 0;    // a multiple of unit, at least 0
    double step = 1;   // unit, or a tenth of it when the axis spans less than two units
    int stepCount = 0; // (top - bottom) / step; 0 when top = bottom
    int firstLabel = 0; // bottom / step: the label at the axis bottom; the zero line is -firstLabel steps up
};

AxisScale axisScale(double lowest, double highest);

// Where a scale lies on a value strip stripHeight pixels high.
struct AxisPixels {
    double pixelsPerUnit = 1;
    int pixelStep = 0;  // between two labels
    int zeroOffset = 0; // the zero line, in pixels above the strip's bottom
};

// An axis of one value (top = bottom) puts the zero line in the middle of the strip; otherwise the
// zero line lies on a whole pixel step.
AxisPixels axisPixels(const AxisScale& scale, int stripHeight);

} // namespace qm::graphs
