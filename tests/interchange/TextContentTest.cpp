// Whether a file holds text: a table of byte strings in both encodings, and the block-wise check
// of an open file, whose state must carry across a block's end.

#include "interchange/TextContent.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace qm::interchange;

namespace {

// The size is passed because a string built from a bare literal would end at its first NUL, and
// the NULs are what many rows are about. It counts the bytes to keep without the literal's own
// terminator: "^\r\n\0" is 4.
std::string bytes(const char* text, std::size_t size) { return std::string(text, size); }

} // namespace

TEST(TextContent, TellsTextFromWhatNoTextHolds)
{
    const struct {
        const char* what;
        std::string bytes;
        // Decides how the same bytes are judged: a zero byte is half of a letter in UTF-16, low
        // byte first, so A is 41 00, while in Bytes8 it passes only as a line of its own.
        QifEncoding encoding;
        bool text;
    } cases[] = {
        {"nothing", "", QifEncoding::Bytes8, true},
        {"lines, tabs, form feeds and an end-of-file mark", "!Type:Bank\r\nD1/1'4\tx\f\n\x1A", QifEncoding::Bytes8, true},
        {"8-bit letters of a code page or UTF-8", "Caf\xE9 \x80 \xC3\xA9", QifEncoding::Bytes8, true},
        {"a NUL as a line of its own (the writer's kind of Default)", bytes("NDefault\r\n\0\r\n^\r\n", 15), QifEncoding::Bytes8, true},
        {"a NUL as the last line", bytes("^\r\n\0", 4), QifEncoding::Bytes8, true},
        {"a NUL inside a line", bytes("ab\0c\r\n", 6), QifEncoding::Bytes8, false},
        {"a NUL line that goes on", bytes("a\n\0b\n", 5), QifEncoding::Bytes8, false},
        {"other control bytes", "D1/1'4\x01\r\n", QifEncoding::Bytes8, false},
        {"an escape", "\x1B[0m", QifEncoding::Bytes8, false},
        // Long runs are passed over several bytes at a step: what each step must still see.
        {"long lines, a tab and line ends inside a step", "PA payee of some length\r\nMx\n\tmemo of a line\r\n",
         QifEncoding::Bytes8, true},
        {"an escape deep in a long line", "PA payee of some \x1B[0m length\r\n", QifEncoding::Bytes8, false},
        {"a control byte just below the printable ones", "PA payee of some length\x1F\r\n", QifEncoding::Bytes8, false},
        {"a NUL deep in a long line", bytes("PA payee of\0 some length\r\n", 26), QifEncoding::Bytes8, false},
        {"a NUL line after long lines", bytes("PA payee of some length\r\n\0\r\nPAnother one\r\n", 42), QifEncoding::Bytes8, true},
        {"UTF-16 lines", bytes("A\0\r\0\n\0\xE9\0", 8), QifEncoding::Utf16, true},
        {"UTF-16 surrogate pair", bytes("\x3D\xD8\x00\xDE", 4), QifEncoding::Utf16, true},
        {"UTF-16 high surrogate alone", bytes("\x3D\xD8" "A\0", 4), QifEncoding::Utf16, false},
        {"UTF-16 low surrogate alone", bytes("\x00\xDE", 2), QifEncoding::Utf16, false},
        {"UTF-16 U+FFFE", bytes("\xFE\xFF", 2), QifEncoding::Utf16, false},
        {"UTF-16 control character", bytes("\x02\0", 2), QifEncoding::Utf16, false},
        {"UTF-16 odd byte at the end", bytes("A\0B", 3), QifEncoding::Utf16, false},
    };
    // A failed row does not stop the loop, and its description names it in the output.
    for (const auto& c : cases)
        EXPECT_EQ(readsAsText(c.bytes, c.encoding), c.text) << c.what;
}

TEST(TextContent, AFileIsCheckedWholeAcrossItsBlocksAndLeftAtItsStart)
{
    qm::testing::TemporaryFolder folder;
    const auto path = folder.path() / "big.qif";
    // The NUL is the first byte of the second block; what comes before it decides.
    const std::size_t block = 65536;
    // After a line feed the NUL stands alone on its line, so the file is text; after an x it lies
    // inside a line, so it is not. A check that forgot the first block's last byte would give both
    // files the same answer.
    for (const char before : {'\n', 'x'}) {
        // 65535 letters plus the byte under test fill offsets 0 to 65535, which puts the NUL at
        // offset 65536.
        std::string text(block - 1, 'a');
        text += before;
        text += std::string("\0\r\n", 3);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before fopen reads them, and each round replaces the previous file.
        std::ofstream(path, std::ios::binary) << text;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(readsAsText(file, QifEncoding::Bytes8), before == '\n') << before;
        // The check reads through the caller's own handle, so it must rewind for a reader that
        // follows to get the first line.
        EXPECT_EQ(std::ftell(file), 0L);
        std::fclose(file);
    }
}
