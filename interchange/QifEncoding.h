#pragma once
// The two forms a QIF file takes, fixed for the whole file: 8-bit text for desktop finance
// programs (.QIF, .TXT) and UTF-16 for backups (.UQIF). Both end every line with CR LF.

namespace qm::interchange {

enum class QifEncoding {
    Bytes8, // one byte per character in the ANSI code page
    Utf16,  // two bytes per character, little-endian, no byte-order mark
};

} // namespace qm::interchange
