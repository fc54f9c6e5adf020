// quorvel-money: the program's entry point. Reads the command line and starts the program.

#include "app/CommandLine.h"

#include <cstdio>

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
    std::fputs("quorvel-money: the window is not built yet; only --help and --version work.\n", stderr);
    return 1;
}
