#pragma once
// How far a long piece of work has come, told by the code doing it (a QIF read, the write of a
// backup or an export, the copy of a store) to whatever shows it: the command line's progress
// line. The work knows nothing of terminals or windows; it calls the report now and then with how
// much of the whole is done, in a unit of its own (bytes of the file, transactions written, pages
// copied). An empty report is never called.

#include <cstdint>
#include <functional>

namespace qm::sys {

using ProgressReport = std::function<void(std::uint64_t done, std::uint64_t whole)>;

} // namespace qm::sys
