/*
 * Lays the pictures out in one column on a single bitmap, each under its name, at 1x and 2x. One
 * pass finds the widest doubled picture and the next fixes the positions and the total height.
 * Only then is the bitmap created and painted, since its size must be known first.
 */
#include "art/tool/ContactSheet.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"
#include "platform/sys/TextConversion.h"

#include <algorithm>

namespace qm::art {
namespace {

constexpr int margin = 8;
constexpr int gap = 8;

struct Placement {
    // Points into the caller's vector, so that must stay unchanged until painting is done.
    const PictureFile* picture;
    gfx::Point label;
    gfx::Point single;  // where the picture lands at 1x
    gfx::Point doubled; // and at 2x
};

} // namespace

gfx::Bitmap contactSheet(const std::vector<PictureFile>& pictures, gfx::Color ground, gfx::Color label,
    Diagnostics& diagnostics)
{
    const std::unique_ptr<gfx::Font> font = gfx::Font::create("Tahoma", 85, gfx::FontWeight::Bold);
    if (!font)
        diagnostics.add("contact sheet", 0, "no font could be loaded for the file names");
    const int labelHeight = font ? font->lineHeight() + 2 : 0;

    int inner = 0;
    for (const PictureFile& p : pictures)
        inner = std::max(inner, 2 * p.bitmap.width());
    // Side by side where both sizes fit across, else the doubled one below.
    std::vector<Placement> placements;
    int y = margin;
    for (const PictureFile& p : pictures) {
        const int w = p.bitmap.width();
        const int h = p.bitmap.height();
        const gfx::Point labelAt{margin, y};
        y += labelHeight;
        // If the widest picture is 240, inner is 480: a 16-wide picture needs 16 + 8 + 32 = 56 and
        // fits, while the 240-wide one needs 728 and is stacked.
        if (w + gap + 2 * w <= inner) {
            placements.push_back({&p, labelAt, {margin, y}, {margin + w + gap, y}});
            y += 2 * h + 2 * gap;
        } else {
            placements.push_back({&p, labelAt, {margin, y}, {margin, y + h + gap}});
            y += 3 * h + 3 * gap;
        }
    }
    // Both branches leave two gaps after a picture; the last one's come off before the bottom
    // margin goes on.
    gfx::Bitmap sheet(inner + 2 * margin, y - 2 * gap + margin, ground);
    gfx::Painter painter(sheet);
    painter.setFont(font.get());
    painter.setTextColor(label);
    for (const Placement& p : placements) {
        const gfx::Bitmap& b = p.picture->bitmap;
        painter.drawText(sys::widen(p.picture->name), gfx::Rect::fromSize(p.label.x, p.label.y, inner, labelHeight), {});
        painter.copyFrom(b, b.rect(), p.single);
        painter.stretchFrom(b, b.rect(), gfx::Rect::fromSize(p.doubled.x, p.doubled.y, 2 * b.width(), 2 * b.height()));
    }
    return sheet;
}

} // namespace qm::art
