#include "platform/gfx/Painter.h"

#include <algorithm>

namespace qm::gfx {

Painter::Painter(Bitmap& target)
    : target_(target)
{
    state_.clip = target_.rect();
}

void Painter::setPen(Color color, int width)
{
    state_.pen = color;
    state_.penWidth = std::max(width, 1);
}

void Painter::setNoPen() { state_.pen.reset(); }
void Painter::setBrush(Color color) { state_.brush = color; }
void Painter::setNoBrush() { state_.brush.reset(); }

void Painter::setClip(const Rect& logical)
{
    state_.clip = logical.translated(state_.origin).intersected(target_.rect());
}

void Painter::intersectClip(const Rect& logical)
{
    state_.clip = state_.clip.intersected(logical.translated(state_.origin));
}

void Painter::restore()
{
    if (saved_.empty())
        return;
    state_ = saved_.back();
    saved_.pop_back();
}

void Painter::fillDevice(Rect device, Color color)
{
    device = device.intersected(state_.clip);
    if (device.isEmpty())
        return;
    const std::uint32_t p = color.pixel();
    for (int y = device.top; y < device.bottom; ++y) {
        std::uint32_t* row = target_.row(y);
        std::fill(row + device.left, row + device.right, p);
    }
}

void Painter::fillRect(const Rect& r, Color color) { fillDevice(r.translated(state_.origin), color); }

void Painter::setPixel(Point p, Color color)
{
    const Point d = p + state_.origin;
    if (state_.clip.contains(d))
        target_.row(d.y)[d.x] = color.pixel();
}

void Painter::copyFrom(const Bitmap& source, const Rect& sourceRect, Point destination)
{
    const Rect src = sourceRect.intersected(source.rect());
    if (src.isEmpty())
        return;
    // Where the visible part of the source lands on the device, clipped.
    const Point dest = destination + state_.origin + Point{src.left - sourceRect.left, src.top - sourceRect.top};
    const Rect land = Rect::fromSize(dest.x, dest.y, src.width(), src.height()).intersected(state_.clip);
    for (int y = land.top; y < land.bottom; ++y) {
        const std::uint32_t* from = source.row(src.top + (y - dest.y)) + src.left + (land.left - dest.x);
        std::copy(from, from + land.width(), target_.row(y) + land.left);
    }
}

} // namespace qm::gfx
