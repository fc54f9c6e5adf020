// The reading side works on 16-bit units (a byte in Bytes8, a little-endian pair of bytes in
// Utf16) so that both encodings share the line-end rules; the bytes of a Bytes8 line are
// converted to text only once the whole line is collected.

#include "interchange/QifTextStream.h"

#include "interchange/Utf8Check.h"
#include "platform/sys/TextConversion.h"

#include <algorithm>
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
            bytes.resize(bytes.size() - back);
        return;
    }
}

template <typename Text>
void cutAtNul(Text& text)
{
    const auto nul = text.find(typename Text::value_type(0));
    if (nul != Text::npos)
        text.resize(nul);
}

void appendUtf16le(std::string& out, std::u16string_view text)
{
    for (const char16_t c : text) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
}

} // namespace

void QifTextStream::open(std::FILE* file, Direction direction, QifEncoding encoding, const std::string& ansiCodePage)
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
    if (file && direction == Direction::Read && encoding == QifEncoding::Bytes8)
        decideBytes8Reading();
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
    while ((count = std::fread(buffer_.data(), 1, buffer_.size(), file_)) > 0) {
        for (std::size_t i = 0; i < count; ++i)
            check.feed(buffer_[i]);
    }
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

bool QifTextStream::readLine(std::u16string& text)
{
    if (!file_ || direction_ != Direction::Read || lineTooLong_)
        return false;
    lineBytes_.clear();
    lineUnits_.clear();
    const bool utf16 = encoding_ == QifEncoding::Utf16;
    const std::size_t unitSize = utf16 ? 2 : 1;
    const auto unitAt = [&](const unsigned char* units, std::size_t i) {
        return utf16 ? char16_t(units[2 * i] | (units[2 * i + 1] << 8)) : char16_t(units[i]);
    };
    bool sawAny = false;
    std::size_t length = 0;
    // The buffer is taken a run at a time: the units up to the next line end, or to its end.
    while (fill_ - position_ >= unitSize || refill()) {
        const unsigned char* units = buffer_.data() + position_;
        const std::size_t available = (fill_ - position_) / unitSize;
        if (skipNextLf_) {
            skipNextLf_ = false;
            if (unitAt(units, 0) == u'\n') {
                position_ += unitSize;
                continue;
            }
        }
        sawAny = true;
        std::size_t run = 0;
        while (run < available && unitAt(units, run) != u'\r' && unitAt(units, run) != u'\n')
            ++run;
        if ((length += run) > maxReadLineUnits) {
            lineTooLong_ = true;
            return false;
        }
        if (utf16) {
            const std::size_t before = lineUnits_.size();
            lineUnits_.resize(before + run);
            for (std::size_t i = 0; i < run; ++i)
                lineUnits_[before + i] = unitAt(units, i);
        } else if (lineBytes_.size() < maxReadLineBytes) {
            lineBytes_.append(reinterpret_cast<const char*>(units), std::min(run, maxReadLineBytes - lineBytes_.size()));
        }
        position_ += run * unitSize;
        if (run < available) {
            skipNextLf_ = unitAt(units, run) == u'\r';
            position_ += unitSize;
            break;
        }
    }
    if (!sawAny)
        return false;

    if (encoding_ == QifEncoding::Utf16) {
        cutAtNul(lineUnits_);
        text.swap(lineUnits_);
        return true;
    }
    cutAtNul(lineBytes_);
    if (readsUtf8_) {
        dropPartialUtf8Tail(lineBytes_);
        text = sys::fromUtf8(lineBytes_);
    } else {
        text = codePage_->decode(lineBytes_);
    }
    return true;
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
