#include "platform/gfx/TextLayout.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"

namespace qm::gfx {

namespace {

bool isLineBreak(char32_t c) { return c == U'\r' || c == U'\n'; }

// Appends the lines of one paragraph, [begin, end) without line breaks, to `lines`.
void wrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, const Font& font, int width,
                   std::vector<TextLine>& lines)
{
    TextLine line{begin, begin, 0};
    std::size_t i = begin;
    while (i < end) {
        // The next piece is a run of spaces and the word after it.
        const std::size_t spaces = i;
        while (i < end && text[i] == U' ')
            ++i;
        const std::size_t word = i;
        while (i < end && text[i] != U' ')
            ++i;
        const int spacesWidth = font.textWidth(text.substr(spaces, word - spaces));
        const int wordWidth = font.textWidth(text.substr(word, i - word));
        const bool lineEmpty = line.end == line.begin;
        // Only a paragraph's first piece meets an empty line; it is taken whatever its width,
        // leading spaces included. With width 50, words of 30 and a space of 5, the second word
        // needs 65 and starts a new line.
        if (lineEmpty || line.width + spacesWidth + wordWidth <= width) {
            line.end = i;
            line.width += spacesWidth + wordWidth;
        } else if (word < i) {
            lines.push_back(line);
            line = {word, i, wordWidth};
        }
        // Otherwise only spaces that do not fit are left at the paragraph's end: they are dropped.
    }
    // An empty paragraph arrives here with its initial zero-length line, so blank lines keep their
    // height.
    lines.push_back(line);
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The length of the integer part of a number written as -?digits(.digits)?; 0 for other text.
std::size_t integerEnd(std::u32string_view text)
{
    std::size_t i = !text.empty() && text[0] == U'-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == digits)
        return 0;
    const std::size_t end = i;
    if (i < text.size() && text[i] == U'.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    // The whole text must be consumed: "-12.5" gives 3, "12a" gives 0.
    return i == text.size() ? end : 0;
}

// The text's first characters and a "…", as many as fit width; blanks before the "…" are left
// out, since they would only push it on.
std::u32string ellipsized(std::u32string_view text, const Font& font, int width)
{
    std::u32string_view kept = text;
    while (!kept.empty() && font.textWidth(std::u32string(kept) + U'\u2026') > width)
        kept.remove_suffix(1);
    while (!kept.empty() && kept.back() == U' ')
        kept.remove_suffix(1);
    return std::u32string(kept) + U'\u2026';
}

} // namespace

std::u32string fittedLine(std::u32string_view text, const Font& font, int width, TextOverflow overflow)
{
    if (font.textWidth(text) <= width)
        return std::u32string(text);
    const std::size_t end = integerEnd(text);
    if (end == 0)
        return overflow == TextOverflow::Ellipsis ? ellipsized(text, font, width) : std::u32string(text);
    const std::u32string_view whole = text.substr(0, end);
    if (font.textWidth(whole) <= width)
        return std::u32string(whole);
    const std::u32string_view sign = whole.substr(0, whole[0] == U'-' ? 1 : 0);
    std::u32string_view digits = whole.substr(sign.size());
    std::u32string shown;
    do {
        digits.remove_prefix(1);
        shown = std::u32string(sign) + U'\u2026' + std::u32string(digits);
    } while (!digits.empty() && font.textWidth(shown) > width);
    return shown;
}

std::u32string displayText(std::u16string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'&' && i + 1 < text.size() && text[i + 1] == u'&') {
            out += U'&';
            ++i;
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            out += char32_t(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            out += U'\uFFFD';
        } else {
            out += char32_t(c);
        }
    }
    return out;
}

TextLine singleLine(std::u32string_view text, const Font& font) { return {0, text.size(), font.textWidth(text)}; }

std::vector<TextLine> wrapText(std::u32string_view text, const Font& font, int width)
{
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = begin;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        wrapParagraph(text, begin, end, font, width, lines);
        if (end == text.size())
            break;
        // CR LF is skipped as one break, so it yields no blank line in between.
        begin = end + (text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n' ? 2 : 1);
        // A break that ends the text starts no further line.
        if (begin == text.size())
            break;
    }
    return lines;
}

} // namespace qm::gfx
