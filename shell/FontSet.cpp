/*
 * Turns a fixed table of sizes and weights into fonts that stay owned here; font() hands out plain
 * pointers, valid until create() runs again or the set is destroyed.
 */
#include "shell/FontSet.h"

namespace qm::shell {

namespace {

struct FontDescription {
    int tenthsOfPoint;
    gfx::FontWeight weight;
};

// The position in the table is the font index; 85 tenths, for instance, means 8.5 points.
constexpr std::array<FontDescription, FontSet::count> fontDescriptions{{
    {75, gfx::FontWeight::Normal},
    {85, gfx::FontWeight::Normal},
    {100, gfx::FontWeight::Normal},
    {120, gfx::FontWeight::Normal},
    {75, gfx::FontWeight::Bold},
    {85, gfx::FontWeight::Bold},
    {100, gfx::FontWeight::Bold},
    {120, gfx::FontWeight::Bold},
    {300, gfx::FontWeight::Normal},
}};

} // namespace

void FontSet::create()
{
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i] = gfx::Font::create("Tahoma", fontDescriptions[i].tenthsOfPoint, fontDescriptions[i].weight);
}

const gfx::Font* FontSet::font(int index) const
{
    if (index < 0 || index >= count)
        return nullptr;
    return fonts_[std::size_t(index)].get();
}

} // namespace qm::shell
