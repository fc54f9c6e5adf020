/*
 * Turns palette text into a map from names to colours and answers lookups in it. Parsing checks a
 * line's word count, then its name, then its colour; a line that fails is reported and skipped,
 * and the rest are still read. Lookup comes in two forms: find leaves a missing name to the
 * caller, while colour reports it and returns a substitute.
 */
#include "art/tool/Palette.h"

#include "art/tool/SourceText.h"

#include <algorithm>
#include <charconv>

namespace qm::art {
namespace {

bool isName(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

std::optional<gfx::Color> parseHex(std::string_view s)
{
    // The fixed length of 7 rules out short forms such as #FFF.
    if (s.size() != 7 || s[0] != '#')
        return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit without an error, so #12G456
    // is caught only by comparing end.
    if (error != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return gfx::Color::fromPixel(value);
}

} // namespace

Palette Palette::parse(std::string_view text, std::string fileName, Diagnostics& diagnostics)
{
    Palette palette;
    palette.fileName_ = std::move(fileName);
    for (const SourceLine& line : contentLines(text)) {
        const std::vector<std::string_view> w = words(line.text);
        if (w.size() < 2) {
            diagnostics.add(palette.fileName_, line.number, "expected \"name #RRGGBB\"");
            continue;
        }
        // "clear" is refused here because isName alone would accept it.
        if (!isName(w[0]) || w[0] == "clear") {
            diagnostics.add(palette.fileName_, line.number, "'" + std::string(w[0]) + "' cannot name a colour");
            continue;
        }
        const std::optional<gfx::Color> colour = parseHex(w[1]);
        if (!colour) {
            diagnostics.add(palette.fileName_, line.number, "'" + std::string(w[1]) + "' is not a colour of the form #RRGGBB");
            continue;
        }
        // emplace leaves an existing entry alone, so after a duplicate the first colour stays in
        // force.
        if (!palette.colours_.emplace(std::string(w[0]), *colour).second)
            diagnostics.add(palette.fileName_, line.number, "'" + std::string(w[0]) + "' is named twice");
    }
    return palette;
}

std::optional<gfx::Color> Palette::find(std::string_view name) const
{
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    const auto it = colours_.find(name);
    if (it == colours_.end())
        return std::nullopt;
    return it->second;
}

gfx::Color Palette::colour(std::string_view name, Diagnostics& diagnostics) const
{
    if (const std::optional<gfx::Color> c = find(name))
        return *c;
    diagnostics.add(fileName_, 0, "no colour named '" + std::string(name) + "', which the drawing code uses");
    return gfx::rgb(255, 0, 255);
}

} // namespace qm::art
