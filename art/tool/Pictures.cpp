#include "art/tool/Pictures.h"

#include "art/tool/ContactSheet.h"
#include "art/tool/Faces.h"
#include "art/tool/Look.h"
#include "art/tool/Palette.h"
#include "art/tool/SourceText.h"
#include "art/tool/Sprite.h"
#include "platform/gfx/Painter.h"

#include <algorithm>
#include <optional>

namespace qm::art {
namespace {

using gfx::Bitmap;
using gfx::Color;
using gfx::Point;
using gfx::Rect;
using gfx::Size;

constexpr int buttonCount = 22;
constexpr int buttonSize = 30;
constexpr int glyphSize = 22;   // the drawing area of a button glyph, 4 pixels inside the tile
constexpr int keySize = 20;
constexpr int menuImageCount = 5;
constexpr int menuImageSize = 16;

// The sources under one folder, read on demand, with the palette they share.
class Sources {
public:
    Sources(std::filesystem::path dir, Diagnostics& diagnostics)
        : dir_(std::move(dir))
        , diagnostics_(diagnostics)
    {
        const std::filesystem::path palettePath = dir_ / "palette.txt";
        const std::optional<std::string> text = readSourceFile(palettePath, diagnostics_);
        palette_ = Palette::parse(text.value_or(""), palettePath.string(), diagnostics_);
        look_ = Look::from(palette_, diagnostics_);
    }

    const Look& look() const { return look_; }
    Diagnostics& diagnostics() { return diagnostics_; }

    // The pixel art in the file; when size is given the picture must have exactly that size.
    Sprite sprite(const std::filesystem::path& relative, std::optional<Size> size = std::nullopt)
    {
        const std::filesystem::path path = dir_ / relative;
        const std::optional<std::string> text = readSourceFile(path, diagnostics_);
        if (!text)
            return {};
        Sprite s = parseSprite(*text, path.string(), palette_, diagnostics_);
        if (size && s.height > 0 && s.size() != *size)
            diagnostics_.add(path.string(), 0,
                "is " + std::to_string(s.width) + " x " + std::to_string(s.height) + ", must be "
                    + std::to_string(size->width) + " x " + std::to_string(size->height));
        return s;
    }

    // The files "N-what.txt" of a folder, by their number N (0 <= N < count); nothing where no
    // file has that number.
    std::vector<std::optional<Sprite>> numbered(const std::filesystem::path& folder, int count, Size size)
    {
        std::vector<std::optional<Sprite>> out(static_cast<std::size_t>(count));
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir_ / folder, error))
            if (entry.path().extension() == ".txt")
                files.push_back(entry.path().filename());
        if (error)
            diagnostics_.add((dir_ / folder).string(), 0, "cannot be listed: " + error.message());
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& name : files) {
            const std::string stem = name.stem().string();
            const std::size_t dash = stem.find('-');
            int number = -1;
            if (dash != std::string::npos && dash > 0 && std::all_of(stem.begin(), stem.begin() + long(dash), [](char c) { return c >= '0' && c <= '9'; }))
                number = std::stoi(stem.substr(0, dash));
            const std::string shown = (dir_ / folder / name).string();
            if (number < 0 || number >= count) {
                diagnostics_.add(shown, 0, "must be named N-what.txt with N from 0 to " + std::to_string(count - 1));
                continue;
            }
            if (out[std::size_t(number)]) {
                diagnostics_.add(shown, 0, "is a second file for number " + std::to_string(number));
                continue;
            }
            out[std::size_t(number)] = sprite(folder / name, size);
        }
        return out;
    }

private:
    std::filesystem::path dir_;
    Diagnostics& diagnostics_;
    Palette palette_;
    Look look_;
};

// Where a sprite lands to sit in the middle of area (rounding up and left).
Point centredIn(const Sprite& s, const Rect& area)
{
    return {area.left + (area.width() - s.width) / 2, area.top + (area.height() - s.height) / 2};
}

Backdrop plain(Color c)
{
    return [c](int) { return c; };
}

// Rows of the background starting at host row top.
Backdrop backgroundFrom(const Look& look, int top)
{
    return [&look, top](int row) { return look.background(top + row); };
}

Bitmap background(const Look& look)
{
    Bitmap b(hostWidth, hostHeight);
    gfx::Painter p(b);
    for (int y = 0; y < hostHeight; ++y)
        p.fillRect({0, y, hostWidth, y + 1}, look.background(y));
    return b;
}

// The list screens' title bar: a light bar with a rim below; its right cell, which opens a menu,
// is set off by a groove and carries a small drop mark beyond its right-aligned text.
Bitmap topBar(Sources& src)
{
    const Look& look = src.look();
    Bitmap b(232, 18);
    fillGradient(b, {0, 0, 232, 17}, look.faceTop, look.faceBottom);
    gfx::Painter p(b);
    p.fillRect({0, 17, 232, 18}, look.faceEdge);
    p.fillRect({167, 2, 168, 16}, look.faceShade);
    p.fillRect({168, 2, 169, 16}, look.white);
    const Sprite mark = src.sprite("marks/down.txt");
    drawSprite(b, mark, centredIn(mark, {214, 0, 228, 17}));
    return b;
}

// The edit screens' headline: 16 rows (the height of the shortest headline pane) with a blue mark
// on the left and a rim at the bottom; the two rows below it repeat the background the taller
// headline panes cover at (4, 3), so that they look the same as the short ones.
Bitmap topInfoBar(const Look& look)
{
    Bitmap b(232, 18);
    fillGradient(b, {0, 0, 232, 15}, look.faceTop, look.faceBottom);
    gfx::Painter p(b);
    p.fillRect({0, 15, 232, 16}, look.faceEdge);
    p.fillRect({0, 16, 232, 17}, look.background(headlineTop + 16));
    p.fillRect({0, 17, 232, 18}, look.background(headlineTop + 17));
    p.fillRect({0, 0, 2, 15}, look.blue);
    return b;
}

Bitmap standalone(const Sprite& s, Color base)
{
    Bitmap b(std::max(s.width, 1), std::max(s.height, 1), base);
    drawSprite(b, s, {0, 0});
    return b;
}

// The strip's buttons: image 0 is the plain face the text buttons show; every image with a glyph
// in btncmds/ shows it on the face; the others stay plain.
Bitmap buttons(const Look& look, const std::vector<std::optional<Sprite>>& glyphs, FaceState state)
{
    Bitmap b(buttonCount * buttonSize, buttonSize);
    for (int i = 0; i < buttonCount; ++i) {
        const Rect tile = Rect::fromSize(i * buttonSize, 0, buttonSize, buttonSize);
        drawFace(b, tile, state, look, buttonCorner, backgroundFrom(look, stripTop));
        if (glyphs[std::size_t(i)]) {
            const int inset = (buttonSize - glyphSize) / 2;
            drawSprite(b, *glyphs[std::size_t(i)], tile.topLeft() + Point{inset, inset} + pressOffset(state));
        }
    }
    return b;
}

Bitmap calculatorKeys(const Look& look, const Sprite& backspace, FaceState state)
{
    Bitmap b(2 * keySize, keySize);
    drawFace(b, {0, 0, keySize, keySize}, state, look, keyCorner, plain(look.keypad));
    const Rect key{keySize, 0, 2 * keySize, keySize};
    drawFace(b, key, state, look, keyCorner, plain(look.keypad));
    drawSprite(b, backspace, centredIn(backspace, key) + pressOffset(state));
    return b;
}

Bitmap dropArrows(Sources& src)
{
    const Look& look = src.look();
    const Sprite down = src.sprite("marks/down.txt");
    const Sprite fieldMark = src.sprite("marks/down-small.txt");
    const Sprite left = src.sprite("marks/left.txt");
    Bitmap b(304, 16);
    const auto face = [&](const Rect& r, int corner, const Backdrop& backdrop) { drawFace(b, r, FaceState::Rest, look, corner, backdrop); };

    const Rect arrow{0, 0, 16, 16};
    face(arrow, squareCorner, plain(look.white));
    drawSprite(b, down, centredIn(down, arrow));
    // The graph screens' selector fields: text from 6 pixels in, the drop mark at the right end.
    for (const Rect field : {Rect{16, 0, 80, 16}, Rect{80, 0, 176, 16}}) {
        face(field, fieldCorner, backgroundFrom(look, selectorTop));
        drawSprite(b, fieldMark, centredIn(fieldMark, {field.right - 9, 0, field.right - 2, 16}));
    }
    const Rect previous{176, 0, 192, 16};
    face(previous, squareCorner, plain(look.white));
    drawSprite(b, left, centredIn(left, previous));
    face({192, 0, 288, 16}, squareCorner, plain(look.white));
    const Rect next{288, 0, 304, 16};
    face(next, squareCorner, plain(look.white));
    const Sprite right = left.mirrored();
    drawSprite(b, right, centredIn(right, next));
    return b;
}

Bitmap menuBar(const Look& look, const std::vector<std::optional<Sprite>>& images, Diagnostics& diagnostics, const std::string& folder)
{
    Bitmap b(menuImageCount * menuImageSize, menuImageSize, look.menuBar);
    for (int i = 0; i < menuImageCount; ++i) {
        if (!images[std::size_t(i)])
            diagnostics.add(folder, 0, "has no image " + std::to_string(i));
        else
            drawSprite(b, *images[std::size_t(i)], {i * menuImageSize, 0});
    }
    return b;
}

// The installer's logo: the program's icon drawn large. A dark blue tile with rounded corners,
// darkening downwards in even bands, three rising bars and a gold coin.
Bitmap setupLogo(const Look& look)
{
    constexpr int size = 69;
    constexpr int bands = 8;
    Bitmap b(size, size, look.white);
    gfx::Painter p(b);
    p.setPen(look.ink, 2);
    // Each band is the whole tile, clipped to the band's rows.
    for (int band = 0; band < bands; ++band) {
        p.setClip({0, band * size / bands, size, (band + 1) * size / bands});
        p.setBrush(blend(look.blue, look.navy, band, bands));
        p.drawRoundRect({0, 0, size, size}, 20, 20);
    }
    p.setClip(b.rect());
    constexpr int barWidth = 9;
    constexpr int base = 58;
    for (const int left : {29, 40, 51}) {
        const int top = left == 29 ? 42 : left == 40 ? 30 : 16;
        p.fillRect({left, top, left + barWidth - 1, base}, look.white);
        p.fillRect({left + barWidth - 1, top, left + barWidth, base}, look.blueLight);
    }
    p.setBrush(look.goldDark);
    p.drawEllipse({8, 9, 38, 39});
    p.setNoPen();
    p.setBrush(look.gold);
    p.drawEllipse({11, 12, 35, 36});
    p.setPen(look.goldDark, 2);
    p.drawEllipse({15, 16, 31, 32});
    return b;
}

Bitmap setupLine(const Look& look)
{
    return Bitmap(240, 1, look.black);
}

} // namespace

Artwork drawArtwork(const std::filesystem::path& sourceDir, Diagnostics& diagnostics)
{
    Sources src(sourceDir, diagnostics);
    const Look& look = src.look();
    const std::vector<std::optional<Sprite>> glyphs = src.numbered("btncmds", buttonCount, {glyphSize, glyphSize});
    const Sprite backspace = src.sprite("calculator/backspace.txt");
    const std::vector<std::optional<Sprite>> menuImages = src.numbered("menubar", menuImageCount, {menuImageSize, menuImageSize});

    std::vector<PictureFile> files;
    files.push_back({"background.gif", background(look)});
    files.push_back({"topbar.gif", topBar(src)});
    files.push_back({"topinfobar.gif", topInfoBar(look)});
    files.push_back({"unknown.gif", standalone(src.sprite("unknown.txt", Size{16, 16}), look.white)});
    files.push_back({"btncmds.gif", buttons(look, glyphs, FaceState::Rest)});
    files.push_back({"btncmdsd.gif", buttons(look, glyphs, FaceState::Down)});
    files.push_back({"calculator.gif", calculatorKeys(look, backspace, FaceState::Rest)});
    files.push_back({"calculatord.gif", calculatorKeys(look, backspace, FaceState::Down)});
    files.push_back({"droparrow.gif", dropArrows(src)});
    files.push_back({"menubar.gif", menuBar(look, menuImages, diagnostics, (sourceDir / "menubar").string())});
    files.push_back({"icon.gif", standalone(src.sprite("icon/icon32.txt", Size{32, 32}), look.white)});
    files.push_back({"icon16.gif", standalone(src.sprite("icon/icon16.txt", Size{16, 16}), look.white)});
    files.push_back({"setuplogo.gif", setupLogo(look)});
    files.push_back({"setupline.gif", setupLine(look)});
    Bitmap sheet = contactSheet(files, look.grey, look.white, diagnostics);
    return {std::move(files), std::move(sheet)};
}

} // namespace qm::art
