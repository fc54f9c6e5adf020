// quorvel-art: draws every picture the program ships from the sources in art/ and writes them as
// GIF files, with a contact sheet (PNG) showing them all. Run by the build; on any problem with a source
// it lists every problem (file and line) and writes nothing. Given ICON_THEME_DIR, it also writes
// the program's icon as the PNG files of a desktop icon theme (16x16/apps/quorvel-money.png and
// 32x32/apps/quorvel-money.png below it), which `cmake --install` puts into the hicolor theme.
//
// Usage: quorvel-art SOURCE_DIR OUTPUT_DIR CONTACT_SHEET [ICON_THEME_DIR]

#include "art/tool/Diagnostics.h"
#include "art/tool/Pictures.h"
#include "platform/gfx/GifEncoder.h"
#include "platform/gfx/PngWriter.h"

#include <cstdio>
#include <filesystem>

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
        const char* size = picture.name == "icon.gif" ? "32x32" : picture.name == "icon16.gif" ? "16x16" : nullptr;
        if (argc != 5 || !size)
            continue;
        const std::filesystem::path icon = std::filesystem::path(argv[4]) / size / "apps" / "quorvel-money.png";
        std::filesystem::create_directories(icon.parent_path(), error);
        if (!qm::gfx::writePng(picture.bitmap, icon)) {
            std::fprintf(stderr, "%s: cannot be written\n", icon.string().c_str());
            return 1;
        }
    }
    if (!qm::gfx::writePng(artwork.contactSheet, sheetPath)) {
        std::fprintf(stderr, "%s: cannot be written\n", sheetPath.string().c_str());
        return 1;
    }
    return 0;
}
