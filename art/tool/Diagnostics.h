#pragma once
// The problems found while reading the picture sources. Readers keep going after a bad line and
// record every problem with its file and line, so that one run of the tool lists them all.

#include <string>
#include <vector>

namespace qm::art {

struct Diagnostic {
    std::string file;
    int line = 0; // 0: the problem concerns the whole file
    std::string message;
};

class Diagnostics {
public:
    void add(std::string file, int line, std::string message);
    bool empty() const { return list_.empty(); }
    const std::vector<Diagnostic>& list() const { return list_; }
    // One "file:line: message" line per problem.
    std::string text() const;

private:
    std::vector<Diagnostic> list_;
};

} // namespace qm::art
