/*
 * Collects problems in the order they are reported and renders them as text, leaving out the line
 * number when it is 0.
 */
#include "art/tool/Diagnostics.h"

namespace qm::art {

void Diagnostics::add(std::string file, int line, std::string message)
{
    list_.push_back({std::move(file), line, std::move(message)});
}

std::string Diagnostics::text() const
{
    std::string out;
    for (const Diagnostic& d : list_) {
        out += d.file;
        if (d.line > 0)
            out += ':' + std::to_string(d.line);
        out += ": " + d.message + '\n';
    }
    return out;
}

} // namespace qm::art
