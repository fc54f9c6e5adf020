#pragma once
// The raised face every pressable picture is built on (strip buttons, calculator keys, arrows,
// selector fields), at rest and held down, and the gradients of the large plain areas.
//
// A face is a one-pixel rim in face-edge around a vertical gradient. At rest it is light, with a
// white bevel inside the top and left rim and a shadow inside the bottom and right; held down the
// face is darker, the shadow moves to the top and left, and whatever is drawn on it moves one
// pixel right and down (pressOffset), so the press reads even at a glance.

#include "art/tool/Look.h"
#include "platform/gfx/Bitmap.h"

#include <functional>

namespace qm::art {

enum class FaceState { Rest, Down };

// Corner sizes, as the painter's rounded rectangles take them (the width and height of the
// ellipse whose quarters round the corners). The graph screens outline their selector fields
// with corner 6, so a field tile of that corner lies exactly under the outline.
constexpr int buttonCorner = 8;   // cuts 2 pixels and 1 from a 30 x 30 face
constexpr int keyCorner = 4;      // cuts 1 pixel
constexpr int fieldCorner = 6;
constexpr int squareCorner = 0;

// The colour behind the face at a row of r (counted from r.top): what the cut corners show.
using Backdrop = std::function<gfx::Color(int row)>;

void drawFace(gfx::Bitmap& target, const gfx::Rect& r, FaceState state, const Look& look, int corner,
    const Backdrop& backdrop);

constexpr gfx::Point pressOffset(FaceState state) { return state == FaceState::Down ? gfx::Point{1, 1} : gfx::Point{0, 0}; }

// Fills r row by row from top to bottom.
void fillGradient(gfx::Bitmap& target, const gfx::Rect& r, gfx::Color top, gfx::Color bottom);

} // namespace qm::art
