#include "shell/Picture.h"

#include "platform/gfx/GifDecoder.h"

namespace qm::shell {

bool Picture::load(const std::filesystem::path& path)
{
    bitmap_ = gfx::decodeProgramPicture(path);
    return bitmap_.has_value();
}

void Picture::draw(gfx::Painter& painter, int x, int y, int width, int height) const
{
    if (!bitmap_)
        return;
    // Natural size needs -1 in both; a single -1 goes to the stretch as an actual dimension.
    if (width == -1 && height == -1)
        painter.copyFrom(*bitmap_, bitmap_->rect(), {x, y});
    else
        painter.stretchFrom(*bitmap_, bitmap_->rect(), gfx::Rect::fromSize(x, y, width, height));
}

void Picture::drawPart(gfx::Painter& painter, gfx::Point source, gfx::Point destination, int width, int height) const
{
    if (bitmap_)
        painter.copyFrom(*bitmap_, gfx::Rect::fromSize(source.x, source.y, width, height), destination);
}

} // namespace qm::shell
