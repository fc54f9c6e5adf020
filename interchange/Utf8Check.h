#pragma once
// Follows a byte sequence and tells whether it is complete, valid UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF) and whether it holds any multi-byte sequence: what decides
// that an 8-bit file is UTF-8 rather than a code page, fed a block at a time or all at once.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qm::interchange {

class Utf8Check {
public:
    void feed(unsigned char b)
    {
        if (!valid_)
            return;
        if (pending_ == 0) {
            if (b < 0x80)
                return;
            multiByte_ = true;
            if (b >= 0xC2 && b <= 0xDF)
                start(1, b & 0x1F, 0x80);
            else if (b >= 0xE0 && b <= 0xEF)
                start(2, b & 0x0F, 0x800);
            else if (b >= 0xF0 && b <= 0xF4)
                start(3, b & 0x07, 0x10000);
            else
                valid_ = false;
            return;
        }
        if ((b & 0xC0) != 0x80) {
            valid_ = false;
            return;
        }
        codePoint_ = (codePoint_ << 6) | (b & 0x3F);
        if (--pending_ == 0 && (codePoint_ < minimum_ || codePoint_ > 0x10FFFF
                                || (codePoint_ >= 0xD800 && codePoint_ < 0xE000)))
            valid_ = false;
    }

    // A block at a time: runs of ASCII between sequences, most of a text file, are passed over
    // eight bytes at a step.
    void feed(const unsigned char* bytes, std::size_t count)
    {
        std::size_t i = 0;
        while (i < count && valid_) {
            if (pending_ == 0) {
                for (std::uint64_t word = 0; i + sizeof word <= count; i += sizeof word) {
                    std::memcpy(&word, bytes + i, sizeof word);
                    if ((word & 0x8080808080808080u) != 0)
                        break;
                }
                if (i == count)
                    break;
            }
            feed(bytes[i++]);
        }
    }

    // Every sequence fed so far is valid and none is cut off.
    bool valid() const { return valid_ && pending_ == 0; }
    bool validWithMultiByte() const { return valid() && multiByte_; }

private:
    void start(int pending, char32_t bits, char32_t minimum)
    {
        pending_ = pending;
        codePoint_ = bits;
        minimum_ = minimum;
    }

    bool valid_ = true;
    bool multiByte_ = false;
    int pending_ = 0;
    char32_t codePoint_ = 0;
    char32_t minimum_ = 0;
};

} // namespace qm::interchange
