#include "interchange/BackupFile.h"

#include "interchange/QifEncoding.h"
#include "interchange/QifFile.h"
#include "interchange/QifTextStream.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace qm::interchange {

namespace {

constexpr std::u16string_view closingLine = u"!Clear:AutoSwitch";

char16_t unitAt(const unsigned char* bytes, std::size_t i) { return char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)); }

// Whether the file's last line is the closing line, read as QifTextStream reads it (up to its
// first NUL), and ends with a UTF-16 CR LF that is the file's end. The line is found from the end,
// a block at a time, so that the check costs the last line and not the file.
bool lastLineCloses(std::FILE* file)
{
    constexpr std::array<unsigned char, 4> lineEnd{'\r', 0, '\n', 0};
    std::array<unsigned char, 4> last{};
    if (std::fseek(file, -long(last.size()), SEEK_END) != 0 || std::fread(last.data(), 1, last.size(), file) != last.size()
        || last != lineEnd)
        return false;
    const long size = std::ftell(file);
    if (size < 0 || size % 2 != 0)
        return false;
    const long textEnd = size - long(last.size());
    long lineStart = 0;
    std::array<unsigned char, 4096> block{};
    for (long blockEnd = textEnd; blockEnd > 0 && lineStart == 0;) {
        const long blockStart = std::max(0L, blockEnd - long(block.size()));
        const std::size_t count = std::size_t(blockEnd - blockStart);
        if (std::fseek(file, blockStart, SEEK_SET) != 0 || std::fread(block.data(), 1, count, file) != count)
            return false;
        for (std::size_t i = count / 2; i > 0; --i) {
            const char16_t c = unitAt(block.data(), i - 1);
            if (c == u'\r' || c == u'\n') {
                lineStart = blockStart + long(2 * i);
                break;
            }
        }
        if (std::size_t(textEnd - blockStart) / 2 > QifTextStream::maxReadLineUnits)
            return false;
        blockEnd = blockStart;
    }
    if (std::size_t(textEnd - lineStart) / 2 > QifTextStream::maxReadLineUnits)
        return false;
    // Enough of the line to tell the closing line from any other: one unit more than it.
    std::array<unsigned char, 2 * (closingLine.size() + 1)> start{};
    const std::size_t count = std::min(start.size(), std::size_t(textEnd - lineStart));
    if (std::fseek(file, lineStart, SEEK_SET) != 0 || std::fread(start.data(), 1, count, file) != count)
        return false;
    std::u16string text;
    for (std::size_t i = 0; i < count / 2 && unitAt(start.data(), i) != 0; ++i)
        text += unitAt(start.data(), i);
    return text == closingLine;
}

} // namespace

bool beginsAndEndsAsBackup(const std::filesystem::path& path)
{
    const QifFile file = openForReading(path);
    if (!file || !lastLineCloses(file.get()) || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    QifTextStream stream;
    stream.open(file.get(), QifTextStream::Direction::Read, QifEncoding::Utf16);
    std::u16string line;
    bool begun = false;
    while (stream.readLine(line)) {
        if (!begun) {
            if (line.empty())
                continue;
            if (line.front() != u'!')
                return false;
            begun = true;
        }
        // The first closing line; the last line closes too, and is another one when a line follows.
        if (line == closingLine)
            return stream.readLine(line);
    }
    return false;
}

} // namespace qm::interchange
