#pragma once
// The text of a bank file's bytes, in the encoding the bytes really have. Banks label their files
// carelessly (an OFX header that claims CHARSET:1252 over UTF-8 bytes is common), so the label is
// not believed: bytes that are valid UTF-8 (with or without a byte-order mark) are UTF-8; others
// are an 8-bit code page, Windows-1250 where the bytes read as Central European text and
// Windows-1252 otherwise.

#include <string>
#include <string_view>

namespace qm::interchange {

struct BankText {
    std::u16string text;  // without a byte-order mark
    std::string encoding; // "UTF-8", "WINDOWS-1252" or "WINDOWS-1250"
};

BankText decodeBankText(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

} // namespace qm::interchange
