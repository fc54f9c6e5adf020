// Reading GIF pictures and writing PNG screenshots, against files the tests make with giflib and
// read back with libpng.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/GifDecoder.h"
#include "platform/gfx/PngWriter.h"
#include "tests/support/TestEnvironment.h"

#include <gif_lib.h>
#include <png.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace qm::gfx;
namespace fs = std::filesystem;

namespace {


// These are the palette entries of writeGif in index order, 0 to 3. The expected pixels rely on
// the two agreeing, so change them together.
constexpr Color white = rgb(255, 255, 255);
constexpr Color red = rgb(255, 0, 0);
constexpr Color green = rgb(0, 255, 0);
constexpr Color blue = rgb(0, 0, 255);

// A GIF with the palette white, red, green, blue (background blue) on a width x height screen and
// one image of index rows at `frame`, written the way giflib's encoder writes it.
struct GifPicture {
    int width;
    int height;
    Rect frame;
    // Rows run from top to bottom whether or not the picture is interlaced. There must be at least
    // frame.height() of them, each with at least frame.width() indices, since writeGif reads that
    // many without checking.
    std::vector<std::vector<GifPixelType>> rows;
    bool interlace = false;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// A failed ASSERT here leaves only this function. The calling test carries on and then fails at
// its decode.
void writeGif(const fs::path& path, const GifPicture& picture)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_TRUE(gif);
    GifColorType colours[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // giflib accepts only a power of two as the number of colours. EGifPutScreenDesc copies the
    // map, so it can be freed straight after the call.
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EXPECT_EQ(EGifPutScreenDesc(gif, picture.width, picture.height, 8, 3, map), GIF_OK);
    GifFreeMapObject(map);
    // The transparent index travels in a graphics control extension, which applies to the image
    // that follows it, so it has to be written before the image descriptor.
    if (picture.transparentIndex != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock control{};
        control.TransparentColor = picture.transparentIndex;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), GIF_OK);
    }
    const Rect& f = picture.frame;
    EXPECT_EQ(EGifPutImageDesc(gif, f.left, f.top, f.width(), f.height(), picture.interlace, nullptr), GIF_OK);
    std::vector<int> order;
    // giflib only records the interlace flag and writes lines in the order it gets them, so the
    // four passes are laid out here. Eleven rows go out as 0, 8, then 4, then 2, 6, 10, then 1, 3,
    // 5, 7, 9.
    if (picture.interlace) {
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = first; y < f.height(); y += step)
                order.push_back(y);
    } else {
        for (int y = 0; y < f.height(); ++y)
            order.push_back(y);
    }
    for (int y : order) {
        // EGifPutLine takes a non-const pointer and masks the pixels in place, hence the copy of
        // the row.
        std::vector<GifPixelType> line = picture.rows[std::size_t(y)];
        EXPECT_EQ(EGifPutLine(gif, line.data(), f.width()), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators do not skip white space, so each byte is kept. A file that cannot be
    // opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::optional<Bitmap> readPng(const fs::path& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    // The format is set after the header is read, because that step fills in the file's own
    // format, and before PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return std::nullopt;
    Bitmap b(int(image.width), int(image.height));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            // A row stride of 0 in the read call means tightly packed rows. In a picture 240 wide,
            // pixel (2, 1) starts at byte (240 + 2) * 3 = 726.
            const png_byte* p = bytes.data() + (std::size_t(y) * b.width() + x) * 3;
            b.setPixel(x, y, rgb(p[0], p[1], p[2]));
        }
    return b;
}

} // namespace

TEST(GifDecoder, DecodesTheFirstImageOnItsScreen)
{
    const qm::testing::TemporaryFolder folder;
    const fs::path dir = folder.path();
    // Index 2 transparent: the background (blue) shows there and around the frame.
    const GifPicture framed{6, 4, {1, 1, 5, 3}, {{0, 1, 2, 1}, {2, 2, 0, 0}}, false, 2};
    // The frame is 4 x 2 with its corner at (1, 1). Its first row 0, 1, 2, 1 lands on x 1 to 4 as
    // white, red, background, red.
    writeGif(dir / "framed.gif", framed);
    const auto b = decodeGif(dir / "framed.gif");
    ASSERT_TRUE(b);
    const Color expected[4][6] = {
        {blue, blue, blue, blue, blue, blue},
        {blue, white, red, blue, red, blue},
        {blue, blue, blue, white, white, blue},
        {blue, blue, blue, blue, blue, blue},
    };
    ASSERT_EQ(b->size(), (Size{6, 4}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(b->pixel(x, y), expected[y][x]) << x << "," << y;

    // Interlaced rows come back in their places.
    GifPicture interlaced{3, 11, {0, 0, 3, 11}, {}, true};
    // Neighbouring rows differ in colour, so a decoder that ignored the interlacing would be
    // caught: the second row stored is row 8, which is white, where row 1 must be red.
    for (int y = 0; y < 11; ++y)
        interlaced.rows.push_back(std::vector<GifPixelType>(3, GifPixelType(y % 4)));
    writeGif(dir / "interlaced.gif", interlaced);
    const auto i = decodeGif(dir / "interlaced.gif");
    ASSERT_TRUE(i);
    const Color byIndex[] = {white, red, green, blue};
    for (int y = 0; y < 11; ++y)
        EXPECT_EQ(i->pixel(1, y), byIndex[y % 4]) << y;
}

TEST(GifDecoder, RefusesBrokenMissingAndOversizedFiles)
{
    const qm::testing::TemporaryFolder folder;
    const fs::path dir = folder.path();
    // Only the screen is one pixel too wide; the image on it is 2 x 2. The limit therefore applies
    // to the screen, and the next file shows that maxGifSide itself is still accepted.
    GifPicture big{maxGifSide + 1, 2, {0, 0, 2, 2}, {{1, 1}, {1, 1}}};
    writeGif(dir / "wide.gif", big);
    GifPicture largest{maxGifSide, 1, {0, 0, 1, 1}, {{1}}};
    writeGif(dir / "largest.gif", largest);
    EXPECT_TRUE(decodeGif(dir / "largest.gif"));

    GifPicture whole{8, 8, {0, 0, 8, 8}, std::vector<std::vector<GifPixelType>>(8, std::vector<GifPixelType>(8, 1))};
    writeGif(dir / "whole.gif", whole);
    const std::string bytes = readBytes(dir / "whole.gif");
    writeBytes(dir / "truncated.gif", bytes.substr(0, bytes.size() / 2));
    // The screen descriptor and its colour table, then the trailer: no image at all.
    writeBytes(dir / "empty.gif", bytes.substr(0, 13 + 12) + ";");
    writeBytes(dir / "garbage.gif", "This is not a picture at all, only some text.");

    for (const char* name : {"wide.gif", "truncated.gif", "empty.gif", "garbage.gif", "missing.gif"})
        EXPECT_FALSE(decodeGif(dir / name)) << name;
}

TEST(PngWriter, WritesWhatItIsGivenAndReportsFailure)
{
    const qm::testing::TemporaryFolder folder;
    const fs::path dir = folder.path();
    Bitmap b(240, 320, rgb(224, 224, 224));
    // The three channels differ along most of this diagonal, so swapped channels or shifted rows
    // would show: (10, 10) holds 10, 245, 7. The pixel set below marks the start of the last row.
    for (int x = 0; x < 240; ++x)
        b.setPixel(x, x % 320, rgb(x, 255 - x, 7));
    b.setPixel(0, 319, rgb(1, 2, 3));
    ASSERT_TRUE(writePng(b, dir / "screen.png"));
    // A file that cannot be read gives nullopt, which never equals a bitmap, so that case fails
    // here too.
    EXPECT_EQ(readPng(dir / "screen.png"), b);

    EXPECT_FALSE(writePng(b, dir / "no-such-folder" / "screen.png"));
    EXPECT_FALSE(writePng(Bitmap(), dir / "empty.png"));
}
