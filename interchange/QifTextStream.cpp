// The reading side works on units (a byte in Bytes8, a little-endian pair of bytes in Utf16) so
// that both encodings share the line-end rules in one scan; the bytes of a Bytes8 line are
// converted to text only once the whole line is collected.

#include "interchange/QifTextStream.h"

#include "interchange/Utf8Check.h"
#include "platform/sys/TextConversion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace qm::interchange {

namespace {

// A line cut at the byte limit may end inside a multi-byte sequence; that partial character is
// dropped rather than shown as a replacement character.
void dropPartialUtf8Tail(std::string& bytes)
{
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (length > back)
            bytes.erase(bytes.end() - std::ptrdiff_t(back), bytes.end());
        return;
    }
}

void appendUtf16le(std::string& out, std::u16string_view text)
{
    for (const char16_t c : text) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
}

// The units of the buffer at unit index i: a byte, or a little-endian pair of bytes (which a
// little-endian machine loads as it is).
template <typename Unit>
Unit unitAt(const unsigned char* bytes, std::size_t i)
{
    if constexpr (sizeof(Unit) == 1) {
        return bytes[i];
    } else if constexpr (std::endian::native == std::endian::little) {
        Unit unit;
        std::memcpy(&unit, bytes + 2 * i, sizeof unit);
        return unit;
    } else {
        return Unit(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
}

} // namespace

void QifTextStream::open(std::FILE* file, Direction direction, QifEncoding encoding, const std::string& ansiCodePage,
                         const Utf8Check* wholeFile)
{
    file_ = file;
    direction_ = direction;
    encoding_ = encoding;
    readsUtf8_ = false;
    fill_ = 0;
    position_ = 0;
    atStart_ = true;
    skipNextLf_ = false;
    lineTooLong_ = false;
    codePage_.reset();
    if (encoding == QifEncoding::Bytes8)
        codePage_.emplace(ansiCodePage);
    if (file && direction == Direction::Read && encoding == QifEncoding::Bytes8) {
        if (wholeFile)
            readsUtf8_ = wholeFile->validWithMultiByte();
        else
            decideBytes8Reading();
    }
}

void QifTextStream::decideBytes8Reading()
{
    // Deciding needs the whole file, so it is scanned once and the position put back; a stream that
    // cannot seek is read in the ANSI code page.
    const long start = std::ftell(file_);
    if (start < 0)
        return;
    Utf8Check check;
    std::size_t count = 0;
    while ((count = std::fread(buffer_.data(), 1, buffer_.size(), file_)) > 0)
        check.feed(buffer_.data(), count);
    std::clearerr(file_);
    std::fseek(file_, start, SEEK_SET);
    readsUtf8_ = check.validWithMultiByte();
}

bool QifTextStream::refill()
{
    const std::size_t left = fill_ - position_;
    std::memmove(buffer_.data(), buffer_.data() + position_, left);
    fill_ = left;
    position_ = 0;
    fill_ += std::fread(buffer_.data() + left, 1, buffer_.size() - left, file_);
    if (atStart_) {
        atStart_ = false;
        if (encoding_ == QifEncoding::Bytes8 && fill_ >= 3 && buffer_[0] == 0xEF && buffer_[1] == 0xBB && buffer_[2] == 0xBF)
            position_ = 3;
    }
    return fill_ - position_ >= (encoding_ == QifEncoding::Utf16 ? 2u : 1u);
}

template <typename Unit, typename Keep>
QifTextStream::LineEnd QifTextStream::scanLine(Keep keep)
{
    constexpr std::size_t unitSize = sizeof(Unit);
    bool sawAny = false;
    bool cut = false; // a NUL came: the rest of the line is dropped
    std::size_t length = 0;
    // The buffer is taken a run at a time: the units up to the next line end or NUL, or to its end.
    while (fill_ - position_ >= unitSize || refill()) {
        const unsigned char* bytes = buffer_.data() + position_;
        const std::size_t available = (fill_ - position_) / unitSize;
        if (skipNextLf_) {
            skipNextLf_ = false;
            if (unitAt<Unit>(bytes, 0) == Unit('\n')) {
                position_ += unitSize;
                continue;
            }
        }
        sawAny = true;
        std::size_t run = 0;
        Unit stop = 0;
        // Eight bytes at a step while none of their units is at or below CR (a little-endian
        // machine holds a UTF-16 file's units in the order the word's lanes are tested in).
        if constexpr (sizeof(Unit) == 1 || std::endian::native == std::endian::little) {
            constexpr std::size_t perWord = sizeof(std::uint64_t) / unitSize;
            constexpr std::uint64_t lanes = sizeof(Unit) == 1 ? 0x0101010101010101u : 0x0001000100010001u;
            constexpr std::uint64_t highBits = lanes << (8 * unitSize - 1);
            for (std::uint64_t word = 0; run + perWord <= available; run += perWord) {
                std::memcpy(&word, bytes + run * unitSize, sizeof word);
                // Nonzero when a lane holds a unit below 0x0E.
                if (((word - lanes * 0x0E) & ~word & highBits) != 0)
                    break;
            }
        }
        for (; run < available; ++run) {
            const Unit c = unitAt<Unit>(bytes, run);
            // One comparison for the usual unit: the three that matter are all below it.
            if (c <= Unit('\r') && (c == Unit('\r') || c == Unit('\n') || c == 0)) {
                stop = c;
                break;
            }
        }
        if ((length += run) > maxReadLineUnits)
            return LineEnd::TooLong;
        if (!cut)
            keep(bytes, run);
        position_ += run * unitSize;
        if (run == available)
            continue;
        position_ += unitSize;
        if (stop == 0) {
            cut = true;
            if (++length > maxReadLineUnits)
                return LineEnd::TooLong;
            continue;
        }
        skipNextLf_ = stop == Unit('\r');
        return LineEnd::Ended;
    }
    return sawAny ? LineEnd::Ended : LineEnd::NoMore;
}

bool QifTextStream::readLine(std::u16string& text)
{
    if (!file_ || direction_ != Direction::Read || lineTooLong_)
        return false;
    LineEnd end = LineEnd::NoMore;
    if (encoding_ == QifEncoding::Utf16) {
        text.clear();
        end = scanLine<char16_t>([&](const unsigned char* bytes, std::size_t count) {
            const std::size_t before = text.size();
            text.resize(before + count);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(text.data() + before, bytes, count * 2);
            } else {
                for (std::size_t i = 0; i < count; ++i)
                    text[before + i] = unitAt<char16_t>(bytes, i);
            }
        });
    } else {
        lineBytes_.clear();
        unsigned char highBits = 0;
        end = scanLine<unsigned char>([&](const unsigned char* bytes, std::size_t count) {
            const std::size_t kept = std::min(count, maxReadLineBytes - std::min(maxReadLineBytes, lineBytes_.size()));
            for (std::size_t i = 0; i < kept; ++i)
                highBits |= bytes[i];
            lineBytes_.append(reinterpret_cast<const char*>(bytes), kept);
        });
        if (end == LineEnd::Ended)
            decodeBytes8Line(text, (highBits & 0x80) == 0);
    }
    lineTooLong_ = end == LineEnd::TooLong;
    return end == LineEnd::Ended;
}

void QifTextStream::decodeBytes8Line(std::u16string& text, bool ascii)
{
    // Most lines are ASCII, which UTF-8 and the usual code pages hold as it is: widened in place,
    // into the caller's text, without a conversion's own string.
    if (ascii && (readsUtf8_ || codePage_->keepsAscii())) {
        // Sized first and filled by a plain loop, which the compiler widens many bytes at a time
        // (assign from char iterators builds a temporary string of its own).
        text.resize(lineBytes_.size());
        std::transform(lineBytes_.begin(), lineBytes_.end(), text.begin(),
                       [](char byte) { return char16_t(static_cast<unsigned char>(byte)); });
        return;
    }
    if (readsUtf8_) {
        dropPartialUtf8Tail(lineBytes_);
        text = sys::fromUtf8(lineBytes_);
    } else {
        text = codePage_->decode(lineBytes_);
    }
}

void QifTextStream::writeLine(std::u16string_view text)
{
    if (!file_ || direction_ != Direction::Write)
        return;
    if (encoding_ == QifEncoding::Bytes8) {
        const std::string bytes = codePage_->encode(text.substr(0, maxWrittenLine));
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::fwrite("\r\n", 1, 2, file_);
        return;
    }
    std::string bytes;
    bytes.reserve(text.size() * 2);
    appendUtf16le(bytes, text);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fwrite("\r\0\n\0", 1, 4, file_);
}

void QifTextStream::close()
{
    if (file_ && direction_ == Direction::Write)
        std::fflush(file_);
    file_ = nullptr;
}

} // namespace qm::interchange
