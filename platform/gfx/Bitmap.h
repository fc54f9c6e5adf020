#pragma once
// A width x height image of 32-bit pixels (0x00RRGGBB), rows top to bottom. The device screen,
// decoded pictures and off-screen drawing all use it.

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <vector>

namespace qm::gfx {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    Rect rect() const { return {0, 0, width_, height_}; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }

    // Pixels outside the bitmap read as black and ignore writes.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace qm::gfx
