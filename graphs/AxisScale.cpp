// The unit comes from the decimal exponents of the extremes. Extremes below 1 in size have a
// negative exponent, whose power of ten rounds to a unit of 0; the unit is kept at 1 there, so a
// steady balance of 0.50 still gets an axis from 0 to 1 in tenths.

#include "graphs/AxisScale.h"

#include <algorithm>
#include <cmath>

namespace qm::graphs {

namespace {

double exponentOf(double value) { return value == 0 ? 0 : std::log10(std::fabs(value)); }

} // namespace

AxisScale axisScale(double lowest, double highest)
{
    AxisScale s;
    const double e = std::floor(std::max(exponentOf(lowest), exponentOf(highest)));
    s.unit = std::max(1.0, std::floor(std::pow(10.0, e) + 0.5));
    s.bottom = std::min(0.0, std::floor(lowest / s.unit) * s.unit);
    s.top = std::max(0.0, std::ceil(highest / s.unit) * s.unit);
    s.step = s.unit;
    if (s.top != s.bottom) {
        if ((s.top - s.bottom) / s.unit < 2)
            s.step = s.unit * 0.1;
        s.stepCount = int(std::trunc((s.top - s.bottom) / s.step + 0.5));
        s.firstLabel = int(std::lround(s.bottom / s.step));
    }
    return s;
}

AxisPixels axisPixels(const AxisScale& scale, int stripHeight)
{
    AxisPixels p;
    if (scale.top == scale.bottom) {
        p.zeroOffset = stripHeight - stripHeight / 2;
        return p;
    }
    p.pixelsPerUnit = stripHeight / (scale.top - scale.bottom);
    p.pixelStep = int(std::trunc(scale.step * p.pixelsPerUnit));
    p.zeroOffset = -scale.firstLabel * p.pixelStep;
    return p;
}

} // namespace qm::graphs
