#pragma once
// Scan conversion of the painter's shapes into horizontal pixel runs in device coordinates. It knows
// nothing of colours or painter state; the painter fills the runs. Pixel (x, y) stands for the point
// (x, y), so a shape's vertices and the pixel lattice share one grid and an outline drawn through the
// vertices lies on the edge of the filled area.

#include "platform/gfx/Geometry.h"

#include <span>
#include <vector>

namespace qm::gfx {

// The pixels [left, right) of row y.
struct Span {
    int y = 0;
    int left = 0;
    int right = 0;
};

// The extent [left, right) of one row of a shape that has a single run per row; empty when
// right <= left.
struct RowExtent {
    int left = 0;
    int right = 0;
    constexpr bool isEmpty() const { return right <= left; }
};

// Row `y` of the ellipse that fills `box`: the pixels whose centres lie inside the ellipse touching
// the box's four sides. Computed in integers and mirrored, so the ellipse is exactly symmetric in
// its box.
RowExtent ellipseRow(const Rect& box, int y);

// Row `y` of `box` with its corners rounded by quarters of a cornerWidth x cornerHeight ellipse
// (each clamped to the box; zero or less gives square corners).
RowExtent roundRectRow(const Rect& box, int cornerWidth, int cornerHeight, int y);

// The interior of the polygon on rows [rowBegin, rowEnd), appended to `out` (even-odd rule).
// A pixel is inside when its point lies inside; one on an edge belongs to the side that edge has
// on its right or below it (top-left rule), so polygons that share an edge cover every pixel along
// it exactly once between them.
void polygonSpans(std::span<const Point> points, int rowBegin, int rowEnd, std::vector<Span>& out);

enum class LineEnd { Excluded, Included };

// The pixels of the segment from `from` to `to`, limited to `clip` along the line's main direction,
// appended to `out`. The set of pixels of a segment does not depend on its direction, so an edge
// shared by two outlines is drawn the same by both. A pen wider than one pixel covers penWidth
// pixels across the main direction at each step.
void lineSpans(Point from, Point to, LineEnd end, int penWidth, const Rect& clip, std::vector<Span>& out);

} // namespace qm::gfx
