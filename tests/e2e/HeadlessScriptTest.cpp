// The program as a user or CI starts it: quorvel-money --headless --script, from a file or from
// standard input, with its exit code and what it says.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
    int exitCode;
    std::string output;
};

// Runs quorvel-money with arguments through the shell; output is standard output and error.
Result runProgram(const std::string& arguments)
{
    const char* dir = std::getenv("QUORVEL_MONEY_PROGRAM_DIR");
    const std::string command = std::string(dir ? dir : ".") + "/quorvel-money " + arguments + " 2>&1";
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

std::string writeScript(const std::string& name, const std::string& text)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(HeadlessScript, ARunThroughScriptExitsZeroAndAFailingLineExitsOneNamingIt)
{
    const std::string snapshot = ::testing::TempDir() + "e2e-empty.png";
    std::filesystem::remove(snapshot);
    const std::string good = writeScript("e2e-good.script", "# the empty device screen\n"
                                                            "expect-modal none\n"
                                                            "expect-pixel 0 0 FFFFFF\n"
                                                            "expect-pixel 239 319 FFFFFF\n"
                                                            "snapshot " + snapshot + "\n");
    const std::string bad = writeScript("e2e-bad.script", "wait 10\nexpect-text Accounts\ntap 1 1\n");
    const struct {
        std::string arguments;
        int exitCode;
        std::string output;
    } cases[] = {
        {"--headless --script " + good, 0, ""},
        {"--headless --script " + bad, 1, bad + ":2: expect-text: no item shows \"Accounts\"; no item is on screen\n"},
        {"--headless --script - < " + bad, 1, "stdin:2: expect-text: no item shows \"Accounts\"; no item is on screen\n"},
        {"--headless --script /nonexistent.script", 2,
         "quorvel-money: cannot read the script /nonexistent.script: No such file or directory\n"},
        {"--script " + good, 2, "quorvel-money: --script plays the program headless; add --headless.\n"},
    };
    for (const auto& c : cases) {
        const Result result = runProgram(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }
    EXPECT_TRUE(std::filesystem::exists(snapshot));
}

} // namespace
