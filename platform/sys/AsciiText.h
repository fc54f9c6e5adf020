#pragma once
// ASCII digits, letter case and white space in texts of 16-bit characters, where only ASCII matters: file
// names and their patterns, the handheld's folder names, the lines of a QIF file, typed fields.

#include <string_view>

namespace qm::sys {

// A space, a tab, a line feed, a vertical tab, a form feed or a carriage return.
constexpr bool isAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// '0' to '9'.
constexpr bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// 'A' to 'Z' as 'a' to 'z'; every other character as it is.
constexpr char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }
// 'a' to 'z' as 'A' to 'Z'; every other character as it is.
constexpr char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

// The text without the ASCII white space at both ends.
constexpr std::u16string_view trimAsciiSpace(std::u16string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace qm::sys
