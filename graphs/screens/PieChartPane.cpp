/*
 * Fills a pane with a tilted pie built from polygons, or with a placeholder text when no pie can
 * be drawn. Slices and area may be set in either order, since both setters and draw itself bring
 * the text up to date. Drawing goes over the slices twice with the same running angle, tops first
 * and rims second, and builds each outline in the shared points_.
 */
#include "graphs/screens/PieChartPane.h"

#include "shell/Looks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::graphs {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double arcStep = pi / 60;
constexpr std::u16string_view noData = u"No Data";

} // namespace

PieChartPane::PieChartPane() { text = noData; }

void PieChartPane::setSlices(std::vector<Slice> slices)
{
    slices_ = std::move(slices);
    sayNoDataUnlessPie();
}

void PieChartPane::setPieArea(const gfx::Rect& area)
{
    area_ = area;
    rx_ = area.width() / 2;
    ry_ = area.height() / 2 - depth;
    sayNoDataUnlessPie();
}

void PieChartPane::sayNoDataUnlessPie() { text = hasPie() ? u"" : noData; }

double PieChartPane::total() const
{
    double sum = 0;
    for (const Slice& s : slices_)
        sum += s.value;
    return sum;
}

// The total and rx_ are divisors later, so 0, infinity and NaN are refused here. An area up to 17
// pixels high leaves ry_ at 0 or less and so has no pie.
bool PieChartPane::hasPie() const
{
    const double sum = total();
    return !slices_.empty() && sum != 0 && std::isfinite(sum) && rx_ > 0 && ry_ > 0;
}

gfx::Point PieChartPane::pointAt(double angle) const
{
    const double cx = area_.left + rx_;
    const double cy = area_.top + ry_;
    const double across = rx_ * std::cos(angle);
    // For rx_ 108 and ry_ 33, angle pi / 2 gives across near 0 and half 33, the top of the pie.
    const int half = int(std::trunc(std::sqrt(std::max(0.0, double(rx_) * rx_ - across * across)) * ry_ / rx_));
    return {int(cx) + int(std::trunc(across)), angle < pi ? int(cy) - half : int(cy) + half};
}

void PieChartPane::appendArc(double from, double to)
{
    // Each angle is computed from the start rather than added up, so rounding errors do not
    // accumulate.
    for (int k = 0; from + k * arcStep <= to; ++k)
        points_.push_back(pointAt(from + k * arcStep));
    points_.push_back(pointAt(to));
}

void PieChartPane::draw(gfx::Painter& painter, shell::PaneState state)
{
    sayNoDataUnlessPie();
    Pane::draw(painter, state);
    if (!hasPie())
        return;
    const gfx::Painter::StateSaver saver(painter);
    painter.intersectClip(bounds);
    painter.setPen(shell::looks::black, 1);
    const double sum = total();
    const gfx::Point centre{area_.left + rx_, area_.top + ry_};

    double start = 0;
    for (const Slice& s : slices_) {
        const double end = start + s.value / sum * 2 * pi;
        points_.assign(1, centre);
        appendArc(start, end);
        painter.setBrush(s.colour);
        painter.drawPolygon(points_);
        start = end;
    }

    // The rim: the lower half's edge and the same edge moved down by the depth, drawn over the top.
    start = 0;
    for (const Slice& s : slices_) {
        const double end = start + s.value / sum * 2 * pi;
        // Values 1 and 3 put the second slice from pi / 2 to 2 pi; its rim starts at pi.
        if (end >= pi) {
            points_.clear();
            appendArc(std::max(pi, start), end);
            // Going backwards along the arc closes the outline without crossing itself.
            for (std::size_t i = points_.size(); i-- > 0;)
                points_.push_back(points_[i] + gfx::Point{0, depth});
            painter.setBrush(s.colour);
            painter.drawPolygon(points_);
        }
        start = end;
    }
}

} // namespace qm::graphs
