#pragma once
// The named colours every picture is drawn with, read from palette.txt. Pixel-art legends and the
// drawing code refer to colours only by these names, so the whole set shares one small palette and
// a colour changes everywhere by changing one line.
//
// Format: one colour a line, "name #RRGGBB", optionally followed by words saying what it is for.
// Names are lower-case letters, digits and '-'. "clear" is reserved for the pixel-art legends.

#include "art/tool/Diagnostics.h"
#include "platform/gfx/Color.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qm::art {

class Palette {
public:
    static Palette parse(std::string_view text, std::string fileName, Diagnostics& diagnostics);

    std::optional<gfx::Color> find(std::string_view name) const;
    // The colour for the drawing code; a missing name is reported against the palette file and
    // gives magenta, so the problem is also visible in any picture written anyway.
    gfx::Color colour(std::string_view name, Diagnostics& diagnostics) const;

    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
    std::map<std::string, gfx::Color, std::less<>> colours_;
};

} // namespace qm::art
