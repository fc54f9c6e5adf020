/*
 * Paints pressable faces pixel by pixel and fills plain areas with vertical gradients. For a face,
 * each pixel is classed by its position in the rounded shape as backdrop, rim, bevel or gradient,
 * and the state picks the colours. Both functions take their row colours from blend, so the first
 * row has exactly the top colour and, from two rows up, the last has the bottom one.
 */
#include "art/tool/Faces.h"

#include "platform/gfx/Painter.h"
#include "platform/gfx/Raster.h"

namespace qm::art {

void drawFace(gfx::Bitmap& target, const gfx::Rect& r, FaceState state, const Look& look, int corner,
    const Backdrop& backdrop)
{
    const int w = r.width();
    const int h = r.height();
    const bool down = state == FaceState::Down;
    // The face's own shape, in coordinates relative to r.
    const auto inside = [&](int x, int y) {
        if (y < 0 || y >= h)
            return false;
        const gfx::RowExtent row = gfx::roundRectRow({0, 0, w, h}, corner, corner, y);
        return x >= row.left && x < row.right;
    };
    // A rim pixel lies inside but has at least one of its four direct neighbours outside, so the
    // rim follows the rounded corners too.
    const auto rim = [&](int x, int y) {
        return inside(x, y) && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1));
    };
    for (int y = 0; y < h; ++y) {
        const gfx::Color face = down ? blend(look.downTop, look.downBottom, y, h) : blend(look.faceTop, look.faceBottom, y, h);
        for (int x = 0; x < w; ++x) {
            gfx::Color c = face;
            if (!inside(x, y)) {
                c = backdrop(y);
            } else if (rim(x, y)) {
                c = look.faceEdge;
            } else {
                // A pixel near both rims, as at the inner top right corner, keeps the gradient, so
                // light and shadow never meet there. Held down, the bottom right gets no shade.
                const bool nearTopLeft = rim(x - 1, y) || rim(x, y - 1);
                const bool nearBottomRight = rim(x + 1, y) || rim(x, y + 1);
                if (nearTopLeft && !nearBottomRight)
                    c = down ? look.downShade : look.white;
                else if (nearBottomRight && !nearTopLeft && !down)
                    c = look.faceShade;
            }
            target.setPixel(r.left + x, r.top + y, c);
        }
    }
}

void fillGradient(gfx::Bitmap& target, const gfx::Rect& r, gfx::Color top, gfx::Color bottom)
{
    gfx::Painter p(target);
    for (int y = r.top; y < r.bottom; ++y)
        p.fillRect({r.left, y, r.right, y + 1}, blend(top, bottom, y - r.top, r.height()));
}

} // namespace qm::art
