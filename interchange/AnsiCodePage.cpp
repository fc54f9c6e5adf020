// iconv works on bytes, so the 16-bit text crosses it as UTF-16LE, assembled and split here byte by
// byte to stay independent of the host's byte order.

#include "interchange/AnsiCodePage.h"

#include "platform/sys/Environment.h"

#include <cerrno>
#include <iconv.h>
#include <type_traits>

namespace qm::interchange {

namespace {

const iconv_t failedOpen = reinterpret_cast<iconv_t>(-1);

void* openConverter(const char* to, const char* from)
{
    const iconv_t handle = iconv_open(to, from);
    return handle == failedOpen ? nullptr : handle;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Runs one conversion over the whole input. onFailure is called at every position iconv refuses
// (invalid or incomplete input) and must step past it; the converter is reset afterwards.
template <typename OnFailure>
std::string convert(void* handle, std::string_view input, std::size_t outputGuess, OnFailure onFailure)
{
    std::string out;
    std::string chunk(outputGuess + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char* outPos = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t result = iconv(handle, &in, &inLeft, &outPos, &outLeft);
        out.append(chunk.data(), outPos);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            onFailure(out, in, inLeft);
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* outPos = chunk.data();
    std::size_t outLeft = chunk.size();
    iconv(handle, nullptr, nullptr, &outPos, &outLeft); // the closing shift sequence, if any
    out.append(chunk.data(), outPos);
    return out;
}

template <typename Text>
bool isAscii(const Text& text)
{
    for (const auto c : text) {
        if (static_cast<std::make_unsigned_t<typename Text::value_type>>(c) >= 0x80)
            return false;
    }
    return true;
}

void appendUtf16le(std::string& out, char16_t c)
{
    out += char(c & 0xFF);
    out += char(c >> 8);
}

} // namespace

std::string ansiCodePageSetting()
{
    return sys::environmentValue("QUORVEL_MONEY_ANSI_CODEPAGE").value_or(defaultAnsiCodePage);
}

void AnsiCodePage::IconvCloser::operator()(void* handle) const
{
    iconv_close(static_cast<iconv_t>(handle));
}

AnsiCodePage::AnsiCodePage(const std::string& name)
    : decoder_(openConverter("UTF-16LE", name.c_str()))
    , encoder_(openConverter(name.c_str(), "UTF-16LE"))
{
    // Most lines of a QIF file are plain ASCII; for every usual code page they convert one to one,
    // which is checked once here rather than assumed.
    std::string ascii;
    for (int c = 1; c < 0x80; ++c)
        ascii += char(c);
    const std::u16string text = decode(ascii);
    asciiKept_ = text == std::u16string(ascii.begin(), ascii.end()) && encode(text) == ascii;
}

std::u16string AnsiCodePage::decode(std::string_view bytes)
{
    std::u16string text;
    if (asciiKept_ && isAscii(bytes))
        return std::u16string(bytes.begin(), bytes.end());
    if (!decoder_ || !encoder_) {
        for (const char b : bytes)
            text += char16_t(static_cast<unsigned char>(b));
        return text;
    }
    const std::string utf16 = convert(decoder_.get(), bytes, bytes.size() * 2,
        [](std::string& out, char*& in, std::size_t& inLeft) {
            appendUtf16le(out, char16_t(static_cast<unsigned char>(*in)));
            ++in;
            --inLeft;
        });
    text.reserve(utf16.size() / 2);
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
        text += char16_t(static_cast<unsigned char>(utf16[i]) | (static_cast<unsigned char>(utf16[i + 1]) << 8));
    return text;
}

std::string AnsiCodePage::encode(std::u16string_view text)
{
    if (asciiKept_ && isAscii(text))
        return std::string(text.begin(), text.end());
    if (!decoder_ || !encoder_) {
        std::string bytes;
        for (const char16_t c : text)
            bytes += c < 0x100 ? char(c) : '?';
        return bytes;
    }
    std::string utf16;
    utf16.reserve(text.size() * 2);
    for (const char16_t c : text)
        appendUtf16le(utf16, c);
    return convert(encoder_.get(), utf16, text.size(),
        [](std::string& out, char*& in, std::size_t& inLeft) {
            out += '?';
            const auto unitAt = [&](std::size_t offset) {
                return char16_t(static_cast<unsigned char>(in[offset]) | (static_cast<unsigned char>(in[offset + 1]) << 8));
            };
            const std::size_t step = inLeft >= 4 && isHighSurrogate(unitAt(0)) && isLowSurrogate(unitAt(2)) ? 4 : 2;
            in += step;
            inLeft -= step;
        });
}

} // namespace qm::interchange
