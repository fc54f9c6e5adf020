#pragma once
// How a pane looks: colours, text format and font, and the kind of frame drawn around its
// background. Panes hold a pointer to a style, and several panes may share one, so changing a
// shared style changes all of them. Copying a style gives an independent one with the same values.

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"

#include <string>

namespace qm::shell {

// The frame kinds. Any other value fills the frame rectangle and then draws the edges whose bits
// it holds (for example edgeTop | edgeBottom for a ruled row).
namespace frame {
inline constexpr int fill = 0;       // the frame rectangle filled
inline constexpr int rectangle = 1;  // filled and outlined with the line colour
inline constexpr int rounded = 2;    // the same with corners rounded by the corner size
inline constexpr int raised3d = 3;   // filled, with a 3-D frame one pixel outside it
inline constexpr int edgeLeft = 0x100;
inline constexpr int edgeTop = 0x200;
inline constexpr int edgeRight = 0x400;
inline constexpr int edgeBottom = 0x800;
} // namespace frame

struct PaneStyle {
    gfx::Color preFillColor{255, 255, 255};
    gfx::Color backgroundColor{0, 0, 0};
    gfx::Color lineColor{0, 0, 255};
    gfx::Color highlightTextColor{255, 0, 0};
    gfx::Color frameLightColor{};   // set by the screens that use frame::raised3d
    gfx::Color frameDarkColor{};
    gfx::Color textColor{0, 0, 255};
    gfx::Color disabledTextColor{128, 128, 128};
    std::u16string name{};          // for the reader of the code; not drawn
    bool wordWrap = false;          // false: one line centred vertically
    bool solidBackground = true;    // false: the background comes from a picture
    bool preFill = false;           // fill the bounds with preFillColor before anything else
    const gfx::Font* font = nullptr; // a FontSet entry; none keeps the painter's font
    int cornerSize = 6;
    int frameKind = frame::fill;
    gfx::HorizontalAlign alignment = gfx::HorizontalAlign::Left;
    gfx::TextOverflow overflow = gfx::TextOverflow::Cut; // a single line too wide for its text rectangle
};

} // namespace qm::shell
