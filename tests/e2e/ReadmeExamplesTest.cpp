// The README's examples of playing the program from a script, run as a reader would run them: each
// script it shows is written to a file of its name, each command line it shows is run through the
// shell (with build/bin/ standing for the built program's folder), each on a fresh data folder,
// and each must exit 0. A script no command line runs is run as "--headless --script NAME".

#include "tests/support/ShellCommand.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The README's indented blocks, each its lines without the indent.
std::vector<std::vector<std::string>> indentedBlocks(std::istream& in)
{
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> block;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("    ", 0) == 0) {
            block.push_back(line.substr(4));
        } else if (!block.empty()) {
            blocks.push_back(block);
            block.clear();
        }
    }
    if (!block.empty())
        blocks.push_back(block);
    return blocks;
}

// "NAME.script" of a block whose first line reads "# NAME.script: ..."; empty for another block.
std::string scriptName(const std::vector<std::string>& block)
{
    const std::string& first = block.front();
    const std::size_t end = first.find(".script:");
    if (first.rfind("# ", 0) != 0 || end == std::string::npos || first.find(' ', 2) < end)
        return {};
    return first.substr(2, end - 2 + 7);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

TEST(ReadmeExamples, EveryScriptAndScriptCommandLineRunsToItsEnd)
{
    const char* source = std::getenv("QUORVEL_MONEY_SOURCE_DIR");
    const char* programs = std::getenv("QUORVEL_MONEY_PROGRAM_DIR");
    ASSERT_TRUE(source && programs);
    std::ifstream readme(std::filesystem::path(source) / "README.md");
    ASSERT_TRUE(readme);

    std::map<std::string, std::string> scripts; // name -> text
    std::vector<std::string> commandLines;
    for (const std::vector<std::string>& block : indentedBlocks(readme)) {
        if (const std::string name = scriptName(block); !name.empty()) {
            std::string text;
            for (const std::string& line : block)
                text += line + "\n";
            scripts[name] = text;
            continue;
        }
        for (const std::string& line : block)
            if (line.find("build/bin/quorvel-money ") != std::string::npos && line.find("--script") != std::string::npos)
                commandLines.push_back(line);
    }
    ASSERT_TRUE(scripts.count("check.script") && scripts.count("backup.script")) << "the README's scripts were not found";
    ASSERT_GE(commandLines.size(), 2u) << "the README's command lines were not found";
    for (const auto& [name, text] : scripts) {
        bool run = false;
        for (const std::string& line : commandLines)
            run = run || line.find(" " + name) != std::string::npos;
        if (!run)
            commandLines.push_back("build/bin/quorvel-money --headless --script " + name);
    }

    for (std::string line : commandLines) {
        SCOPED_TRACE(line);
        const qm::testing::TemporaryFolder work;
        for (const auto& [name, text] : scripts)
            std::ofstream(work.path() / name) << text;
        replaceAll(line, "build/bin/", std::string(programs) + "/");
        const std::string folder = work.path().string();
        const qm::testing::CommandResult result = qm::testing::runShellCommand(
            "cd '" + folder + "' && export QUORVEL_MONEY_HOME='" + folder + "/home' QUORVEL_MONEY_DOCUMENTS='" + folder +
            "/documents' && mkdir documents && " + line);
        EXPECT_EQ(result.exitCode, 0) << result.output;
    }
}

} // namespace
