/*
 * Creates bitmaps, taking negative sizes as zero, and bounds-checks single pixels, which row()
 * does not.
 */
#include "platform/gfx/Bitmap.h"

namespace qm::gfx {

// pixels_ is sized from the clamped members, so it must stay declared after them.
Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , pixels_(std::size_t(width_) * std::size_t(height_), fill.pixel())
{
}

Color Bitmap::pixel(int x, int y) const
{
    if (!rect().contains({x, y}))
        return {};
    return Color::fromPixel(row(y)[x]);
}

void Bitmap::setPixel(int x, int y, Color c)
{
    if (rect().contains({x, y}))
        row(y)[x] = c.pixel();
}

} // namespace qm::gfx
