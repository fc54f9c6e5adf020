#pragma once
// Every line a QIF stream delivers from an open file, for the stream's tests and its fuzz target.

#include "interchange/QifTextStream.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qm::testing {

inline std::vector<std::u16string> readAllLines(std::FILE* file, interchange::QifEncoding encoding,
                                                const std::string& codePage = interchange::defaultAnsiCodePage)
{
    interchange::QifTextStream stream;
    stream.open(file, interchange::QifTextStream::Direction::Read, encoding, codePage);
    std::vector<std::u16string> lines;
    std::u16string line;
    while (stream.readLine(line))
        lines.push_back(line);
    stream.close();
    return lines;
}

} // namespace qm::testing
