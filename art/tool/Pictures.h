#pragma once
// Every picture file the program ships, drawn from the sources in art/.
//
// | file              | size     | what it is |
// |-------------------|----------|------------|
// | background.gif    | 240 x 268 | the host window's background, with the tray behind the button strips |
// | topbar.gif        | 232 x 18 | the title bars of the list screens; the right cell (x >= 168) opens a menu |
// | topinfobar.gif    | 232 x 18 | the headlines of the edit screens, 16 pixels tall plus 2 rows of background |
// | unknown.gif       | 16 x 16  | the placeholder no screen uses |
// | btncmds.gif       | 660 x 30 | the 22 strip buttons at rest, image i at x = 30 i |
// | btncmdsd.gif      | 660 x 30 | the same buttons held down |
// | calculator.gif    | 40 x 20  | calculator keys at rest: the plain key at (0, 0), backspace at (20, 0) |
// | calculatord.gif   | 40 x 20  | the same keys held down |
// | droparrow.gif     | 304 x 16 | drop arrow (0), selector fields 64 wide (16) and 96 wide (80), the calendar's left arrow (176), title (192) and right arrow (288) |
// | menubar.gif       | 80 x 16  | the menu bar's five images: house, question mark, banknote, check mark, cross |
// | icon.gif          | 32 x 32  | the program's icon |
// | icon16.gif        | 16 x 16  | the program's icon, small |
// | setuplogo.gif     | 69 x 69  | the installer's logo |
// | setupline.gif     | 240 x 1  | the installer's separator line |

#include "art/tool/Diagnostics.h"
#include "platform/gfx/Bitmap.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qm::art {

struct PictureFile {
    std::string name;
    gfx::Bitmap bitmap;
};

struct Artwork {
    std::vector<PictureFile> pictures;
    gfx::Bitmap contactSheet; // every picture at 1x and 2x, for looking at the set
};

// Draws every picture from the sources under sourceDir (palette.txt and the pixel-art files).
// Every problem with a source is reported; pictures drawn despite problems must not be written.
Artwork drawArtwork(const std::filesystem::path& sourceDir, Diagnostics& diagnostics);

} // namespace qm::art
