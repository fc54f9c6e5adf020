#pragma once
// The pie of the pie view: a tilted pie of slices in their colours, with a front rim 8 pixels
// deep, in the pie area the screen gives it. Slice i spans value(i) / total of a full turn,
// counter-clockwise from 3 o'clock; the rim shows the part of the slices that lies in the lower
// half of the turn (angles from pi on).
//
// Geometry: with the pie area R, the radii are rx = R.width / 2 and ry = R.height / 2 - 8, the
// centre (R.left + rx, R.top + ry). The point of angle a lies at x = cx + trunc(rx cos a) and
// y = cy -+ trunc(sqrt(rx^2 - (rx cos a)^2) * ry / rx), above the centre for a below pi and below
// it from pi on. Arcs run in steps of 3 degrees and end on their exact end point. Slices and rim
// are filled in their colours and outlined in one-pixel black.
//
// Without slices, with a total of 0 (shares that cannot be drawn), or with a pie area too small
// for a pie, the pane shows "No Data" in its style instead. The total is taken when drawing, from
// the slices as they are then. Nothing is drawn outside the pane's bounds.

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "shell/Pane.h"

#include <vector>

namespace qm::graphs {

class PieChartPane : public shell::Pane {
public:
    struct Slice {
        double value = 0;
        gfx::Color colour;
    };
    static constexpr int depth = 8;

    PieChartPane();

    void setSlices(std::vector<Slice> slices);
    // The rectangle the pie and its rim lie in (the pane's canvas coordinates).
    void setPieArea(const gfx::Rect& area);

    void draw(gfx::Painter& painter, shell::PaneState state) override;

private:
    double total() const;
    bool hasPie() const;
    // The pane's text: "No Data" when there is no pie to draw, else none.
    void sayNoDataUnlessPie();
    gfx::Point pointAt(double angle) const;
    // Appends the arc points from `from` to `to`: every 3 degrees, then the end point.
    void appendArc(double from, double to);

    std::vector<Slice> slices_;
    gfx::Rect area_;
    int rx_ = 0;
    int ry_ = 0;
    std::vector<gfx::Point> points_; // the polygon being drawn
};

} // namespace qm::graphs
