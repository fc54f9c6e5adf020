#pragma once
// Draws into a Bitmap the way the program's screens and charts expect of a device context:
// a small state (pen, brush, font, text colour and mode, origin, clip) and integer shapes without
// anti-aliasing. All coordinates given to drawing calls are logical: the origin is added to them,
// and nothing lands outside the clip rectangle or the bitmap.
//
// Shape conventions (those of the handheld's drawing services, which the pixel constants of the
// charts and panes assume):
//   - A rectangle is filled on [left, right) x [top, bottom); its outline is drawn with the pen on
//     the inside of that area.
//   - A line from A to B draws A and every pixel up to, but not including, B.
//   - A polygon fills the pixels whose centres lie inside it (the same rule for its neighbours, so
//     two polygons sharing an edge neither leave a gap nor overlap), then strokes its outline.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qm::gfx {

class Font;

enum class HorizontalAlign { Left, Centre, Right };

// How drawText lays out its text in the rectangle.
struct TextFormat {
    HorizontalAlign align = HorizontalAlign::Left;
    bool wordWrap = false; // false: one line, centred vertically; true: broken at word boundaries from the top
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
    void drawRoundRect(const Rect& r, int cornerWidth, int cornerHeight);
    void drawEllipse(const Rect& bounds);
    void drawPolygon(std::span<const Point> points);                // brush fill, then pen outline
    void drawLine(Point from, Point to);
    void drawPolyline(std::span<const Point> points);

    // ---- text --------------------------------------------------------------------------------
    // Draws text in r with the current font and text colour; "&&" shows one "&".
    void drawText(std::u16string_view text, const Rect& r, TextFormat format);
    // Width and height of one line of text in the current font ("&&" counted as one "&").
    Size measureText(std::u16string_view text) const;

    // ---- bitmaps -----------------------------------------------------------------------------
    void copyFrom(const Bitmap& source, const Rect& sourceRect, Point destination);
    void stretchFrom(const Bitmap& source, const Rect& sourceRect, const Rect& destination);
    // Moves the pixels of r by (dx, dy) within r; the uncovered strip keeps its old pixels.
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
    void fillDevice(Rect device, Color color);

    Bitmap& target_;
    State state_;
    std::vector<State> saved_;
};

} // namespace qm::gfx
