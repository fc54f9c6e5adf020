/*
 * Converts text between encodings by way of single code points. toUtf8 and fromUtf8 decode one
 * character at a time, put U+FFFD for what is malformed and hand the result to an append helper.
 * The helpers encode without checking, so validity rests on their callers.
 */
#include "platform/sys/TextConversion.h"

namespace qm::sys {

namespace {

constexpr char32_t replacement = 0xFFFD;

// The range picks the length: U+20AC takes three bytes, 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // U+1F600 leaves 0xF600 here, which gives the pair 0xD83D 0xDE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate counts only with a low one right behind it; the pair is taken as one
        // character, so the index moves twice.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = replacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string fromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t c = lead;
        // The smallest code point that needs this length. 0xC0 0x80 decodes to 0, below 0x80, and
        // is replaced as overlong.
        char32_t minimum = 0;
        // Leads from 0xF8 up fall into the next branch and are refused after the loop.
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3, c = lead & 0x07, minimum = 0x10000;
        } else if (lead >= 0xE0) {
            extra = 2, c = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xC0) {
            extra = 1, c = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0x80) {
            appendUtf16(out, replacement); // a stray continuation byte
            ++i;
            continue;
        }
        std::size_t taken = 1;
        // Stops before a byte that continues nothing, so that it is read as a new lead: 0xE2 0x82
        // 0x41 gives U+FFFD and then "A".
        while (taken <= extra && i + taken < text.size()
               && (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool complete = taken == extra + 1;
        if (!complete || lead >= 0xF8 || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            appendUtf16(out, replacement);
        else
            appendUtf16(out, c);
        i += taken;
    }
    return out;
}

std::u16string fromUtf32(std::u32string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf16(out, c);
    return out;
}

std::u16string widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace qm::sys
