#pragma once
// The program's command line: the few switches a Linux user or a test needs.

#include <string>
#include <vector>

namespace qm::app {

struct CommandLine {
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;
    bool mute = false;
    int scale = 2;
    std::string scriptPath;   // "-" reads the script from standard input
    std::string dataDir;      // empty: the default data folder
    std::string error;        // set when the line could not be understood
    // A command for scripts ("balances", "backup FILE", ...) and its arguments; empty: the program.
    std::vector<std::string> command;
};

CommandLine parseCommandLine(int argc, const char* const* argv);
std::string helpText();

} // namespace qm::app
