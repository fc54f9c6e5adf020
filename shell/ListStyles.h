#pragma once
// The looks the choosing lists share (the account, category and payee lists): a list framed by a
// black rectangle, and rows ruled on their right edge in a light brown, all in font 0.

#include "platform/gfx/Color.h"
#include "shell/PaneStyle.h"

namespace qm::shell::listStyles {

inline constexpr gfx::Color ruleColor{208, 200, 176};
inline constexpr gfx::Color selectedFill{64, 128, 255};
inline constexpr gfx::Color paleGreen{192, 255, 192};
inline constexpr gfx::Color black{0, 0, 0};
inline constexpr gfx::Color white{255, 255, 255};

// The whole list: a black rectangle filled with fill.
PaneStyle framedList(gfx::Color fill);
// A cell of a row: fill with a rule on its right edge, text in ink.
PaneStyle row(gfx::Color fill, gfx::Color ink, gfx::HorizontalAlign alignment = gfx::HorizontalAlign::Left);

} // namespace qm::shell::listStyles
