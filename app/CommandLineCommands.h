#pragma once
// The commands for scripts and cron jobs: `quorvel-money balances`, the other reports (register,
// totals, trend; app/ReportCommands.cpp), `backup FILE`, `restore FILE`,
// `export [--account NAME] [--modified-only] FILE`, `import [options] FILE` (QIF, OFX or CSV, or
// its preview), `safety-copies`,
// `recover COPY` and `check`. They work on the store of the data folder without opening a window, and hold it
// as the program does: while a window (or another command) has it, they say so and do nothing.
//
// Exit codes: 0 done; 1 failed, with the reason on standard error; 2 a command line that is not
// understood. What a command changed is said on standard output in one line; backup and export
// say nothing when they succeed.

#include <string>
#include <vector>

namespace qm::app {

// Runs the command whose name and arguments are words; gives the exit code.
int runCommand(const std::vector<std::string>& words);

// The commands' part of --help.
std::string commandsHelp();

} // namespace qm::app
