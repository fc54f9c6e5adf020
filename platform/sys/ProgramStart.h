#pragma once
// Starting other programs without a shell: a program by its path, left to run on its own (the
// installer starts the installed program this way), and a helper tool by name whose output we
// read (the platform asks xdg-user-dir where the documents folder is).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm::sys {

// Starts the program file with no arguments and does not wait for it; false when it could not be
// started (missing, not executable). The child is not waited for, so it stays in the process
// table after it ends until this process ends.
bool startProgram(const std::filesystem::path& program);

// Runs a program found through PATH with the arguments and waits for it; its standard output, or
// std::nullopt when it could not be started or did not exit with status 0.
std::optional<std::string> readProgramOutput(const std::string& name, const std::vector<std::string>& arguments);

} // namespace qm::sys
