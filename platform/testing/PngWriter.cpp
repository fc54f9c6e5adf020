/*
 * Packs the bitmap's 32-bit pixels into tight RGB bytes and hands them to libpng's simplified
 * write call, whose result is returned.
 */
#include "platform/testing/PngWriter.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace qm::testing {

bool writePng(const gfx::Bitmap& bitmap, const std::filesystem::path& path)
{
    if (bitmap.isEmpty())
        return false;
    std::vector<std::uint8_t> rgb;
    // Widened before multiplying, so the size is not computed in int.
    rgb.reserve(std::size_t(bitmap.width()) * std::size_t(bitmap.height()) * 3);
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint32_t* row = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            // 0x00112233 becomes the bytes 0x11, 0x22, 0x33; the top byte is dropped.
            rgb.push_back(std::uint8_t(row[x] >> 16));
            rgb.push_back(std::uint8_t(row[x] >> 8));
            rgb.push_back(std::uint8_t(row[x]));
        }
    }
    png_image image;
    // libpng requires the structure zeroed before the version is set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bitmap.width());
    image.height = png_uint_32(bitmap.height());
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 means rows without padding, as packed above.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

} // namespace qm::testing
