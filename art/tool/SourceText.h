#pragma once
// Reading the text files the pictures are drawn from. Every source shares the same line rules:
// trailing blanks (and a carriage return) are ignored, empty lines are skipped, and a line whose
// first character is '#' is a comment.

#include "art/tool/Diagnostics.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::art {

struct SourceLine {
    int number = 0; // counted from 1
    std::string_view text;
};

// The lines that carry content, views into text.
std::vector<SourceLine> contentLines(std::string_view text);

// The whole file, or nothing (with a diagnostic) when it cannot be read.
std::optional<std::string> readSourceFile(const std::filesystem::path& path, Diagnostics& diagnostics);

// Splits a line at runs of blanks.
std::vector<std::string_view> words(std::string_view line);

} // namespace qm::art
