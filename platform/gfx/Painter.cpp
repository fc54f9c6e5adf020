/*
 * Draws shapes, text and bitmaps into a target bitmap, using the pen, brush, font, origin and clip
 * held in state_. Callers pass logical coordinates; the drawing methods add the origin once and
 * work in device coordinates from there. Filled shapes and lines are reduced to horizontal spans
 * that end in fillDevice(), which clips them, while glyphs, copies and scrolling clip for
 * themselves and write rows directly. Row access is unchecked, so all of this relies on the clip
 * staying inside the target. The vectors rows_, spans_ and points_ are scratch space reused
 * between calls, and each use clears them first.
 */
#include "platform/gfx/Painter.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cstring>

namespace qm::gfx {

namespace {

// The text colour laid over a pixel with coverage alpha (1..254).
std::uint32_t blend(std::uint32_t under, Color over, unsigned alpha)
{
    // Adding 127 before dividing by 255 rounds to the nearest value. With 200 over 100 at alpha
    // 64: (200 * 64 + 100 * 191 + 127) / 255 = 125.
    const unsigned rest = 255 - alpha;
    const unsigned r = (over.r * alpha + ((under >> 16) & 0xFF) * rest + 127) / 255;
    const unsigned g = (over.g * alpha + ((under >> 8) & 0xFF) * rest + 127) / 255;
    const unsigned b = (over.b * alpha + (under & 0xFF) * rest + 127) / 255;
    return (r << 16) | (g << 8) | b;
}

// Half of value rounded down, where plain division would round towards zero: -3 gives -2, not -1.
// drawText() relies on this when a line is taller than its box.
int floorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

int alignedLeft(const Rect& box, int width, HorizontalAlign align)
{
    switch (align) {
    case HorizontalAlign::Left:
        break;
    case HorizontalAlign::Centre:
        return box.left + (box.width() - width) / 2;
    case HorizontalAlign::Right:
        return box.right - width;
    }
    return box.left;
}

// The source coordinate whose pixel lies under the centre of destination pixel i of n, for a
// source run of m pixels starting at `from`.
int stretchedSource(int from, int m, int i, int n) { return from + int((2 * std::int64_t(i) + 1) * m / (2 * std::int64_t(n))); }

} // namespace

Painter::Painter(Bitmap& target)
    : target_(target)
{
    state_.clip = target_.rect();
}

void Painter::setPen(Color color, int width)
{
    state_.pen = color;
    // A width of zero or less draws as one pixel, so drawRowShape() can count on at least 1
    // whenever there is a pen.
    state_.penWidth = std::max(width, 1);
}

void Painter::setNoPen() { state_.pen.reset(); }
void Painter::setBrush(Color color) { state_.brush = color; }
void Painter::setNoBrush() { state_.brush.reset(); }

void Painter::setClip(const Rect& logical)
{
    // The clip is stored in device coordinates, so a later change of origin does not move it. This
    // replaces the old clip and may widen it, but never beyond the target, which the unchecked row
    // writes depend on.
    state_.clip = logical.translated(state_.origin).intersected(target_.rect());
}

void Painter::intersectClip(const Rect& logical)
{
    // Can only narrow the clip, so it needs no new test against the target.
    state_.clip = state_.clip.intersected(logical.translated(state_.origin));
}

void Painter::restore()
{
    // A restore with nothing saved leaves the state as it is. Otherwise the whole state comes back
    // at once, origin and clip included.
    if (saved_.empty())
        return;
    state_ = saved_.back();
    saved_.pop_back();
}

// ---- shapes ----------------------------------------------------------------------------------

void Painter::fillDevice(Rect device, std::uint32_t pixel)
{
    // The clip lies inside the target, so after this the row pointers below are in range. Callers
    // may pass rectangles that are partly or wholly outside.
    device = device.intersected(state_.clip);
    if (device.isEmpty())
        return;
    for (int y = device.top; y < device.bottom; ++y) {
        std::uint32_t* row = target_.row(y);
        std::fill(row + device.left, row + device.right, pixel);
    }
}

void Painter::fillSpan(int y, int left, int right, std::uint32_t pixel) { fillDevice({left, y, right, y + 1}, pixel); }

void Painter::fillSpans(std::uint32_t pixel)
{
    for (const Span& s : spans_)
        fillSpan(s.y, s.left, s.right, pixel);
}

void Painter::fillRect(const Rect& r, Color color) { fillDevice(r.translated(state_.origin), color.pixel()); }

void Painter::setPixel(Point p, Color color)
{
    const Point d = p + state_.origin;
    if (state_.clip.contains(d))
        target_.row(d.y)[d.x] = color.pixel();
}

// Draws any shape that can be described by one run of pixels per device row, which rowOf(y)
// returns. The rectangle, rounded rectangle and ellipse differ only in that function; outline and
// interior are worked out here from the row extents, so the two never overlap or leave a gap.
template <typename RowOf>
void Painter::drawRowShape(const Rect& device, RowOf rowOf)
{
    const int top = std::max(device.top, state_.clip.top);
    const int bottom = std::min(device.bottom, state_.clip.bottom);
    if (top >= bottom || device.isEmpty() || (!state_.pen && !state_.brush))
        return;
    const int penWidth = state_.pen ? state_.penWidth : 0;
    // Whether a row's pixels are outline depends on the rows up to penWidth above and below it.
    const int first = std::max(device.top, top - penWidth);
    // Extra rows beyond the clip are computed but not painted. Without them an outline would
    // appear along the clip's edge when only part of the shape is repainted.
    const int last = std::min(device.bottom, bottom + penWidth);
    rows_.clear();
    for (int y = first; y < last; ++y)
        rows_.push_back(rowOf(y));
    // The range covers each neighbour the loop can ask for inside the shape, so a row outside it
    // is above or below the shape and counts as empty.
    auto rowAt = [&](int y) { return y < first || y >= last ? RowExtent{} : rows_[std::size_t(y - first)]; };

    // The zeros are placeholders that are never painted: each colour is used only where its pen or
    // brush is set.
    const std::uint32_t brush = state_.brush ? state_.brush->pixel() : 0;
    const std::uint32_t pen = state_.pen ? state_.pen->pixel() : 0;
    for (int y = top; y < bottom; ++y) {
        const RowExtent outer = rowAt(y);
        if (outer.isEmpty())
            continue;
        if (!state_.pen) {
            fillSpan(y, outer.left, outer.right, brush);
            continue;
        }
        // Inside the outline are the pixels farther than penWidth steps (across and along rows
        // together) from the outside: the row narrowed by penWidth, and the row d away narrowed by
        // penWidth - d.
        RowExtent inner{outer.left + penWidth, outer.right - penWidth};
        // For a 10 x 10 rectangle at 0, 0 with pen width 2, row 1 meets the empty row -1 at d = 2
        // and becomes all outline. Row 2 finds only full rows and keeps the interior 2 to 8.
        for (int d = 1; d <= penWidth && !inner.isEmpty(); ++d) {
            for (const int neighbour : {y - d, y + d}) {
                const RowExtent n = rowAt(neighbour);
                if (n.isEmpty()) {
                    // An empty row within reach means the outside is too near for any interior.
                    // The break leaves the pair of neighbours, and the emptied inner ends the
                    // outer loop.
                    inner = {};
                    break;
                }
                inner.left = std::max(inner.left, n.left + penWidth - d);
                inner.right = std::min(inner.right, n.right - (penWidth - d));
            }
        }
        if (inner.isEmpty()) {
            fillSpan(y, outer.left, outer.right, pen);
            continue;
        }
        fillSpan(y, outer.left, inner.left, pen);
        // Without a brush the interior keeps the pixels already in the target.
        if (state_.brush)
            fillSpan(y, inner.left, inner.right, brush);
        fillSpan(y, inner.right, outer.right, pen);
    }
}

void Painter::drawRect(const Rect& r)
{
    const Rect device = r.translated(state_.origin);
    drawRowShape(device, [&](int) { return RowExtent{device.left, device.right}; });
}

void Painter::drawRoundRect(const Rect& r, int cornerWidth, int cornerHeight)
{
    const Rect device = r.translated(state_.origin);
    drawRowShape(device, [&](int y) { return roundRectRow(device, cornerWidth, cornerHeight, y); });
}

void Painter::drawEllipse(const Rect& bounds)
{
    const Rect device = bounds.translated(state_.origin);
    drawRowShape(device, [&](int y) { return ellipseRow(device, y); });
}

// Expects device coordinates and a pen that is set: the pen is dereferenced here without a test,
// so callers check it first. It overwrites spans_.
void Painter::strokeSegment(Point from, Point to, LineEnd end)
{
    spans_.clear();
    lineSpans(from, to, end, state_.penWidth, state_.clip, spans_);
    fillSpans(state_.pen->pixel());
}

void Painter::drawPolygon(std::span<const Point> points)
{
    // The device points have a buffer of their own because strokeSegment() reuses spans_ while the
    // outline loop still reads them.
    points_.clear();
    for (Point p : points)
        points_.push_back(p + state_.origin);
    // The interior is painted first so that the outline lies on top of it. Only rows are limited
    // to the clip here; fillDevice() cuts the columns.
    if (state_.brush) {
        spans_.clear();
        polygonSpans(points_, state_.clip.top, state_.clip.bottom, spans_);
        fillSpans(state_.brush->pixel());
    }
    if (state_.pen && points_.size() > 1) {
        // Each edge leaves out its end, which the next edge starts with.
        for (std::size_t i = 0; i < points_.size(); ++i)
            strokeSegment(points_[i], points_[(i + 1) % points_.size()], LineEnd::Excluded);
    }
}

void Painter::drawLine(Point from, Point to)
{
    if (state_.pen)
        strokeSegment(from + state_.origin, to + state_.origin, LineEnd::Excluded);
}

void Painter::drawPolyline(std::span<const Point> points)
{
    // Each segment leaves out its end and the next one starts there, so a joint is not left open;
    // the last segment's end stays excluded. Writing i + 1 < size keeps an empty list from
    // wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        drawLine(points[i], points[i + 1]);
}

void Painter::draw3dFrame(const Rect& r, Color topLeft, Color bottomRight)
{
    if (r.isEmpty())
        return;
    // The top and left edges stop one pixel short, so the top right and bottom left corners belong
    // to bottomRight. In a 4 x 4 frame topLeft paints columns 0 to 2 of the top row and rows 0 to
    // 2 of the left column.
    fillRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    fillRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    fillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    fillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

// ---- text ------------------------------------------------------------------------------------

void Painter::drawGlyph(const Glyph& glyph, int penX, int baseline, const Rect& clip)
{
    const int x0 = penX + glyph.left;
    const int y0 = baseline - glyph.top;
    const int left = std::max(x0, clip.left);
    const int right = std::min(x0 + glyph.width, clip.right);
    const int top = std::max(y0, clip.top);
    const int bottom = std::min(y0 + glyph.height, clip.bottom);
    const Color color = state_.textColor;
    const std::uint32_t ink = color.pixel();
    for (int y = top; y < bottom; ++y) {
        // The pointer is shifted back by x0 so that the loop can index it with the device column:
        // with x0 = 20, column 23 reads coverage value 3 of the row.
        const std::uint8_t* coverage = glyph.coverage.data() + std::size_t(y - y0) * glyph.width - x0;
        std::uint32_t* row = target_.row(y);
        for (int x = left; x < right; ++x) {
            const unsigned alpha = coverage[x];
            if (alpha == 255)
                row[x] = ink;
            else if (alpha != 0)
                row[x] = blend(row[x], color, alpha);
        }
    }
}

void Painter::drawText(std::u16string_view text, const Rect& r, TextFormat format)
{
    const Font* font = state_.font;
    if (!font)
        return;
    const Rect box = r.translated(state_.origin);
    // Text is confined to its box as well as to the clip, so overhanging glyphs and surplus lines
    // are cut at the box's edge.
    const Rect clip = box.intersected(state_.clip);
    if (clip.isEmpty())
        return;
    const std::u32string shown
        = format.wordWrap ? displayText(text) : fittedLine(displayText(text), *font, box.width(), format.overflow);
    // The lines hold positions in shown, not text of their own, so both must come from the same
    // converted string, which the glyph loop reads again.
    const std::vector<TextLine> lines
        = format.wordWrap ? wrapText(shown, *font, box.width()) : std::vector{singleLine(shown, *font)};
    const int lineHeight = font->lineHeight();
    // A line taller than its box gives up rows at the top (the room the face keeps for accents)
    // rather than the descenders at the bottom.
    int top = format.wordWrap ? box.top : box.top + floorHalf(box.height() - lineHeight);
    for (const TextLine& line : lines) {
        if (top >= clip.bottom)
            break;
        // Lines wholly above the clip are not drawn but still move top down, so the visible ones
        // land where a full repaint would put them.
        if (top + lineHeight > clip.top) {
            // A line that does not fit starts at the left and is cut at its end, never at its start.
            int x = line.width > box.width() ? box.left : alignedLeft(box, line.width, format.align);
            // Filled before the glyphs, since grey edges blend with the pixels already there. It
            // covers the line's own width, not the whole box.
            if (state_.textBackground)
                fillDevice(Rect{x, top, x + line.width, top + lineHeight}.intersected(clip), state_.textBackground->pixel());
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const Glyph& glyph = font->glyph(shown[i]);
                drawGlyph(glyph, x, top + font->ascent(), clip);
                // The pen advances for clipped glyphs too, because the position of later ones
                // depends on it.
                x += glyph.advance;
            }
        }
        top += lineHeight;
    }
}

Size Painter::measureText(std::u16string_view text) const
{
    if (!state_.font)
        return {};
    // Measures the full text without the fitting drawText() applies to a single line, so the width
    // can exceed that of a shortened line. Empty text still has the height of one line, but
    // without a font the size is zero.
    return {state_.font->textWidth(displayText(text)), state_.font->lineHeight()};
}

Size Painter::measureWrappedText(std::u16string_view text, int width) const
{
    if (!state_.font)
        return {};
    // Uses the same conversion and wrapping as drawText() with wordWrap, so a box of this width
    // breaks the text at the same places.
    const std::vector<TextLine> lines = wrapText(displayText(text), *state_.font, width);
    int widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.width);
    return {widest, int(lines.size()) * state_.font->lineHeight()};
}

// ---- bitmaps ---------------------------------------------------------------------------------

void Painter::copyFrom(const Bitmap& source, const Rect& sourceRect, Point destination)
{
    // Parts of sourceRect outside the source are dropped rather than painted, and the destination
    // moves along with them: a left edge of -3 starts reading at column 0 and lands 3 pixels
    // further right.
    const Rect src = sourceRect.intersected(source.rect());
    if (src.isEmpty())
        return;
    // Where the visible part of the source lands on the device, clipped.
    const Point dest = destination + state_.origin + Point{src.left - sourceRect.left, src.top - sourceRect.top};
    const Rect land = Rect::fromSize(dest.x, dest.y, src.width(), src.height()).intersected(state_.clip);
    for (int y = land.top; y < land.bottom; ++y) {
        // Steps into the source by as much as the clip took off the left of the landing area.
        const std::uint32_t* from = source.row(src.top + (y - dest.y)) + src.left + (land.left - dest.x);
        std::copy(from, from + land.width(), target_.row(y) + land.left);
    }
}

void Painter::stretchFrom(const Bitmap& source, const Rect& sourceRect, const Rect& destination)
{
    const Rect dest = destination.translated(state_.origin);
    const Rect land = dest.intersected(state_.clip);
    if (sourceRect.isEmpty() || land.isEmpty())
        return;
    std::vector<int> columns(std::size_t(land.width()));
    // Source columns are the same for each row, so they are computed once. Positions are counted
    // from the unclipped destination, so a partial repaint picks the same source pixels as a full
    // one.
    for (int x = land.left; x < land.right; ++x)
        columns[std::size_t(x - land.left)] = stretchedSource(sourceRect.left, sourceRect.width(), x - dest.left, dest.width());
    for (int y = land.top; y < land.bottom; ++y) {
        const int sy = stretchedSource(sourceRect.top, sourceRect.height(), y - dest.top, dest.height());
        // sourceRect is not clipped to the source, as that would change the scale; samples that
        // fall outside leave the target's pixels alone.
        if (sy < 0 || sy >= source.height())
            continue;
        const std::uint32_t* from = source.row(sy);
        std::uint32_t* to = target_.row(y);
        for (int x = land.left; x < land.right; ++x) {
            const int sx = columns[std::size_t(x - land.left)];
            if (sx >= 0 && sx < source.width())
                to[x] = from[sx];
        }
    }
}

void Painter::scrollRect(const Rect& r, int dx, int dy)
{
    const Rect area = r.translated(state_.origin).intersected(state_.clip);
    // Only pixels whose source also lies in the area are moved. With rows 0 to 9 and dy = 3, rows
    // 3 to 9 are written and rows 0 to 2 keep their old content, left for the caller to repaint.
    const Rect to = area.translated(dx, dy).intersected(area);
    if (to.isEmpty() || (dx == 0 && dy == 0))
        return;
    const std::size_t bytes = std::size_t(to.width()) * sizeof(std::uint32_t);
    // Rows are moved in the order that reads each row before it is overwritten.
    auto moveRow = [&](int y) { std::memmove(target_.row(y) + to.left, target_.row(y - dy) + to.left - dx, bytes); };
    // Moving down goes from the bottom up: with dy = 3, row 9 reads row 6 before row 6 is itself
    // replaced by row 3. Moving up needs the opposite order, and for a purely sideways move either
    // would do.
    if (dy > 0) {
        for (int y = to.bottom - 1; y >= to.top; --y)
            moveRow(y);
    } else {
        for (int y = to.top; y < to.bottom; ++y)
            moveRow(y);
    }
}

} // namespace qm::gfx
