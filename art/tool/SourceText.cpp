/*
 * Reads source files whole and splits them into numbered content lines and then words. Lines and
 * words are views into the text passed in, so that text must outlive them.
 */
#include "art/tool/SourceText.h"

#include <fstream>
#include <sstream>

namespace qm::art {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

} // namespace

std::vector<SourceLine> contentLines(std::string_view text)
{
    std::vector<SourceLine> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before filtering, so skipped lines still count and reported numbers match the
        // file.
        ++number;
        // Also drops the '\r' of CRLF endings, which binary reading keeps.
        while (!line.empty() && isBlank(line.back()))
            line.remove_suffix(1);
        // Leading blanks are not stripped, so only a '#' in the first column marks a comment.
        if (!line.empty() && line.front() != '#')
            lines.push_back({number, line});
    }
    return lines;
}

std::optional<std::string> readSourceFile(const std::filesystem::path& path, Diagnostics& diagnostics)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diagnostics.add(path.string(), 0, "cannot be read");
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        std::size_t j = i;
        while (j < line.size() && !isBlank(line[j]))
            ++j;
        // Trailing blanks leave j equal to i, which must not add an empty word.
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

} // namespace qm::art
