#pragma once
// A small picture drawn pixel by pixel in a text file, and how it lands on a bitmap.
//
// Format: first the legend, one line per character, "c = colour" where colour is a name from the
// palette or "clear" (the pixel is not drawn, so whatever lies beneath shows); then the rows, one
// line per pixel row, one legend character per pixel, all rows of the same width. Comments
// ('#' lines) and empty lines may stand anywhere.
//
//     # a 3 x 2 example
//     . = clear
//     k = ink
//     .k.
//     kkk

#include "art/tool/Diagnostics.h"
#include "art/tool/Palette.h"
#include "platform/gfx/Bitmap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::art {

struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<std::optional<gfx::Color>> pixels; // rows top to bottom; nothing for a clear pixel

    std::optional<gfx::Color> at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    gfx::Size size() const { return {width, height}; }
    // The same picture flipped left to right.
    Sprite mirrored() const;
};

Sprite parseSprite(std::string_view text, const std::string& fileName, const Palette& palette, Diagnostics& diagnostics);

// Draws the sprite's pixels that are not clear with its top-left corner at topLeft.
void drawSprite(gfx::Bitmap& target, const Sprite& sprite, gfx::Point topLeft);

} // namespace qm::art
