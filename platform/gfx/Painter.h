#pragma once
// Draws into a Bitmap the way the program's screens and charts expect of a device context:
// a small state (pen, brush, font, text colour and mode, origin, clip) and integer shapes without
// anti-aliasing. All coordinates given to drawing calls are logical: the origin is added to them,
// and nothing lands outside the clip rectangle or the bitmap.
//
// Shape conventions (those of the handheld's drawing services, which the pixel constants of the
// charts and panes assume):
//   - A rectangle is filled on [left, right) x [top, bottom); its outline is drawn with the pen on
//     the inside of that area, penWidth pixels thick. Rounded rectangles and ellipses keep to their
//     bounding rectangle the same way: the outline is the band of the shape's pixels that lie within
//     penWidth steps of a pixel outside it, and the brush fills the rest. Without a pen the brush
//     fills the whole shape; without a brush only the outline is drawn.
//   - A line from A to B draws A and every pixel up to, but not including, B. Its pixels do not
//     depend on its direction. A wider pen covers penWidth pixels across the line at each step.
//   - A polygon fills the pixels that lie inside it (a pixel stands for the point of its
//     coordinates; even-odd rule; a pixel on an edge belongs to the polygon on the edge's right or
//     below it, so two polygons sharing an edge neither leave a gap nor overlap), then strokes its
//     outline through every vertex, last one included. Neighbours draw a shared edge identically.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Raster.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qm::gfx {

class Font;
struct Glyph;

enum class HorizontalAlign { Left, Centre, Right };

// What a single line that is not a number shows when it is too wide for its rectangle: its start,
// cut at the rectangle's right edge, or its start up to a "…" that ends inside the rectangle.
enum class TextOverflow { Cut, Ellipsis };

// How drawText lays out its text in the rectangle.
struct TextFormat {
    HorizontalAlign align = HorizontalAlign::Left;
    bool wordWrap = false; // false: one line, centred vertically; true: broken at word boundaries from the top
    TextOverflow overflow = TextOverflow::Cut;
};

class Painter {
public:
    explicit Painter(Bitmap& target);

    Bitmap& target() { return target_; }

    // ---- state -------------------------------------------------------------------------------
    void setPen(Color color, int width = 1);
    void setNoPen();
    void setBrush(Color color);
    void setNoBrush();
    void setFont(const Font* font) { state_.font = font; }
    const Font* font() const { return state_.font; }
    void setTextColor(Color color) { state_.textColor = color; }
    // Opaque text first fills each line's box with the colour; transparent text (the default)
    // leaves the background as it is.
    void setTextBackground(std::optional<Color> opaqueColor) { state_.textBackground = opaqueColor; }

    // The device position of logical (0, 0).
    Point origin() const { return state_.origin; }
    void setOrigin(Point origin) { state_.origin = origin; }
    void translate(int dx, int dy) { state_.origin = state_.origin + Point{dx, dy}; }

    // The clip in logical coordinates. setClip replaces it (still limited to the bitmap);
    // intersectClip narrows it.
    Rect clipRect() const { return state_.clip.translated(-state_.origin.x, -state_.origin.y); }
    void setClip(const Rect& logical);
    void intersectClip(const Rect& logical);

    void save() { saved_.push_back(state_); }
    void restore();

    // Saves the state on construction and restores it on destruction.
    class StateSaver {
    public:
        explicit StateSaver(Painter& p) : painter_(p) { painter_.save(); }
        ~StateSaver() { painter_.restore(); }
        StateSaver(const StateSaver&) = delete;
        StateSaver& operator=(const StateSaver&) = delete;

    private:
        Painter& painter_;
    };

    // ---- shapes ------------------------------------------------------------------------------
    void fillRect(const Rect& r, Color color);
    void setPixel(Point p, Color color);
    void drawRect(const Rect& r);                                   // pen outline, brush inside
    // Corners are the quarters of a cornerWidth x cornerHeight ellipse.
    void drawRoundRect(const Rect& r, int cornerWidth, int cornerHeight);
    void drawEllipse(const Rect& bounds);
    void drawPolygon(std::span<const Point> points);                // brush fill, then pen outline
    void drawLine(Point from, Point to);
    // Lines from each point to the next; the last point is not drawn.
    void drawPolyline(std::span<const Point> points);

    // Light top and left, dark right and bottom one-pixel edges on the inside of r; the top-right
    // and bottom-left corner pixels belong to the dark edges.
    void draw3dFrame(const Rect& r, Color topLeft, Color bottomRight);

    // ---- text --------------------------------------------------------------------------------
    // Draws text in r with the current font and text colour; "&&" shows one "&", a single "&"
    // shows as it is. Nothing lands outside r. One line is centred vertically in r (and may stick
    // out of r's top and bottom, clipped); wrapped lines run down from r's top. Without a font
    // nothing is drawn.
    void drawText(std::u16string_view text, const Rect& r, TextFormat format);
    // Width and height of one line of text in the current font ("&&" counted as one "&"); 0 x 0
    // without a font.
    Size measureText(std::u16string_view text) const;
    // The widest line and the total height of the text word-wrapped to `width`, as drawText with
    // wordWrap would lay it out.
    Size measureWrappedText(std::u16string_view text, int width) const;

    // ---- bitmaps -----------------------------------------------------------------------------
    void copyFrom(const Bitmap& source, const Rect& sourceRect, Point destination);
    // Copies sourceRect scaled to fill destination, each destination pixel taking the source pixel
    // under its centre; pixels whose source lies outside the bitmap are left alone.
    void stretchFrom(const Bitmap& source, const Rect& sourceRect, const Rect& destination);
    // Moves the pixels of r by (dx, dy) within r; the uncovered strip keeps its old pixels. Only the
    // part of r inside the clip takes part, as source and as destination.
    void scrollRect(const Rect& r, int dx, int dy);

private:
    struct State {
        std::optional<Color> pen = Color{};
        int penWidth = 1;
        std::optional<Color> brush = Color{255, 255, 255};
        const Font* font = nullptr;
        Color textColor{};
        std::optional<Color> textBackground;
        Point origin{};
        Rect clip{}; // device coordinates, always inside the bitmap
    };

    // Fills a device-space rectangle, already clipped or not.
    void fillDevice(Rect device, std::uint32_t pixel);
    // Fills [left, right) of device row y, clipped.
    void fillSpan(int y, int left, int right, std::uint32_t pixel);
    void fillSpans(std::uint32_t pixel);
    // Fills and outlines a shape of one run per row; rowOf(y) gives the run of device row y.
    template <typename RowOf>
    void drawRowShape(const Rect& device, RowOf rowOf);
    void strokeSegment(Point from, Point to, LineEnd end);
    void drawGlyph(const Glyph& glyph, int penX, int baseline, const Rect& clip);

    Bitmap& target_;
    State state_;
    std::vector<State> saved_;
    // Scratch space the shapes drawn through one painter share, to spare an allocation per shape.
    std::vector<Span> spans_;
    std::vector<RowExtent> rows_;
    std::vector<Point> points_;
};

} // namespace qm::gfx
