#pragma once
// Lays text out for Painter::drawText: turns the program's 16-bit text into the code points shown
// and breaks them into lines.

#include <string>
#include <string_view>
#include <vector>

namespace qm::gfx {

class Font;
enum class TextOverflow;

// The characters shown for a text: surrogate pairs joined into one code point (an unpaired
// surrogate shows U+FFFD), and "&&" shown as one "&". A single "&" stays as it is.
std::u32string displayText(std::u16string_view text);

// One line of laid-out text: the characters [begin, end) and their width in pixels.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    int width = 0;
};

// The whole text as one line (line breaks get no special treatment).
TextLine singleLine(std::u32string_view text, const Font& font);

// What a single line shows in `width` pixels. A text that fits shows whole. A number (a sign,
// digits and a decimal part, as amounts are written) that does not fit first loses its decimal
// part, then shows "…" after its sign in place of the leading digits that do not fit: never
// a shorter number that looks whole. Any other text shows whole, to be cut at its right end, or
// with Ellipsis as many of its first characters as leave room for a "…" after them.
std::u32string fittedLine(std::u32string_view text, const Font& font, int width, TextOverflow overflow);

// The text broken into lines no wider than `width`: at CR LF, CR and LF, and at spaces where the
// next word would not fit. The spaces at such a break belong to neither line; a word wider than
// the line stands alone on its line.
std::vector<TextLine> wrapText(std::u32string_view text, const Font& font, int width);

} // namespace qm::gfx
