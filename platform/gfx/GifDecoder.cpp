/*
 * Decodes the first image of a GIF through giflib and paints it onto a bitmap the size of the
 * logical screen. Both public functions go through decode(), which opens the file, fills the
 * screen with the background colour and then reads records in file order: extensions may set the
 * transparent index, and the first image descriptor ends the loop. giflib reads the file as a
 * stream, so each record has to be consumed completely before the next is asked for. A failure at
 * any step gives up the whole picture, so no half-painted bitmap is returned.
 */
#include "platform/gfx/GifDecoder.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <span>
#include <vector>

namespace qm::gfx {

namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        // The close result is dropped: the file was only read, so there is nothing left to lose.
        // Owning the handle through this deleter closes it on each return path of decode().
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// The transparent colour index a graphic control extension sets for the next image, if any.
bool readExtension(GifFileType* gif, int& transparentIndex)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK)
        return false;
    // The first byte of a giflib extension block is its length and the data follows, hence
    // block[0] and block + 1. A control block without transparency sets the index back to
    // NO_TRANSPARENT_COLOR.
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparentIndex = control.TransparentColor;
    }
    // An extension is a chain of sub-blocks, and giflib sets block to null at the end of it. The
    // rest is read even when it is of no interest, because the next record starts only after the
    // chain.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return false;
    }
    return true;
}

// Decodes the image whose descriptor was just read onto the screen bitmap.
bool readImage(GifFileType* gif, int transparentIndex, Bitmap& screen)
{
    const GifImageDesc& image = gif->Image;
    // The image's own colour table takes precedence over the file's global one; with neither, the
    // indices have no colours and the image is refused.
    const ColorMapObject* colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!colours || image.Width <= 0 || image.Height <= 0)
        return false;
    // Interlaced images arrive in four passes over every 8th, 8th, 4th and 2nd row.
    struct Pass {
        int first;
        int step;
    };
    // For an interlaced image 10 rows high the passes deliver rows 0, 8, then 4, then 2, 6, then
    // 1, 3, 5, 7, 9.
    static constexpr Pass interlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    static constexpr Pass sequential[] = {{0, 1}};
    const std::span<const Pass> passes = image.Interlace ? std::span<const Pass>(interlaced) : std::span<const Pass>(sequential);

    std::vector<GifPixelType> line(std::size_t(image.Width));
    for (const Pass& pass : passes) {
        for (int row = pass.first; row < image.Height; row += pass.step) {
            // The line is read before its row is tested against the screen: skipping the read for
            // a row outside would shift the rows after it.
            if (DGifGetLine(gif, line.data(), image.Width) != GIF_OK)
                return false;
            const int y = image.Top + row;
            if (y < 0 || y >= screen.height())
                continue;
            std::uint32_t* out = screen.row(y);
            for (int i = 0; i < image.Width; ++i) {
                const int x = image.Left + i;
                const int index = line[std::size_t(i)];
                // Skipped pixels keep what the screen already holds, which is the background
                // colour. This covers transparent pixels, those right of the screen, and indices
                // beyond the end of the colour table.
                if (x >= screen.width() || index == transparentIndex || index >= colours->ColorCount)
                    continue;
                const GifColorType c = colours->Colors[index];
                out[x] = Color{c.Red, c.Green, c.Blue}.pixel();
            }
        }
    }
    return true;
}

// The picture, or nothing with reason set to why not.
std::optional<Bitmap> decode(const std::filesystem::path& path, std::string& reason)
{
    int error = 0;
    // Cleared so that an errno left by an earlier call is not reported as the cause of this
    // failure.
    errno = 0;
    const GifFile gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif) {
        const char* said = GifErrorString(error);
        // The system's message is used only when the open itself failed; other failures take
        // giflib's text, or a fixed one when giflib has none.
        reason = error == D_GIF_ERR_OPEN_FAILED && errno != 0 ? std::strerror(errno) : said ? said : "it is not a GIF picture";
        return std::nullopt;
    }
    // Set in advance for all the failure returns below; a caller ignores it when a picture comes
    // back.
    reason = "it is not a GIF picture of at most 1024 x 1024 pixels";
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (width <= 0 || height <= 0 || width > maxGifSide || height > maxGifSide)
        return std::nullopt;
    Color background{};
    if (gif->SColorMap && gif->SBackGroundColor >= 0 && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        const GifColorType c = gif->SColorMap->Colors[gif->SBackGroundColor];
        background = {c.Red, c.Green, c.Blue};
    }
    Bitmap screen(width, height, background);

    int transparentIndex = NO_TRANSPARENT_COLOR;
    while (true) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK)
            return std::nullopt;
        switch (record) {
        case IMAGE_DESC_RECORD_TYPE:
            if (DGifGetImageDesc(gif.get()) != GIF_OK || !readImage(gif.get(), transparentIndex, screen))
                return std::nullopt;
            return screen;
        case EXTENSION_RECORD_TYPE:
            if (!readExtension(gif.get(), transparentIndex))
                return std::nullopt;
            break;
        default: // the end of the file before any image, or a record of no known kind
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<Bitmap> decodeGif(const std::filesystem::path& path)
{
    std::string reason;
    return decode(path, reason);
}

std::optional<Bitmap> decodeProgramPicture(const std::filesystem::path& path)
{
    std::string reason;
    std::optional<Bitmap> picture = decode(path, reason);
    if (!picture) {
        // A picture that is asked for at every paint is named once.
        static std::mutex mutex;
        static std::set<std::filesystem::path> named;
        // The set is shared by all callers in the process, so the lock covers both the lookup and
        // the message. Successful reads never take it.
        const std::lock_guard lock(mutex);
        if (named.insert(path).second)
            std::fprintf(stderr, "quorvel-money: cannot read the picture file \"%s\": %s.\n", path.c_str(), reason.c_str());
    }
    return picture;
}

} // namespace qm::gfx
