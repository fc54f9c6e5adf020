#pragma once
// The device's 8-bit code page, Windows-1252, read into 16-bit text: the agreement text is stored
// in it. Every byte becomes one character; the five bytes the code page leaves undefined become
// the character of the same number, as the device's own conversion makes them.

#include <string>
#include <string_view>

namespace qm::setup {

std::u16string decodeWindows1252(std::string_view bytes);

} // namespace qm::setup
