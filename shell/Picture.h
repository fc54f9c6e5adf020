#pragma once
// A decoded picture file (one of the GIF files beside the program) and the two ways the screens
// draw it: whole, at natural size or stretched, and a part of it copied unscaled. Pictures are
// decoded once, kept by the PictureCache for the whole run and drawn by plain pixel copies.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"

#include <filesystem>
#include <optional>

namespace qm::shell {

class Picture {
public:
    // Replaces whatever the picture held by the picture file at path; false (and an empty
    // picture, 0 x 0) when the file cannot be read or decoded.
    bool load(const std::filesystem::path& path);

    int width() const { return bitmap_ ? bitmap_->width() : 0; }
    int height() const { return bitmap_ ? bitmap_->height() : 0; }
    const gfx::Bitmap* bitmap() const { return bitmap_ ? &*bitmap_ : nullptr; }

    // The whole picture at (x, y): at its natural size when width and height are both -1,
    // otherwise stretched to width x height.
    void draw(gfx::Painter& painter, int x, int y, int width = -1, int height = -1) const;
    // The width x height rectangle at source of the picture, unscaled, to destination.
    void drawPart(gfx::Painter& painter, gfx::Point source, gfx::Point destination, int width, int height) const;

private:
    std::optional<gfx::Bitmap> bitmap_;
};

} // namespace qm::shell
