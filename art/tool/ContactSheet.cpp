#include "art/tool/ContactSheet.h"

#include <algorithm>

namespace qm::art {
namespace {

constexpr int margin = 8;
constexpr int gap = 8;

struct Placement {
    const PictureFile* picture;
    gfx::Point single; // where the picture lands at 1x
    gfx::Point doubled; // and at 2x
};

void copyScaled(gfx::Bitmap& target, const gfx::Bitmap& source, gfx::Point at, int scale)
{
    for (int y = 0; y < source.height() * scale; ++y)
        for (int x = 0; x < source.width() * scale; ++x)
            target.setPixel(at.x + x, at.y + y, source.pixel(x / scale, y / scale));
}

} // namespace

gfx::Bitmap contactSheet(const std::vector<PictureFile>& pictures, gfx::Color ground)
{
    int inner = 0;
    for (const PictureFile& p : pictures)
        inner = std::max(inner, 2 * p.bitmap.width());
    // Side by side where both sizes fit across, else the doubled one below.
    std::vector<Placement> placements;
    int y = margin;
    for (const PictureFile& p : pictures) {
        const int w = p.bitmap.width();
        const int h = p.bitmap.height();
        if (w + gap + 2 * w <= inner) {
            placements.push_back({&p, {margin, y}, {margin + w + gap, y}});
            y += 2 * h + gap;
        } else {
            placements.push_back({&p, {margin, y}, {margin, y + h + gap}});
            y += 3 * h + 2 * gap;
        }
    }
    gfx::Bitmap sheet(inner + 2 * margin, y - gap + margin, ground);
    for (const Placement& p : placements) {
        copyScaled(sheet, p.picture->bitmap, p.single, 1);
        copyScaled(sheet, p.picture->bitmap, p.doubled, 2);
    }
    return sheet;
}

} // namespace qm::art
