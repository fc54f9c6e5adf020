#pragma once
// The nine fonts every screen draws with, addressed by index: Tahoma at 7.5, 8.5, 10 and 12 points
// normal (0 to 3) and bold (4 to 7), and at 30 points normal (8). Created once at start-up.

#include "platform/gfx/Font.h"

#include <array>
#include <memory>

namespace qm::shell {

class FontSet {
public:
    static constexpr int count = 9;

    // Makes the nine fonts; a font that cannot be made stays missing (font() gives null for it).
    void create();
    // Font index 0..8; null for any other index.
    const gfx::Font* font(int index) const;

private:
    std::array<std::unique_ptr<gfx::Font>, count> fonts_;
};

} // namespace qm::shell
