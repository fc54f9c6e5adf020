// GIF writing through giflib's EGif functions.

#include "platform/gfx/GifEncoder.h"

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <memory>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace qm::gfx {
namespace {

constexpr int maxColours = 256;

struct ColourMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapDeleter>;

struct GifFileCloser {
    void operator()(GifFileType* file) const { EGifCloseFile(file, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifFileCloser>;

// The bitmap as indices into its own colours, in order of first appearance.
struct IndexedImage {
    std::vector<std::uint32_t> colours;
    std::vector<GifPixelType> indices;
};

bool indexBitmap(const Bitmap& bitmap, IndexedImage& out)
{
    std::unordered_map<std::uint32_t, GifPixelType> indexOf;
    out.indices.reserve(std::size_t(bitmap.width()) * std::size_t(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (const std::uint32_t* p = bitmap.row(y); p != bitmap.row(y) + bitmap.width(); ++p) {
            auto [it, added] = indexOf.try_emplace(*p, GifPixelType(out.colours.size()));
            if (added) {
                if (out.colours.size() == maxColours)
                    return false;
                out.colours.push_back(*p);
            }
            out.indices.push_back(it->second);
        }
    }
    return true;
}

// giflib wants a power of two of at least 2 entries; the unused ones stay black.
ColourMap makeColourMap(const std::vector<std::uint32_t>& colours)
{
    int size = 2;
    while (size < int(colours.size()))
        size *= 2;
    std::vector<GifColorType> entries(std::size_t(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Color c = Color::fromPixel(colours[i]);
        entries[i] = GifColorType{c.r, c.g, c.b};
    }
    return ColourMap(GifMakeMapObject(size, entries.data()));
}

std::string giflibError(const std::filesystem::path& path, int code)
{
    const char* text = GifErrorString(code);
    return path.string() + ": " + (text ? text : "GIF write failed");
}

GifWriteResult failure(const std::filesystem::path& partial, std::string error)
{
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return {false, std::move(error)};
}

} // namespace

GifWriteResult writeGif(const Bitmap& bitmap, const std::filesystem::path& path)
{
    if (bitmap.isEmpty())
        return {false, path.string() + ": an empty bitmap has no GIF form"};
    IndexedImage image;
    if (!indexBitmap(bitmap, image))
        return {false, path.string() + ": more than " + std::to_string(maxColours) + " colours"};
    ColourMap map = makeColourMap(image.colours);
    if (!map)
        return {false, path.string() + ": cannot build the colour table"};

    // Written beside the target and renamed over it once complete, so the file appears whole or
    // not at all. Opened here rather than by giflib, which would make it private to the user:
    // picture files are for everyone who runs the program, as the umask allows.
    std::filesystem::path partial = path;
    partial += ".partial";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return {false, path.string() + ": " + std::strerror(errno)};
    int error = 0;
    GifFile file(EGifOpenFileHandle(fd, &error));
    if (!file) {
        ::close(fd);
        return failure(partial, giflibError(path, error));
    }
    bool written = EGifPutScreenDesc(file.get(), bitmap.width(), bitmap.height(), map->BitsPerPixel, 0, map.get()) == GIF_OK
        && EGifPutImageDesc(file.get(), 0, 0, bitmap.width(), bitmap.height(), false, nullptr) == GIF_OK;
    for (int y = 0; written && y < bitmap.height(); ++y)
        written = EGifPutLine(file.get(), image.indices.data() + std::size_t(y) * std::size_t(bitmap.width()), bitmap.width()) == GIF_OK;
    if (!written)
        return failure(partial, giflibError(path, file->Error));
    // Closing flushes the last bytes, so its outcome is the write's outcome.
    if (EGifCloseFile(file.release(), &error) != GIF_OK)
        return failure(partial, giflibError(path, error));
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed)
        return failure(partial, path.string() + ": " + renamed.message());
    return {true, {}};
}

} // namespace qm::gfx
