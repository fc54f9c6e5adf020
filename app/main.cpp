// quorvel-money: the program's entry point. Reads the command line and starts the program: for
// now headless only, played by a script (the window comes with the SDL backend).

#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ScriptRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

// Plays the script as the user of the program running headless; the program ends with it.
int runScript(const std::string& path)
{
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            std::fprintf(stderr, "quorvel-money: cannot read the script %s: %s\n", path.c_str(), std::strerror(errno));
            return 2;
        }
    }
    qm::testing::Driver driver(qm::app::runProgram);
    return qm::testing::runScript(path == "-" ? std::cin : file, path == "-" ? "stdin" : path, driver, std::cerr);
}

} // namespace

int main(int argc, char** argv)
{
    const qm::app::CommandLine line = qm::app::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "quorvel-money: %s\nTry 'quorvel-money --help'.\n", line.error.c_str());
        return 2;
    }
    if (line.showHelp) {
        std::fputs(qm::app::helpText().c_str(), stdout);
        return 0;
    }
    if (line.showVersion) {
        std::puts("Quorvel Money 1.0");
        return 0;
    }
    if (!line.headless) {
        std::fputs("quorvel-money: the window is not built yet; use --headless --script FILE, --help or --version.\n",
                   stderr);
        return 1;
    }
    if (line.scriptPath.empty()) {
        std::fputs("quorvel-money: headless without --script has no user to play it; nothing to do.\n", stderr);
        return 0;
    }
    return runScript(line.scriptPath);
}
