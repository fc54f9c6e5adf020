#pragma once
// A pane: one drawable part of a screen (a label, a field, a button, a list cell, a chart). It
// lies on a Canvas in the canvas's coordinates and reports pen and scroll events to its
// PaneListener, normally the screen that owns it. Its look comes from its PaneStyle (a default
// style when it has none) and, for a picture background, from the PictureCache.
//
// Drawing, in this order:
//   1. with style.preFill, the bounds are filled with preFillColor;
//   2. when the frame rectangle is not empty, its background and frame: a solid background fills
//      it with backgroundColor; otherwise the picture named by pictureName, or, without a name
//      but with a pictureOffset, the background picture of the whole screen, is copied into the
//      bounds from the pictureOffset of the picture (so that a pane can show the part of the
//      background that lies behind it); then the frame of style.frameKind in lineColor;
//   3. the text, transparently, in the text rectangle: disabledTextColor when the pane is
//      disabled, highlightTextColor when drawn highlighted, textColor otherwise.

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/ScreenItem.h"
#include "shell/PaneStyle.h"

#include <optional>
#include <string>
#include <vector>

namespace qm::shell {

class Canvas;
class PaneListener;
class Picture;

enum class PaneState { Normal, Highlighted };
enum class Update { Later, Now };

class Pane {
public:
    Pane() = default;
    virtual ~Pane();
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    virtual void draw(gfx::Painter& painter, PaneState state);
    // Puts the pane on canvas (null: on none). Panes are attached through Canvas::addPane.
    virtual void attach(Canvas* canvas);
    // Marks the bounds to be drawn again (without erasing), at once with Update::Now. Nothing
    // happens while the pane is on no canvas.
    virtual void invalidate(Update update);
    // Appends what the pane shows for the test Driver: its text at its bounds, in the pane's
    // canvas coordinates, topmost first.
    virtual void listItems(std::vector<ui::ScreenItem>& items) const;

    void setListener(PaneListener* listener) { listener_ = listener; }
    PaneListener* listener() const { return listener_; }
    Canvas* canvas() const { return canvas_; }
    // The bounds in the coordinates of the canvas's parent (the host window); empty while the
    // pane is on no canvas.
    gfx::Rect rectInHost() const;
    // The style drawn with: the pane's own, or the default one.
    const PaneStyle& effectiveStyle() const;

    std::u16string text;
    std::u16string pictureName;
    const Picture* picture = nullptr; // the picture in use, taken from the cache on first draw
    gfx::Rect bounds;                 // hit-testing and invalidation
    gfx::Rect textRect;
    gfx::Rect frameRect;              // background and frame; empty: none
    std::optional<gfx::Point> pictureOffset; // the point of the picture drawn at the bounds' top left
    PaneStyle* style = nullptr;       // not owned; null: the default style
    bool enabled = true;
    bool visible = true;              // whether a composite pane draws this cell
    bool edited = false;              // the in-place editor or the keypad changed the text

private:
    void drawBackground(gfx::Painter& painter, const PaneStyle& s);

    PaneListener* listener_ = nullptr;
    Canvas* canvas_ = nullptr;
};

} // namespace qm::shell
