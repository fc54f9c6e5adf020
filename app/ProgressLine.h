#pragma once
// The command line's sign of life while long work runs: one line on standard error saying what is
// being done and how far it has come in per cent ("Restoring "money.UQIF": 42%"), written again in
// place as the per cent grows and wiped when the work ends. It shows only when standard error is a
// terminal and the work has lasted more than a second, so that a quick command, a pipe, a log file
// or a cron mail hear nothing of it. QUORVEL_MONEY_PROGRESS_DELAY_MS puts another wait in place of
// that second (tests set 0).

#include "platform/sys/Progress.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace qm::app {

class ProgressLine {
public:
    // doing: what the work is, as the line begins ("Restoring \"money.UQIF\"").
    explicit ProgressLine(std::string doing);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The report to hand the work; empty, so that the work does not even count, when standard
    // error is not a terminal.
    sys::ProgressReport report();

private:
    void show(std::uint64_t done, std::uint64_t whole);

    std::string doing_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::milliseconds delay_;
    int shownPercent_ = -1; // none shown yet
};

} // namespace qm::app
