#include "art/tool/Faces.h"

namespace qm::art {
namespace {

// Whether (x, y), relative to a w x h face, lies inside its cut corners.
bool inside(int x, int y, int w, int h, Corner corner)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    const int row = std::min(y, h - 1 - y);
    const int cut = row < int(corner.size()) ? corner[std::size_t(row)] : 0;
    return x >= cut && x < w - cut;
}

} // namespace

void drawFace(gfx::Bitmap& target, const gfx::Rect& r, FaceState state, const Look& look, Corner corner,
    const Backdrop& backdrop)
{
    const int w = r.width();
    const int h = r.height();
    const bool down = state == FaceState::Down;
    const auto rim = [&](int x, int y) { return inside(x, y, w, h, corner) && !(inside(x - 1, y, w, h, corner) && inside(x + 1, y, w, h, corner) && inside(x, y - 1, w, h, corner) && inside(x, y + 1, w, h, corner)); };
    for (int y = 0; y < h; ++y) {
        const gfx::Color face = down ? blend(look.downTop, look.downBottom, y, h) : blend(look.faceTop, look.faceBottom, y, h);
        for (int x = 0; x < w; ++x) {
            gfx::Color c = face;
            if (!inside(x, y, w, h, corner)) {
                c = backdrop(y);
            } else if (rim(x, y)) {
                c = look.faceEdge;
            } else {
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
    for (int y = r.top; y < r.bottom; ++y) {
        const gfx::Color c = blend(top, bottom, y - r.top, r.height());
        for (int x = r.left; x < r.right; ++x)
            target.setPixel(x, y, c);
    }
}

} // namespace qm::art
