#pragma once
// Conversions between the program's 16-bit text and UTF-8 (files, terminal, fonts' lookups).
// Unpaired surrogates and malformed UTF-8 become U+FFFD; nothing is dropped silently.

#include <string>
#include <string_view>

namespace qm::sys {

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
// Code points as 16-bit text (surrogate pairs above U+FFFF), as laid-out text comes back to it.
std::u16string fromUtf32(std::u32string_view text);
// An ASCII literal or argument widened character by character (for fixed program texts).
std::u16string widen(std::string_view ascii);

} // namespace qm::sys
