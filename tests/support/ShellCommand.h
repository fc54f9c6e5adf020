#pragma once
// Runs a command line through the shell, as a user types it, and gives back its exit code and what
// it wrote to standard output and error: the end-to-end tests start the program and the installer
// this way.

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace qm::testing {

struct CommandResult {
    int exitCode; // -1 when the command did not exit normally
    std::string output;
};

inline CommandResult runShellCommand(const std::string& commandLine)
{
    const std::string command = commandLine + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, "popen failed"};
    std::string output;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace qm::testing
