#pragma once
// Conversion between the program's 16-bit text and the bytes of an 8-bit code page (the "ANSI"
// code page of desktop QIF files), through iconv. Windows-1252 is the default; any code page iconv
// knows can be named instead.
//
// Neither direction fails: a byte the code page does not define is taken as the character of the
// same number (as the desktop's own conversion does for the five holes of Windows-1252), and a
// character the code page cannot hold is written as "?". When iconv does not know the name, the
// bytes are taken as Latin-1.

#include <memory>
#include <string>
#include <string_view>

namespace qm::interchange {

inline constexpr const char* defaultAnsiCodePage = "WINDOWS-1252";

// The code page of 8-bit QIF files on this machine: $QUORVEL_MONEY_ANSI_CODEPAGE (an iconv name
// such as WINDOWS-1250), else Windows-1252.
std::string ansiCodePageSetting();

class AnsiCodePage {
public:
    explicit AnsiCodePage(const std::string& name = defaultAnsiCodePage);

    std::u16string decode(std::string_view bytes);
    std::string encode(std::u16string_view text);
    // Whether ASCII bytes decode to the same characters, so that a reader may widen them itself.
    bool keepsAscii() const { return asciiKept_; }

private:
    struct IconvCloser {
        void operator()(void* handle) const;
    };
    using Handle = std::unique_ptr<void, IconvCloser>;

    Handle decoder_; // code page -> UTF-16LE; null when iconv cannot open it
    Handle encoder_; // UTF-16LE -> code page
    bool asciiKept_ = false; // the code page holds ASCII as ASCII, so ASCII text skips iconv
};

} // namespace qm::interchange
