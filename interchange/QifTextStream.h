#pragma once
// A line stream over an open QIF file, shared by the writer and the reader. It knows the two
// encodings, the line ends and the size limits; it does not own the file.
//
// Writing: every line is its characters followed by CR LF. A Bytes8 line holds at most
// maxWrittenLine characters and goes out in the ANSI code page (a character it cannot hold becomes
// "?"); a Utf16 line keeps every character.
//
// Reading (both encodings):
//   1. A line ends at CR, at LF, or at CR LF; the last line of a file is delivered even without a
//      line end. A CR LF file therefore reads as it always did, and LF-only files from desktop
//      programs on Linux read as well.
//   2. A line's text ends at its first NUL character; the rest up to the line end is dropped.
//   3. A Bytes8 line keeps at most maxReadLineBytes bytes; the rest up to the line end is dropped.
//      A Utf16 line keeps every character. A trailing odd byte of a Utf16 file is ignored.
//   5. A line of more than maxReadLineUnits characters (bytes, or 16-bit units) is far beyond any
//      that a finance program writes: the file is not QIF, and reading stops there (readLine gives
//      false and lineTooLong() true), so that no such file holds memory or time without bound.
//   4. Bytes8: a UTF-8 byte-order mark at the start is skipped. A file that is valid UTF-8 and holds
//      at least one multi-byte sequence is read as UTF-8 (decided once, over the whole file, when the
//      stream opens); every other file is read in the ANSI code page.

#include "interchange/AnsiCodePage.h"
#include "interchange/QifEncoding.h"
#include "interchange/Utf8Check.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace qm::interchange {

class QifTextStream {
public:
    enum class Direction { Write, Read };

    static constexpr std::size_t byteBufferSize = 4096;
    static constexpr std::size_t maxWrittenLine = 4096;
    static constexpr std::size_t maxReadLineBytes = 1023;
    static constexpr std::size_t maxReadLineUnits = std::size_t(1) << 20;

    // Attaches the stream to file (which must stay open until close) at its current position.
    // wholeFile, when given for reading Bytes8, is a check of every byte of the file the caller
    // has made (see 4. above), which spares the stream its own pass over the file.
    void open(std::FILE* file, Direction direction, QifEncoding encoding,
              const std::string& ansiCodePage = defaultAnsiCodePage, const Utf8Check* wholeFile = nullptr);
    void writeLine(std::u16string_view text);
    // The next line without its line end; false at the end of the file, at a line too long (see
    // 5. above), or when not reading.
    bool readLine(std::u16string& text);
    // Whether reading stopped at a line too long: the file was not read whole.
    bool lineTooLong() const { return lineTooLong_; }
    // Detaches from the file after writing out what is buffered; the file stays open.
    void close();

private:
    enum class LineEnd { Ended, NoMore, TooLong };
    bool refill();
    void decideBytes8Reading();
    // Reads the next line's units, handing keep(bytes, count) each run of them before the line's
    // first NUL.
    template <typename Unit, typename Keep>
    LineEnd scanLine(Keep keep);
    // The line's bytes as text; ascii: none of them has its high bit set.
    void decodeBytes8Line(std::u16string& text, bool ascii);

    std::FILE* file_ = nullptr;
    Direction direction_ = Direction::Read;
    QifEncoding encoding_ = QifEncoding::Bytes8;
    std::optional<AnsiCodePage> codePage_;
    bool readsUtf8_ = false;

    alignas(char16_t) std::array<unsigned char, byteBufferSize> buffer_{};
    std::size_t fill_ = 0;
    std::size_t position_ = 0;
    bool atStart_ = true;      // nothing read yet (a byte-order mark may follow)
    bool skipNextLf_ = false;  // the last line ended at a CR, so an LF right after it is its pair
    bool lineTooLong_ = false;

    std::string lineBytes_; // Bytes8 reading
};

} // namespace qm::interchange
