/*
 * Repacks a bitmap's 32-bit pixels into a tight array of three-byte RGB, dropping each pixel's top
 * byte, and has libpng encode the array to a file in one call.
 */
#include "platform/gfx/PngWriter.h"

#include <png.h>

#include <cstring>
#include <span>
#include <vector>

namespace qm::gfx {

bool writePng(const Bitmap& bitmap, const std::filesystem::path& path)
{
    if (bitmap.isEmpty())
        return false;
    // libpng's simplified interface reports errors by its result instead of by longjmp, which
    // would skip C++ destructors.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bitmap.width());
    image.height = png_uint_32(bitmap.height());
    image.format = PNG_FORMAT_RGB;

    std::vector<png_byte> rgb(std::size_t(bitmap.width()) * std::size_t(bitmap.height()) * 3);
    png_byte* out = rgb.data();
    for (int y = 0; y < bitmap.height(); ++y) {
        for (const std::uint32_t p : std::span(bitmap.row(y), std::size_t(bitmap.width()))) {
            *out++ = png_byte(p >> 16);
            *out++ = png_byte(p >> 8);
            *out++ = png_byte(p);
        }
    }
    // The zero row stride means rows follow each other without padding, just as the loop packed
    // them; the zero before the buffer says the samples are already 8-bit.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

} // namespace qm::gfx
