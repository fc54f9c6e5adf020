/*
 * Turns sprite text into a grid of optional colours in a single pass and paints such grids onto
 * bitmaps. The parser fills its legend and the pixels together, so a legend line serves just the
 * rows below it. Problems go to Diagnostics and parsing goes on; a Sprite comes back either way,
 * so the caller has to look at the diagnostics. Reading and drawing rely on pixels holding width
 * times height entries, which the parser keeps by dropping rows of another width.
 */
#include "art/tool/Sprite.h"

#include "art/tool/SourceText.h"

#include <array>

namespace qm::art {
namespace {

// A clear character has no colour but is still known, so defined is needed to tell it from one the
// legend lacks.
struct LegendEntry {
    bool defined = false;
    std::optional<gfx::Color> colour; // nothing: clear
};

std::string quoted(char c) { return std::string("'") + c + "'"; }

} // namespace

Sprite Sprite::mirrored() const
{
    // The copy brings the size and a vector of the right length; at() reads the untouched
    // original. With width 3, column 0 takes column 2.
    Sprite out = *this;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = at(width - 1 - x, y);
    return out;
}

Sprite parseSprite(std::string_view text, const std::string& fileName, const Palette& palette, Diagnostics& diagnostics)
{
    std::array<LegendEntry, 256> legend{};
    Sprite sprite;
    for (const SourceLine& line : contentLines(text)) {
        const std::vector<std::string_view> w = words(line.text);
        if (w.size() > 1) {
            if (w.size() < 3 || w[0].size() != 1 || w[1] != "=") {
                diagnostics.add(fileName, line.number, "expected a legend line \"c = colour\" or a row without blanks");
                continue;
            }
            // The cast keeps bytes above 127 from becoming negative indexes.
            LegendEntry& entry = legend[static_cast<unsigned char>(w[0][0])];
            if (entry.defined) {
                diagnostics.add(fileName, line.number, quoted(w[0][0]) + " is given a colour twice");
                continue;
            }
            if (w[2] == "clear") {
                entry = {true, std::nullopt};
            } else if (const std::optional<gfx::Color> c = palette.find(w[2])) {
                entry = {true, *c};
            } else {
                diagnostics.add(fileName, line.number, "no colour named '" + std::string(w[2]) + "' in " + palette.fileName());
                // The character counts as defined from here on, so the rows using it do not report
                // it again for each pixel.
                entry = {true, gfx::rgb(255, 0, 255)};
            }
            continue;
        }
        const std::string_view row = line.text;
        if (sprite.height > 0 && int(row.size()) != sprite.width) {
            diagnostics.add(fileName, line.number,
                "row is " + std::to_string(row.size()) + " wide, the rows above are " + std::to_string(sprite.width));
            continue;
        }
        sprite.width = int(row.size());
        ++sprite.height;
        for (const char c : row) {
            const LegendEntry& entry = legend[static_cast<unsigned char>(c)];
            if (!entry.defined)
                diagnostics.add(fileName, line.number, quoted(c) + " has no colour in the legend above");
            // An unknown character still adds a pixel, a clear one, so that later pixels keep
            // their places.
            sprite.pixels.push_back(entry.colour);
        }
    }
    if (sprite.height == 0)
        diagnostics.add(fileName, 0, "has no rows");
    return sprite;
}

void drawSprite(gfx::Bitmap& target, const Sprite& sprite, gfx::Point topLeft)
{
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
            if (const std::optional<gfx::Color> c = sprite.at(x, y))
                target.setPixel(topLeft.x + x, topLeft.y + y, *c);
}

} // namespace qm::art
