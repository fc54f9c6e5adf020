#pragma once
// The handheld's plain look, shared by every stock control: white windows, black frames, system
// grey faces, dark blue for what is highlighted, and Tahoma at 8 points (11 pixels). Keeping the
// colours and fonts in one place makes the controls look like one family and lets their tests
// name the colours they expect.

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/Window.h"

#include <string>
#include <string_view>

namespace qm::ui::look {

inline constexpr gfx::Color window{255, 255, 255};
inline constexpr gfx::Color frame{0, 0, 0};
inline constexpr gfx::Color text{0, 0, 0};
inline constexpr gfx::Color face{192, 192, 192};       // buttons, bars, the scroll bar's arrows
inline constexpr gfx::Color greyText{128, 128, 128};   // greyed items and labels
inline constexpr gfx::Color highlight{0, 0, 128};      // a held item, the selection, the title strip
inline constexpr gfx::Color highlightText{255, 255, 255};

inline constexpr int systemFontTenths = 80;

// Tahoma 8 pt, normal and bold, made once for the whole program; null only when no font file at
// all could be loaded (then text is simply not drawn).
const gfx::Font* systemFont();
const gfx::Font* boldSystemFont();

// The width of one line of text in font, as drawText shows it ("&&" as one "&"); 0 without a font.
int textWidth(const gfx::Font* font, std::u16string_view text);
// The height of text word-wrapped to width, as drawText lays it out; 0 without a font.
int wrappedHeight(const gfx::Font* font, std::u16string_view text, int width);
// The text as the user reads it: "&&" shows one "&". The Driver finds items by this form.
std::u16string shownText(std::u16string_view text);
// The text escaped so that drawText shows it as typed (every "&" doubled), for edit controls and
// other text the user wrote.
std::u16string literalText(std::u16string_view text);

// A push button's face: grey with a black frame, inverted while held, its label centred (grey
// when disabled) on one line, or word-wrapped and centred as a block when one line is too narrow.
enum class Held { No, Yes };
void drawButton(gfx::Painter& painter, const gfx::Rect& r, std::u16string_view label, Held held,
                Enabled enabled = Enabled::Yes, const gfx::Font* font = systemFont());

} // namespace qm::ui::look
