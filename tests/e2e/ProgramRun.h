#pragma once
// What the end-to-end tests share: starting quorvel-money of the build through the shell, as a
// user types it, and reading back the files it wrote.

#include "tests/support/ShellCommand.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qm::testing {

// The folder of the program under test (the build's bin/).
inline const char* programDir()
{
    const char* dir = std::getenv("QUORVEL_MONEY_PROGRAM_DIR");
    return dir ? dir : ".";
}

// Runs quorvel-money with arguments through the shell; output is standard output and error.
inline CommandResult runProgram(const std::string& arguments)
{
    return runShellCommand(std::string(programDir()) + "/quorvel-money " + arguments);
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace qm::testing
