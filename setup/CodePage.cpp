/*
 * Widens stored 8-bit text to UTF-16 one byte at a time, by table lookup for 0x80 to 0x9F and with
 * the value unchanged elsewhere.
 */
#include "setup/CodePage.h"

namespace qm::setup {

namespace {

// 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
constexpr char16_t upperControls[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

} // namespace

std::u16string decodeWindows1252(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed, so byte 0x93 could be negative; as unsigned it picks entry
        // 0x13, U+201C, while 0xA9 skips the table.
        const auto byte = static_cast<unsigned char>(c);
        text.push_back(byte >= 0x80 && byte < 0xA0 ? upperControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

} // namespace qm::setup
