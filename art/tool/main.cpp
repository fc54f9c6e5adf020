// quorvel-art: draws every picture the program ships from the sources in art/ and writes them as
// GIF files, with a contact sheet (PNG) showing them all. Run by the build; on any problem with a source
// it lists every problem (file and line) and writes nothing. Given ICON_THEME_DIR, it also writes
// the program's icon as the PNG files of a desktop icon theme (16x16/apps/quorvel-money.png,
// 32x32/, and the 32-pixel icon enlarged whole pixels at a time into 64x64/ and 128x128/, the sizes
// software centres show), which `cmake --install` puts into the hicolor theme.
//
// Usage: quorvel-art SOURCE_DIR OUTPUT_DIR CONTACT_SHEET [ICON_THEME_DIR]

#include "art/tool/Diagnostics.h"
#include "art/tool/Pictures.h"
#include "platform/gfx/GifEncoder.h"
#include "platform/gfx/PngWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The picture with each pixel made a square of factor x factor pixels, as pixel art is enlarged.
qm::gfx::Bitmap enlarged(const qm::gfx::Bitmap& picture, int factor)
{
    qm::gfx::Bitmap big(picture.width() * factor, picture.height() * factor);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, picture.pixel(x / factor, y / factor));
    return big;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: quorvel-art SOURCE_DIR OUTPUT_DIR CONTACT_SHEET [ICON_THEME_DIR]\n");
        return 2;
    }
    const std::filesystem::path sourceDir = argv[1];
    const std::filesystem::path outputDir = argv[2];
    const std::filesystem::path sheetPath = argv[3];

    qm::art::Diagnostics diagnostics;
    const qm::art::Artwork artwork = qm::art::drawArtwork(sourceDir, diagnostics);
    if (!diagnostics.empty()) {
        std::fputs(diagnostics.text().c_str(), stderr);
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    for (const qm::art::PictureFile& picture : artwork.pictures) {
        if (const auto written = qm::gfx::writeGif(picture.bitmap, outputDir / picture.name); !written) {
            std::fprintf(stderr, "%s\n", written.error.c_str());
            return 1;
        }
    }
    for (const qm::art::PictureFile& picture : artwork.pictures) {
        if (argc != 5)
            break;
        const std::vector<int> factors = picture.name == "icon.gif" ? std::vector<int>{1, 2, 4}
                                         : picture.name == "icon16.gif" ? std::vector<int>{1}
                                                                        : std::vector<int>{};
        for (const int factor : factors) {
            const std::string side = std::to_string(picture.bitmap.width() * factor);
            const std::filesystem::path icon = std::filesystem::path(argv[4]) / (side + "x" + side) / "apps" / "quorvel-money.png";
            std::filesystem::create_directories(icon.parent_path(), error);
            if (!qm::gfx::writePng(factor == 1 ? picture.bitmap : enlarged(picture.bitmap, factor), icon)) {
                std::fprintf(stderr, "%s: cannot be written\n", icon.string().c_str());
                return 1;
            }
        }
    }
    if (!qm::gfx::writePng(artwork.contactSheet, sheetPath)) {
        std::fprintf(stderr, "%s: cannot be written\n", sheetPath.string().c_str());
        return 1;
    }
    return 0;
}
