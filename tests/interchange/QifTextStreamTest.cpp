// The QIF line stream: line ends, limits and encodings, checked byte for byte on real temporary
// files.

#include "interchange/QifFile.h"
#include "interchange/QifTextStream.h"

#include "tests/interchange/StreamLines.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;
using qm::interchange::QifEncoding;
using qm::interchange::QifTextStream;

namespace {

using File = qm::interchange::QifFile;

// The file is left rewound at byte 0, so a reader gets exactly the bytes given, embedded NULs
// included, because the write goes by size and not by terminator.
File fileHolding(const std::string& bytes)
{
    // tmpfile opens in binary update mode, so CR and LF reach the disk untranslated and the same
    // handle can be read after it is written.
    File file(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // C requires a repositioning call between writing and reading one FILE*, and the rewind is
    // that call as well as the return to the start.
    std::rewind(file.get());
    return file;
}

// Rewinding first makes the result independent of where a stream under test left the position. The
// position ends at the end of the file.
std::string contentsOf(std::FILE* file)
{
    std::rewind(file);
    std::string bytes;
    char block[512];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, n);
    return bytes;
}

std::vector<std::u16string> readLines(const std::string& bytes, QifEncoding encoding,
                                      const std::string& codePage = qm::interchange::defaultAnsiCodePage)
{
    File file = fileHolding(bytes);
    return qm::testing::readAllLines(file.get(), encoding, codePage);
}

// The bytes are read back through the same FILE* once the stream is closed. Close must therefore
// hand over everything still pending and leave the FILE* open.
std::string writtenBytes(const std::vector<std::u16string>& lines, QifEncoding encoding,
                         const std::string& codePage = qm::interchange::defaultAnsiCodePage)
{
    File file(std::tmpfile());
    QifTextStream stream;
    stream.open(file.get(), QifTextStream::Direction::Write, encoding, codePage);
    for (const auto& line : lines)
        stream.writeLine(line);
    stream.close();
    return contentsOf(file.get());
}

// Low byte first and no byte-order mark: U+010D becomes 0D 01.
std::string utf16le(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

// One row of a reading table: the label shown on failure, the raw file bytes and the lines
// expected from them. Bytes with an embedded NUL need an s literal, since a plain literal would be
// cut at the first NUL.
struct ReadCase {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> lines;
};

} // namespace

TEST(QifTextStream, Bytes8LineEnds)
{
    // A CR swallows an LF directly after it, but an LF does not swallow a CR. So "a\r\n\r\n\nb"
    // has three ends and two empty lines between a and b. A NUL drops the rest of its own line and
    // not of the file: "bar" vanishes, the line starting with NUL reads as empty, and x still
    // follows.
    const ReadCase cases[] = {
        {"CR LF", "!Type:Bank\r\nT1.00\r\n^\r\n", {u"!Type:Bank", u"T1.00", u"^"}},
        {"lone LF", "!Type:Bank\nT1.00\n^\n", {u"!Type:Bank", u"T1.00", u"^"}},
        {"lone CR", "a\rb\r", {u"a", u"b"}},
        {"last line without end", "a\r\n^", {u"a", u"^"}},
        {"empty lines kept", "a\r\n\r\n\nb", {u"a", u"", u"", u"b"}},
        {"LF then CR is two ends", "a\n\rb", {u"a", u"", u"b"}},
        {"empty file", "", {}},
        {"only a line end", "\r\n", {u""}},
        {"NUL ends the text", "NFoo\0bar\r\n\0\r\nx"s, {u"NFoo", u"", u"x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readLines(c.bytes, QifEncoding::Bytes8), c.lines) << c.what;
}

TEST(QifTextStream, Bytes8CutsLongLinesAndPairsCrLfAcrossBlocks)
{
    // The part beyond the limit is skipped up to the line end. It must not come back as a further
    // line, which is why T5 is expected second.
    const std::string longLine(3000, 'x');
    EXPECT_EQ(readLines(longLine + "\r\nT5\r\n", QifEncoding::Bytes8),
              (std::vector<std::u16string>{std::u16string(QifTextStream::maxReadLineBytes, u'x'), u"T5"}));

    // The CR is the last byte of the first 4096-byte block and its LF the first of the next.
    const std::string first(QifTextStream::byteBufferSize - 1, 'a');
    // The first line has 4095 bytes and is itself cut, so its text is not compared. Taking the CR
    // and the LF as two ends would give a third, empty line, which the count catches. ASSERT is
    // used because the next check indexes the vector.
    const auto lines = readLines(first + "\r\nb\r\n", QifEncoding::Bytes8);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], u"b");
}

// A line no finance program writes (a device's endless zeros, a file that is no QIF) stops the
// read there, in either encoding, while the longest line allowed still reads.
TEST(QifTextStream, ALineFarBeyondAnyQifLineStopsTheRead)
{
    // The limit counts bytes for Bytes8 and 16-bit units for Utf16. It applies to the length in
    // the file, not to the text returned: a Bytes8 line of exactly this length is still cut to
    // maxReadLineBytes, yet reading goes on.
    const std::size_t most = QifTextStream::maxReadLineUnits;
    const struct {
        QifEncoding encoding;
        std::size_t length;
        bool tooLong;
    } cases[] = {
        {QifEncoding::Bytes8, most, false},
        {QifEncoding::Bytes8, most + 1, true},
        {QifEncoding::Utf16, most, false},
        {QifEncoding::Utf16, most + 1, true},
    };
    for (const auto& c : cases) {
        const bool utf16 = c.encoding == QifEncoding::Utf16;
        // Each file holds "!", the long line and "^", so a full read gives three lines and a
        // stopped one just the first. The explicit lengths keep the zero bytes of the UTF-16
        // literals.
        std::string bytes = utf16 ? std::string("!\0\r\0\n\0", 6) : std::string("!\r\n");
        for (std::size_t i = 0; i < c.length; ++i)
            bytes += utf16 ? std::string("x\0", 2) : std::string("x");
        bytes += utf16 ? std::string("\r\0\n\0^\0", 6) : std::string("\r\n^");
        File file = fileHolding(bytes);
        QifTextStream stream;
        stream.open(file.get(), QifTextStream::Direction::Read, c.encoding);
        std::vector<std::u16string> lines;
        std::u16string line;
        while (stream.readLine(line))
            lines.push_back(line);
        SCOPED_TRACE(std::to_string(c.length) + (utf16 ? " units" : " bytes"));
        EXPECT_EQ(stream.lineTooLong(), c.tooLong);
        EXPECT_EQ(lines.size(), c.tooLong ? 1u : 3u) << "the read stops at the long line";
        // The "^" behind the long line must stay unreachable on later calls too.
        EXPECT_FALSE(stream.readLine(line)) << "and stays stopped";
    }
}

TEST(QifTextStream, Bytes8CharacterSets)
{
    // The character set is one decision for the whole file, taken before its first line is
    // returned. In "P\xC3\xA9\r\nP\xE9\r\n" the first line alone would be valid UTF-8, but the
    // lone E9 later makes it read as the two characters U+00C3 U+00A9. A byte-order mark is not
    // part of the first line.
    const ReadCase cases[] = {
        {"Windows-1252", "P\xA3\x99\x80", {u"P\u00A3\u2122\u20AC"}},
        {"undefined 1252 byte kept by number", "P\x81", {u"P\u0081"}},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF!Type:Bank\nP\xC2\xA3\xE2\x84\xA2\xE2\x82\xAC",
         {u"!Type:Bank", u"P\u00A3\u2122\u20AC"}},
        {"UTF-8 without byte-order mark", "PCaf\xC3\xA9\r\n", {u"PCaf\u00E9"}},
        {"byte-order mark on ASCII", "\xEF\xBB\xBF^", {u"^"}},
        {"one invalid sequence makes the whole file ANSI", "P\xC3\xA9\r\nP\xE9\r\n", {u"P\u00C3\u00A9", u"P\u00E9"}},
        {"truncated sequence at the end", "P\xC3\xA9\r\nP\xC3", {u"P\u00C3\u00A9", u"P\u00C3"}},
        {"overlong form is not UTF-8", "P\xC0\xAF", {u"P\u00C0\u00AF"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readLines(c.bytes, QifEncoding::Bytes8), c.lines) << c.what;
}

TEST(QifTextStream, Utf8LineCutKeepsWholeCharacters)
{
    // 1022 ASCII bytes then a two-byte character: the limit falls inside it.
    const std::string line = std::string(1022, 'x') + "\xC3\xA9" + "tail";
    // The half character is dropped instead of being returned as a broken one, and "tail" goes
    // with it: 1022 characters remain.
    EXPECT_EQ(readLines(line, QifEncoding::Bytes8), (std::vector<std::u16string>{std::u16string(1022, u'x')}));
}

TEST(QifTextStream, OtherCodePages)
{
    // E8 tells the code pages apart: it is U+010D in Windows-1250 but U+00E8 in Windows-1252 and
    // Latin-1.
    EXPECT_EQ(readLines("P\xE8", QifEncoding::Bytes8, "WINDOWS-1250"), (std::vector<std::u16string>{u"P\u010D"}));
    EXPECT_EQ(writtenBytes({u"P\u010D"}, QifEncoding::Bytes8, "WINDOWS-1250"), "P\xE8\r\n");
    // A code page iconv does not know reads and writes Latin-1.
    EXPECT_EQ(readLines("P\xE8", QifEncoding::Bytes8, "NO-SUCH-PAGE"), (std::vector<std::u16string>{u"P\u00E8"}));
    // U+010D has no place in Latin-1, so it is written as a question mark.
    EXPECT_EQ(writtenBytes({u"P\u00E8\u010D"}, QifEncoding::Bytes8, "NO-SUCH-PAGE"), "P\xE8?\r\n");
}

TEST(QifTextStream, Utf16Reading)
{
    // A trailing half unit is discarded, so a file of a single byte has no lines at all, not one
    // empty line.
    const ReadCase cases[] = {
        {"CR LF", utf16le(u"!Type:Cat\r\nNAuto:\u010Cesk\u00E1\r\n^\r\n"), {u"!Type:Cat", u"NAuto:\u010Cesk\u00E1", u"^"}},
        {"lone LF and no final end", utf16le(u"a\nb"), {u"a", u"b"}},
        {"odd byte at the end ignored", utf16le(u"a\r\nb") + "c", {u"a", u"b"}},
        {"a single byte", "x", {}},
        {"NUL ends the text", utf16le(u"NA\0B\r\n"s), {u"NA"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readLines(c.bytes, QifEncoding::Utf16), c.lines) << c.what;

    const std::u16string longLine(5000, u'\u20AC'); // crosses several blocks, no limit applies
    EXPECT_EQ(readLines(utf16le(longLine + u"\r\n^"), QifEncoding::Utf16), (std::vector<std::u16string>{longLine, u"^"}));
}

TEST(QifTextStream, Writing)
{
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows,
    // the 5 included. An empty line is written as a bare CR LF.
    EXPECT_EQ(writtenBytes({u"NCaf\u00E9", u"P\u20AC5", u""}, QifEncoding::Bytes8), "NCaf\xE9\r\nP\x80" "5\r\n\r\n");
    // A character the code page lacks must not turn into a control byte that breaks the line
    // (the low 8 bits of U+010D are a CR).
    EXPECT_EQ(writtenBytes({u"PPla\u010Dka", u"P\U0001F4B0"}, QifEncoding::Bytes8), "PPla?ka\r\nP?\r\n");
    // A zero unit is text when writing and comes out as a zero byte, although reading would end
    // the line there.
    EXPECT_EQ(writtenBytes({std::u16string(1, u'\0')}, QifEncoding::Bytes8), "\0\r\n"s);
    // The limit covers the text alone; the CR LF is still added after the cut.
    EXPECT_EQ(writtenBytes({std::u16string(5000, u'x')}, QifEncoding::Bytes8),
              std::string(QifTextStream::maxWrittenLine, 'x') + "\r\n");

    // No byte-order mark is written. U+010D gives 0D 01, whose first byte must not be treated as a
    // CR.
    EXPECT_EQ(writtenBytes({u"A\u00E9\u010D", u""}, QifEncoding::Utf16), "A\0\xE9\0\x0D\x01\r\0\n\0\r\0\n\0"s);
    const std::u16string longLine(5000, u'y');
    // Unlike the 8-bit form, a UTF-16 line of this length is written uncut.
    EXPECT_EQ(writtenBytes({longLine}, QifEncoding::Utf16), utf16le(longLine + u"\r\n"));
}

TEST(QifTextStream, Utf16RoundTripKeepsEveryCharacter)
{
    std::u16string everything;
    // NUL, CR and LF are left out because reading would end the text or the line at them.
    // Surrogates stay in, nearly all of them unpaired, so units must pass through unvalidated. The
    // counter is char32_t because a 16-bit one would wrap and never reach 0x10000.
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c != u'\r' && c != u'\n')
            everything += char16_t(c);
    }
    const std::vector<std::u16string> lines{everything, u"", u"^"};
    EXPECT_EQ(readLines(writtenBytes(lines, QifEncoding::Utf16), QifEncoding::Utf16), lines);
}

TEST(QifTextStream, WrongDirectionOrNoFileDoesNothing)
{
    File file = fileHolding("abc\r\n");
    QifTextStream stream;
    stream.open(file.get(), QifTextStream::Direction::Read, QifEncoding::Bytes8);
    // Writing to a stream opened for reading must change neither the file nor the read position:
    // the line still reads next, and the bytes are compared at the end.
    stream.writeLine(u"never");
    std::u16string line;
    EXPECT_TRUE(stream.readLine(line));
    stream.close();
    EXPECT_FALSE(stream.readLine(line));
    EXPECT_EQ(contentsOf(file.get()), "abc\r\n");

    // The same stream object is opened again after close, this time without a file.
    stream.open(nullptr, QifTextStream::Direction::Read, QifEncoding::Utf16);
    EXPECT_FALSE(stream.readLine(line));
}

TEST(AnsiCodePageSetting, FromTheEnvironment)
{
    qm::testing::ScopedEnvironment environment;
    environment.unset("QUORVEL_MONEY_ANSI_CODEPAGE");
    EXPECT_EQ(qm::interchange::ansiCodePageSetting(), "WINDOWS-1252");
    environment.set("QUORVEL_MONEY_ANSI_CODEPAGE", "WINDOWS-1250");
    // The second call in one process must see the new value, so the setting cannot be remembered
    // from the first.
    EXPECT_EQ(qm::interchange::ansiCodePageSetting(), "WINDOWS-1250");
}

// The reader passes over several units at a step and looks closer only where a unit at or below
// CR may be: a line end, a NUL or a unit close to them must be found at every place in a line,
// and a UTF-16 unit whose low or high byte alone looks like a line end is none.
TEST(QifTextStream, EveryPlaceOfALineEndANulOrAUnitNearThemReads)
{
    // Each lambda builds the expected text from what stands before and after the unit, with '|'
    // marking a break between lines. The bar occurs in none of the inputs, so it is free to serve
    // as separator.
    const struct {
        const char* what;
        char16_t unit;
        std::u16string (*lines)(std::u16string before, std::u16string after, char16_t unit);
    } units[] = {
        {"CR", u'\r', [](std::u16string b, std::u16string a, char16_t) { return b + u'|' + a; }},
        {"LF", u'\n', [](std::u16string b, std::u16string a, char16_t) { return b + u'|' + a; }},
        {"NUL", 0, [](std::u16string b, std::u16string, char16_t) { return b; }},
        {"a control above CR", 0x0E, [](std::u16string b, std::u16string a, char16_t u) { return b + u + a; }},
        {"a control below CR", 0x0B, [](std::u16string b, std::u16string a, char16_t u) { return b + u + a; }},
        {"a unit whose low byte is CR", 0x010D, [](std::u16string b, std::u16string a, char16_t u) { return b + u + a; }},
        {"a unit whose high byte is CR", 0x0D41, [](std::u16string b, std::u16string a, char16_t u) { return b + u + a; }},
    };
    for (const auto& u : units) {
        for (const QifEncoding encoding : {QifEncoding::Bytes8, QifEncoding::Utf16}) {
            const bool utf16 = encoding == QifEncoding::Utf16;
            // Such a unit does not fit in one byte: 0x010D would be stored as 0D, a real CR.
            if (!utf16 && u.unit > 0xFF)
                continue;
            // The unit moves through positions 0 to 18 of a 20-unit line. At least one b follows
            // it, so a tested CR cannot pair with the closing line end.
            for (std::size_t at = 0; at < 19; ++at) {
                SCOPED_TRACE(std::string(u.what) + (utf16 ? " utf16 at " : " bytes8 at ") + std::to_string(at));
                const std::u16string before = std::u16string(at, u'a').substr(0, at);
                const std::u16string after(19 - at, u'b');
                std::u16string text = before + u.unit + after + u"\r\nZ";
                std::string bytes;
                for (const char16_t c : text) {
                    bytes += char(c & 0xFF);
                    if (utf16)
                        bytes += char(c >> 8);
                }
                // An LF at 2 gives "aa", seventeen b's and "Z"; a NUL there gives "aa" and "Z".
                // The Z shows that reading resumes properly on the next line.
                std::u16string expected = u.lines(before, after, u.unit) + u"|Z";
                std::vector<std::u16string> lines;
                // At the last piece bar is npos, and substr clamps the huge count to the rest of
                // the string. A bar at position 0 yields an empty first line, as a CR at the start
                // of the file must.
                for (std::size_t from = 0;;) {
                    const std::size_t bar = expected.find(u'|', from);
                    lines.push_back(expected.substr(from, bar - from));
                    if (bar == std::u16string::npos)
                        break;
                    from = bar + 1;
                }
                EXPECT_EQ(readLines(bytes, encoding), lines);
            }
        }
    }
}
