#include "ArtTestSupport.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace qm::testing {
namespace {

struct GifFileCloser {
    void operator()(GifFileType* file) const { DGifCloseFile(file, nullptr); }
};

} // namespace

std::optional<gfx::Bitmap> decodeGif(const std::filesystem::path& path)
{
    int error = 0;
    std::unique_ptr<GifFileType, GifFileCloser> file(DGifOpenFileName(path.c_str(), &error));
    if (!file || DGifSlurp(file.get()) != GIF_OK || file->ImageCount < 1)
        return std::nullopt;
    const SavedImage& image = file->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : file->SColorMap;
    if (!map || desc.Left != 0 || desc.Top != 0 || desc.Width != file->SWidth || desc.Height != file->SHeight)
        return std::nullopt;
    gfx::Bitmap bitmap(desc.Width, desc.Height);
    for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
            const int index = image.RasterBits[std::size_t(y) * std::size_t(desc.Width) + std::size_t(x)];
            if (index >= map->ColorCount)
                return std::nullopt;
            const GifColorType c = map->Colors[index];
            bitmap.setPixel(x, y, gfx::rgb(c.Red, c.Green, c.Blue));
        }
    }
    return bitmap;
}

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-art-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder under " + std::filesystem::temp_directory_path().string());
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path pathFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name << " is not set";
    return value ? value : "";
}

} // namespace qm::testing
