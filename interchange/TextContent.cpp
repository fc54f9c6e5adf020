// The check follows the bytes block by block with the little state it needs across a block's end
// (half a UTF-16 unit, a surrogate waiting for its pair, a NUL waiting for its line end), so that
// a file of any size is checked without holding it whole.

#include "interchange/TextContent.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qm::interchange {

namespace {

bool isLineEnd(char32_t c) { return c == U'\r' || c == U'\n'; }

// Control characters that text holds: tab, line feed, vertical tab, form feed, carriage return,
// and Ctrl-Z, which old programs put at the end of a file.
bool isTextControl(char32_t c) { return (c >= U'\t' && c <= U'\r') || c == 0x1A; }

// The high bit of each byte of the word that is zero; exact for every byte, as no sum carries
// into the next byte.
constexpr std::uint64_t zeroBytes(std::uint64_t word)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~(((word & low7) + low7) | word) & ~low7;
}

// Whether a byte of the word is below 0x20 and neither CR nor LF.
constexpr bool holdsControlOtherThanLineEnd(std::uint64_t word)
{
    constexpr std::uint64_t eachByte = 0x0101010101010101u;
    const std::uint64_t control = zeroBytes(word & (0xE0 * eachByte));
    return (control & ~zeroBytes(word ^ ('\r' * eachByte)) & ~zeroBytes(word ^ ('\n' * eachByte))) != 0;
}

class TextCheck {
public:
    explicit TextCheck(QifEncoding encoding) : encoding_(encoding) {}

    void add(std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (!text_)
                return;
            if (encoding_ == QifEncoding::Bytes8 && !nulPending_) {
                // Most bytes are printable or line ends and change nothing but the line start:
                // the check of a large file is mostly passing over them, eight at a step.
                const std::size_t from = i;
                for (std::uint64_t word = 0; i + sizeof word <= bytes.size(); i += sizeof word) {
                    std::memcpy(&word, bytes.data() + i, sizeof word);
                    if (holdsControlOtherThanLineEnd(word))
                        break;
                }
                if (i != from)
                    atLineStart_ = isLineEnd(static_cast<unsigned char>(bytes[i - 1]));
                if (i == bytes.size())
                    return;
            }
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (encoding_ == QifEncoding::Bytes8) {
                if (byte >= 0x20 && !nulPending_)
                    atLineStart_ = false;
                else if ((byte == '\r' || byte == '\n') && !nulPending_)
                    atLineStart_ = true; // what unit() makes of a line end, the usual unit here
                else
                    unit(byte);
            } else if (lowByte_ < 0) {
                lowByte_ = byte;
            } else {
                unit(char32_t(lowByte_) | char32_t(byte) << 8);
                lowByte_ = -1;
            }
        }
    }

    // A NUL at the very end is a line of its own too.
    bool end() const { return text_ && lowByte_ < 0 && !highSurrogate_; }

private:
    void unit(char32_t c)
    {
        if (nulPending_ && !isLineEnd(c)) {
            text_ = false;
            return;
        }
        nulPending_ = false;
        if (highSurrogate_ != (c >= 0xDC00 && c < 0xE000) && encoding_ == QifEncoding::Utf16) {
            text_ = false;
            return;
        }
        highSurrogate_ = encoding_ == QifEncoding::Utf16 && c >= 0xD800 && c < 0xDC00;
        if (c == 0) {
            // Only a line of its own.
            text_ = atLineStart_;
            nulPending_ = true;
        } else if (c < 0x20 && !isTextControl(c)) {
            text_ = false;
        } else if (encoding_ == QifEncoding::Utf16 && (c == 0xFFFE || c == 0xFFFF)) {
            text_ = false;
        }
        atLineStart_ = isLineEnd(c);
    }

    QifEncoding encoding_;
    bool text_ = true;
    bool atLineStart_ = true;
    bool nulPending_ = false;    // a NUL came; the next unit must end its line
    bool highSurrogate_ = false; // the next unit must be a low surrogate
    int lowByte_ = -1; // the first byte of a UTF-16 unit, while the second has not come
};

} // namespace

bool readsAsText(std::string_view bytes, QifEncoding encoding)
{
    TextCheck check(encoding);
    check.add(bytes);
    return check.end();
}

bool readsAsText(std::FILE* file, QifEncoding encoding, Utf8Check* utf8)
{
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    TextCheck check(encoding);
    std::array<char, 65536> block;
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
        check.add(std::string_view(block.data(), got));
        if (utf8)
            utf8->feed(reinterpret_cast<const unsigned char*>(block.data()), got);
    }
    const bool whole = !std::ferror(file);
    return std::fseek(file, 0, SEEK_SET) == 0 && whole && check.end();
}

} // namespace qm::interchange
