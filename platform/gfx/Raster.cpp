#include "platform/gfx/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace qm::gfx {

namespace {

// Division rounding toward +infinity and -infinity; the divisor is positive.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return a / b + (a % b > 0 ? 1 : 0); }
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

// How many pixels row `row` of a width x height ellipse leaves out on each side. Works in half
// pixels: the pixel centres of the row are the odd offsets dx from the box's middle, and a centre is
// inside when dx^2 h^2 + dy^2 w^2 <= w^2 h^2. Only the upper half is computed; the lower mirrors it.
int ellipseInset(int width, int height, int row)
{
    const std::int64_t w = width;
    const std::int64_t h = height;
    const std::int64_t dy = 2 * std::int64_t(std::min(row, height - 1 - row)) + 1 - h;
    const std::int64_t limit = w * w * (h * h - dy * dy);
    // The largest offset that is inside, first estimated, then settled exactly.
    std::int64_t d = std::int64_t(double(w) * std::sqrt(double(h * h - dy * dy)) / double(h));
    while ((d + 1) * (d + 1) * h * h <= limit)
        ++d;
    while (d >= 0 && d * d * h * h > limit)
        --d;
    // Centres sit at offsets of the parity of width - 1.
    if ((d & 1) != ((w + 1) & 1))
        --d;
    return int((w - 1 - d) / 2);
}

} // namespace

RowExtent ellipseRow(const Rect& box, int y)
{
    if (box.isEmpty() || y < box.top || y >= box.bottom)
        return {};
    const int inset = ellipseInset(box.width(), box.height(), y - box.top);
    return {box.left + inset, box.right - inset};
}

RowExtent roundRectRow(const Rect& box, int cornerWidth, int cornerHeight, int y)
{
    if (box.isEmpty() || y < box.top || y >= box.bottom)
        return {};
    const int cw = std::min(cornerWidth, box.width());
    const int ch = std::min(cornerHeight, box.height());
    if (cw <= 0 || ch <= 0)
        return {box.left, box.right};
    const int row = y - box.top;
    int inset = 0;
    if (row < ch / 2)
        inset = ellipseInset(cw, ch, row);
    else if (row >= box.height() - ch / 2)
        inset = ellipseInset(cw, ch, row - (box.height() - ch));
    return {box.left + inset, box.right - inset};
}

void polygonSpans(std::span<const Point> points, int rowBegin, int rowEnd, std::vector<Span>& out)
{
    // An edge runs from its upper end to its lower one whatever the polygon's direction, so a
    // shared edge crosses every row at the same place for both polygons.
    struct Edge {
        int top;
        int bottom; // excluded: a vertex row belongs to the edge that starts there
        std::int64_t xTop;
        std::int64_t dx;
        std::int64_t dy;
    };
    std::vector<Edge> edges;
    edges.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point a = points[i];
        Point b = points[(i + 1) % points.size()];
        if (a.y == b.y)
            continue;
        if (a.y > b.y)
            std::swap(a, b);
        if (b.y <= rowBegin || a.y >= rowEnd)
            continue;
        edges.push_back({a.y, b.y, a.x, std::int64_t(b.x) - a.x, std::int64_t(b.y) - a.y});
    }
    if (edges.empty())
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });

    int lastRow = rowBegin;
    for (const Edge& e : edges)
        lastRow = std::max(lastRow, e.bottom);
    lastRow = std::min(lastRow, rowEnd);

    std::vector<const Edge*> active;
    std::vector<std::int64_t> crossings;
    std::size_t next = 0;
    for (int y = std::max(rowBegin, edges.front().top); y < lastRow; ++y) {
        std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
        while (next < edges.size() && edges[next].top <= y) {
            if (edges[next].bottom > y)
                active.push_back(&edges[next]);
            ++next;
        }
        crossings.clear();
        for (const Edge* e : active) {
            // The first pixel at or right of the crossing point.
            crossings.push_back(ceilDiv(e->xTop * e->dy + (y - e->top) * e->dx, e->dy));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            if (crossings[i] < crossings[i + 1])
                out.push_back({y, int(crossings[i]), int(crossings[i + 1])});
        }
    }
}

void lineSpans(Point from, Point to, LineEnd end, int penWidth, const Rect& clip, std::vector<Span>& out)
{
    const int width = std::max(penWidth, 1);
    const int before = (width - 1) / 2; // pen pixels on the lower-coordinate side of the line
    const bool xMajor = std::abs(std::int64_t(to.x) - from.x) >= std::abs(std::int64_t(to.y) - from.y);

    // Step along the main direction from the end with the lower coordinate, so that both
    // directions of a segment round the same way.
    const bool forward = xMajor ? from.x <= to.x : from.y <= to.y;
    const Point start = forward ? from : to;
    const Point stop = forward ? to : from;
    const std::int64_t major = xMajor ? std::int64_t(stop.x) - start.x : std::int64_t(stop.y) - start.y;
    const std::int64_t minor = xMajor ? std::int64_t(stop.y) - start.y : std::int64_t(stop.x) - start.x;

    std::int64_t first = 0;
    std::int64_t last = major;
    if (end == LineEnd::Excluded) {
        if (major == 0 && minor == 0)
            return;
        (forward ? last : first) += forward ? -1 : 1;
    }
    const int clipLow = xMajor ? clip.left : clip.top;
    const int clipHigh = xMajor ? clip.right : clip.bottom;
    const int startMajor = xMajor ? start.x : start.y;
    const int startMinor = xMajor ? start.y : start.x;
    first = std::max<std::int64_t>(first, std::int64_t(clipLow) - startMajor);
    last = std::min<std::int64_t>(last, std::int64_t(clipHigh) - 1 - startMajor);

    // The minor coordinate at step i, rounded to the nearest pixel, halves upward.
    auto minorAt = [&](std::int64_t i) {
        return major == 0 ? startMinor : int(startMinor + floorDiv(2 * i * minor + major, 2 * major));
    };

    if (!xMajor) {
        for (std::int64_t i = first; i <= last; ++i) {
            const int x = minorAt(i) - before;
            out.push_back({int(startMajor + i), x, x + width});
        }
        return;
    }
    // Along x, neighbouring pixels of one row merge into a single run.
    std::int64_t runStart = first;
    int y = minorAt(first);
    for (std::int64_t i = first; i <= last; ++i) {
        const int nextY = i < last ? minorAt(i + 1) : y;
        if (i == last || nextY != y) {
            for (int k = 0; k < width; ++k)
                out.push_back({y - before + k, int(startMajor + runStart), int(startMajor + i + 1)});
            runStart = i + 1;
        }
        y = nextY;
    }
}

} // namespace qm::gfx
