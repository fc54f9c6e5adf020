// The picture files in the program directory, as the screens use them: each one there, of the
// size and tile layout the screens cut from it, and with the looks the screens rely on (light
// where text is drawn over a picture, held-down tiles that differ from the tiles at rest, edges
// that meet the background they sit on).

#include "ArtTestSupport.h"
#include "platform/gfx/GifDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace qm::gfx {
namespace {


// Every file is decoded once for the whole test program.
const Bitmap& picture(const std::string& name)
{
    static std::map<std::string, Bitmap> decoded;
    if (const auto it = decoded.find(name); it != decoded.end())
        return it->second;
    const std::filesystem::path path = testing::pathFromEnvironment("QUORVEL_MONEY_PROGRAM_DIR") / name;
    std::optional<Bitmap> b = decodeGif(path);
    EXPECT_TRUE(b) << path << " is missing or not a GIF";
    return decoded.emplace(name, b.value_or(Bitmap())).first->second;
}

Bitmap cut(const Bitmap& from, const Rect& r)
{
    Bitmap out(r.width(), r.height());
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            out.setPixel(x, y, from.pixel(r.left + x, r.top + y));
    return out;
}

int luma(Color c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

struct LumaRange {
    int low = 255;
    int high = 0;
};

LumaRange lumaRange(const Bitmap& b, const Rect& r)
{
    LumaRange range;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            range.low = std::min(range.low, luma(b.pixel(x, y)));
            range.high = std::max(range.high, luma(b.pixel(x, y)));
        }
    return range;
}

// Black or dark blue text stays legible on r: every pixel light, and hardly changing.
void expectLightAndCalm(const Bitmap& b, const Rect& r, int lowest, const std::string& what)
{
    const LumaRange range = lumaRange(b, r);
    EXPECT_GE(range.low, lowest) << what;
    EXPECT_LE(range.high - range.low, 32) << what;
}

struct FileSize {
    const char* name;
    int width;
    int height;
};

void PrintTo(const FileSize& f, std::ostream* out) { *out << f.name << " " << f.width << " x " << f.height; }

class PictureFile : public ::testing::TestWithParam<FileSize> {};

TEST_P(PictureFile, IsThereWithItsSize)
{
    const Bitmap& b = picture(GetParam().name);
    EXPECT_EQ(b.size(), (Size{GetParam().width, GetParam().height})) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(ProgramDirectory, PictureFile,
    ::testing::Values(
        FileSize{"background.gif", 240, 268},   // the whole host window
        FileSize{"topbar.gif", 232, 18},        // title bars, 232 x 18
        FileSize{"topinfobar.gif", 232, 18},    // headlines, 232 x 16 and 232 x 18
        FileSize{"unknown.gif", 16, 16},
        FileSize{"btncmds.gif", 660, 30},       // 22 images of 30 x 30
        FileSize{"btncmdsd.gif", 660, 30},
        FileSize{"calculator.gif", 40, 20},     // keys of 20 x 20, backspace at (20, 0)
        FileSize{"calculatord.gif", 40, 20},
        FileSize{"droparrow.gif", 304, 16},     // the last tile, the right arrow, at (288, 0)
        FileSize{"menubar.gif", 80, 16},        // five images of 16 x 16
        FileSize{"icon.gif", 32, 32},
        FileSize{"icon16.gif", 16, 16},
        FileSize{"setuplogo.gif", 69, 69},
        FileSize{"setupline.gif", 240, 1}),
    [](const auto& info) {
        std::string name = info.param.name;
        name.erase(name.find('.'));
        return name;
    });

// ---- the strip buttons -------------------------------------------------------------------------

constexpr int buttonSize = 30;
// The images the screens show: 0 under the text labels, the rest with their own pictures.
const std::set<int> pictureImages{1, 2, 3, 4, 5, 7, 8, 12, 13, 14, 15, 17, 18, 19, 20, 21};
const std::set<int> unusedImages{6, 9, 10, 11, 16};
// The strip's seven button positions, x relative to the strip at (4, 234) of the host window.
constexpr int stripLeft = 4;
constexpr int stripTop = 234;
constexpr int positions[] = {0, 34, 68, 102, 138, 170, 202};

Bitmap button(const char* file, int image) { return cut(picture(file), Rect::fromSize(image * buttonSize, 0, buttonSize, buttonSize)); }

TEST(StripButtons, HeldDownDiffersFromAtRestInEveryShownImage)
{
    for (int image = 0; image < 22; ++image) {
        if (image == 0 || pictureImages.contains(image)) {
            EXPECT_NE(button("btncmds.gif", image), button("btncmdsd.gif", image)) << "image " << image;
        }
    }
}

TEST(StripButtons, EveryMeaningHasItsOwnPictureAndUnusedImagesArePlain)
{
    for (const char* file : {"btncmds.gif", "btncmdsd.gif"}) {
        const Bitmap plain = button(file, 0);
        for (const int a : pictureImages) {
            EXPECT_NE(button(file, a), plain) << file << ": image " << a << " shows no picture";
            for (const int b : pictureImages) {
                if (a < b) {
                    EXPECT_NE(button(file, a), button(file, b)) << file << ": images " << a << " and " << b;
                }
            }
        }
        for (const int u : unusedImages)
            EXPECT_EQ(button(file, u), plain) << file << ": image " << u << " is used by no screen";
    }
}

TEST(StripButtons, TheTextTileIsLightAndCalmInItsMiddle)
{
    // "NW", "AB", "+IE" and "IE" are drawn centred over image 0 in 8.5 pt bold dark blue.
    const Rect textArea{4, 8, 26, 22};
    expectLightAndCalm(button("btncmds.gif", 0), textArea, 200, "image 0 at rest");
    expectLightAndCalm(button("btncmdsd.gif", 0), textArea, 170, "image 0 held down");
}

TEST(StripButtons, HeldDownReadsAsPressed)
{
    const auto meanLuma = [](const Bitmap& b) {
        long sum = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                sum += luma(b.pixel(x, y));
        return sum / (b.width() * b.height());
    };
    EXPECT_LT(meanLuma(button("btncmdsd.gif", 0)), meanLuma(button("btncmds.gif", 0)) - 10);
}

TEST(StripButtons, CornersMeetTheBackgroundBehindTheStrip)
{
    const Bitmap& background = picture("background.gif");
    for (const char* file : {"btncmds.gif", "btncmdsd.gif"}) {
        const Bitmap tile = button(file, 3);
        for (const int x : positions)
            for (const Point corner : {Point{0, 0}, Point{buttonSize - 1, 0}, Point{0, buttonSize - 1}, Point{buttonSize - 1, buttonSize - 1}})
                EXPECT_EQ(tile.pixel(corner.x, corner.y), background.pixel(stripLeft + x + corner.x, stripTop + corner.y))
                    << file << " at position x = " << x << ", corner (" << corner.x << ", " << corner.y << ")";
    }
}

// ---- calculator keys ---------------------------------------------------------------------------

TEST(CalculatorKeys, PlainKeyAndBackspaceAtRestAndHeldDown)
{
    const Rect plainKey{0, 0, 20, 20};
    const Rect backspace{20, 0, 40, 20};
    const Bitmap& rest = picture("calculator.gif");
    const Bitmap& held = picture("calculatord.gif");
    for (const Rect key : {plainKey, backspace})
        EXPECT_NE(cut(rest, key), cut(held, key)) << "key at x = " << key.left;
    EXPECT_NE(cut(rest, plainKey), cut(rest, backspace)) << "backspace shows its mark";
    // Digits in dark red and "C", "CE", "+/-" in dark blue, 8.5 and 7.5 pt bold, centred.
    expectLightAndCalm(rest, {3, 4, 17, 16}, 200, "plain key at rest");
    expectLightAndCalm(held, {4, 5, 18, 17}, 170, "plain key held down");
    // The keys lie 1 pixel apart on the keypad's own fill, RGB(240, 224, 208).
    for (const Bitmap* b : {&rest, &held})
        for (const Point corner : {Point{0, 0}, Point{19, 0}, Point{20, 19}, Point{39, 19}})
            EXPECT_EQ(b->pixel(corner.x, corner.y), rgb(240, 224, 208)) << "corner (" << corner.x << ", " << corner.y << ")";
}

// ---- drop arrows, selector fields, calendar ----------------------------------------------------

TEST(DropArrowStrip, TilesWhereTheScreensCutThem)
{
    const Bitmap& strip = picture("droparrow.gif");
    const Rect dropArrow{0, 0, 16, 16};
    const Rect previousMonth{176, 0, 192, 16};
    const Rect nextMonth{288, 0, 304, 16};
    // The arrows show a dark mark in their middle; the left and right arrow differ.
    for (const Rect r : {dropArrow, previousMonth, nextMonth})
        EXPECT_LT(lumaRange(strip, {r.left + 4, 4, r.right - 4, 12}).low, 80) << "arrow at x = " << r.left;
    EXPECT_NE(cut(strip, previousMonth), cut(strip, nextMonth));
    // Text over the selector fields (black, 7.5 pt, from 6 pixels in) and the calendar title
    // (black, 7.5 pt bold, centred in the 94 pixels between the arrows).
    expectLightAndCalm(strip, {16 + 6, 3, 16 + 48, 13}, 200, "64-wide selector field");
    expectLightAndCalm(strip, {80 + 6, 3, 80 + 82, 13}, 200, "96-wide selector field, \"Exclude Transfer\"");
    expectLightAndCalm(strip, {192 + 4, 3, 192 + 90, 13}, 200, "calendar title");
}

TEST(DropArrowStrip, SelectorFieldCornersMeetTheBackgroundBehindThem)
{
    // The graph screens' selector fields lie at (4 + 0, 214), (4 + 68, 214) and (4 + 136, 214).
    const Bitmap& strip = picture("droparrow.gif");
    const Bitmap& background = picture("background.gif");
    const struct {
        int tileLeft, width, hostLeft;
    } fields[] = {{16, 64, 4}, {16, 64, 72}, {80, 96, 140}};
    for (const auto& f : fields)
        for (const Point corner : {Point{0, 0}, Point{f.width - 1, 0}, Point{0, 15}, Point{f.width - 1, 15}})
            EXPECT_EQ(strip.pixel(f.tileLeft + corner.x, corner.y), background.pixel(f.hostLeft + corner.x, 214 + corner.y))
                << "field at host x = " << f.hostLeft << ", corner (" << corner.x << ", " << corner.y << ")";
}

// ---- title bars ----------------------------------------------------------------------------------

TEST(TitleBars, TextAreasAreLight)
{
    // Black 8.5 pt text, inset 8 from the left in both, right-aligned in the menu cell of topbar.gif.
    expectLightAndCalm(picture("topbar.gif"), {8, 2, 160, 16}, 200, "topbar.gif, left cell");
    expectLightAndCalm(picture("topbar.gif"), {172, 2, 212, 16}, 200, "topbar.gif, menu cell");
    expectLightAndCalm(picture("topinfobar.gif"), {8, 1, 224, 14}, 200, "topinfobar.gif");
}

TEST(TitleBars, TallHeadlinesEndInTheBackgroundBelowTheShortOnes)
{
    // Headlines are 16 or 18 pixels tall at (4, 3); the two rows only the tall ones show are
    // the background that lies there, so both heights look the same.
    const Bitmap& headline = picture("topinfobar.gif");
    const Bitmap& background = picture("background.gif");
    for (int y = 16; y < 18; ++y)
        for (int x = 0; x < 232; x += 33)
            EXPECT_EQ(headline.pixel(x, y), background.pixel(4 + x, 3 + y)) << "(" << x << ", " << y << ")";
}

// ---- menu bar images, installer line -----------------------------------------------------------

enum class Hue { Blue, Green, Red };

// How many pixels of a 16 x 16 image are clearly of the hue.
int pixelsOfHue(const Bitmap& b, int image, Hue hue)
{
    int n = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = image * 16; x < image * 16 + 16; ++x) {
            const Color c = b.pixel(x, y);
            const bool match = hue == Hue::Blue ? c.b > c.r + 40 && c.b > c.g + 20
                : hue == Hue::Green              ? c.g > c.r + 40 && c.g > c.b + 20
                                                 : c.r > c.g + 60 && c.r > c.b + 60;
            n += match;
        }
    return n;
}

TEST(MenuBarImages, HouseQuestionMarkBanknoteCheckMarkCrossInThatOrder)
{
    const Bitmap& bar = picture("menubar.gif");
    const struct {
        const char* what;
        Hue ground;
        bool whiteMark;
    } images[] = {
        {"house on dark blue", Hue::Blue, true},
        {"question mark on a dark blue disc", Hue::Blue, true},
        {"banknote", Hue::Green, false},
        {"check mark on a green disc", Hue::Green, true},
        {"cross on a red disc", Hue::Red, true},
    };
    for (int i = 0; i < 5; ++i) {
        const int dominant = pixelsOfHue(bar, i, images[i].ground);
        EXPECT_GT(dominant, 60) << images[i].what;
        for (const Hue other : {Hue::Blue, Hue::Green, Hue::Red}) {
            if (other != images[i].ground) {
                EXPECT_LT(pixelsOfHue(bar, i, other), dominant / 4) << images[i].what;
            }
        }
        if (images[i].whiteMark) {
            EXPECT_GT(lumaRange(bar, Rect::fromSize(i * 16, 0, 16, 16)).high, 250) << images[i].what;
        }
    }
}

TEST(InstallerLine, IsBlackThroughout)
{
    const Bitmap& line = picture("setupline.gif");
    for (int x = 0; x < line.width(); ++x)
        EXPECT_EQ(line.pixel(x, 0), rgb(0, 0, 0)) << "x = " << x;
}

} // namespace
} // namespace qm::gfx
