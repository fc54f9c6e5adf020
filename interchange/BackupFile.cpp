#include "interchange/BackupFile.h"

#include "interchange/QifEncoding.h"
#include "interchange/QifFile.h"
#include "interchange/QifTextStream.h"

#include <array>
#include <string>
#include <string_view>

namespace qm::interchange {

namespace {

constexpr std::u16string_view closingLine = u"!Clear:AutoSwitch";

// Whether the file's last bytes are a UTF-16 CR LF.
bool endsWithLineEnd(std::FILE* file)
{
    constexpr std::array<unsigned char, 4> lineEnd{'\r', 0, '\n', 0};
    std::array<unsigned char, 4> last{};
    return std::fseek(file, -long(last.size()), SEEK_END) == 0 && std::fread(last.data(), 1, last.size(), file) == last.size()
        && last == lineEnd && std::ftell(file) % 2 == 0;
}

} // namespace

bool isWholeBackup(const std::filesystem::path& path)
{
    const QifFile file = openForReading(path);
    if (!file)
        return false;
    QifTextStream stream;
    stream.open(file.get(), QifTextStream::Direction::Read, QifEncoding::Utf16);
    std::u16string line;
    std::u16string last;
    int closingLines = 0;
    bool begun = false;
    while (stream.readLine(line)) {
        if (!begun) {
            if (line.empty())
                continue;
            if (line.front() != u'!')
                return false;
            begun = true;
        }
        if (line == closingLine)
            ++closingLines;
        last = line;
    }
    stream.close();
    return !stream.lineTooLong() && closingLines >= 2 && last == closingLine && endsWithLineEnd(file.get());
}

} // namespace qm::interchange
