// libFuzzer target for the QIF line stream. The first input byte picks the encoding (bit 0) and the
// code page (bit 1: a multi-byte one, to reach iconv's incomplete-input paths); the rest is the
// file. Every line must be free of line-end and NUL characters, a Bytes8 line must respect the byte
// limit, and the lines written back as UTF-16 must read back unchanged.

#include "interchange/QifFile.h"
#include "interchange/QifTextStream.h"
#include "tests/interchange/StreamLines.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using qm::interchange::QifEncoding;
using qm::interchange::QifTextStream;

namespace {

using File = qm::interchange::QifFile;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QifEncoding encoding = (data[0] & 1) ? QifEncoding::Utf16 : QifEncoding::Bytes8;
    const char* codePage = (data[0] & 2) ? "SHIFT_JIS" : "WINDOWS-1252";
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    File input(fmemopen(bytes.data(), bytes.size(), "rb"));
    if (!input)
        return 0;
    const std::vector<std::u16string> lines = qm::testing::readAllLines(input.get(), encoding, codePage);
    for (const auto& line : lines) {
        for (const char16_t c : line) {
            if (c == u'\r' || c == u'\n' || c == 0)
                std::abort();
        }
        if (encoding == QifEncoding::Bytes8 && line.size() > QifTextStream::maxReadLineBytes)
            std::abort();
    }

    char* written = nullptr;
    std::size_t writtenSize = 0;
    std::FILE* out = open_memstream(&written, &writtenSize);
    if (!out)
        return 0;
    QifTextStream writer;
    writer.open(out, QifTextStream::Direction::Write, QifEncoding::Utf16);
    for (const auto& line : lines)
        writer.writeLine(line);
    writer.close();
    std::fclose(out);
    std::unique_ptr<char, decltype(&std::free)> writtenOwner(written, &std::free);
    if (writtenSize > 0) {
        File again(fmemopen(written, writtenSize, "rb"));
        if (!again || qm::testing::readAllLines(again.get(), QifEncoding::Utf16, codePage) != lines)
            std::abort();
    }
    return 0;
}
