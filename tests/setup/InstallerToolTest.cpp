// quorvel-money-install as a user or CI starts it: headless, played by a script, installing the
// program of the build's program folder into a temporary folder and removing it again, with its
// exit codes and what it says; and its answers to command lines it cannot follow.

#include "setup/installer/Installer.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Result = qm::testing::CommandResult;

// Falls back to the current folder when the variable is not set. The tool is started from this
// folder, and its files are the ones the installed copies are compared with.
fs::path programDir()
{
    const char* dir = std::getenv("QUORVEL_MONEY_PROGRAM_DIR");
    return dir ? dir : ".";
}

// Runs the tool with arguments through the shell (the test's own paths hold no quotes); output
// is standard output and error.
Result runInstaller(const std::string& arguments)
{
    // Just the tool's own path is quoted here. The arguments reach the shell as they are, so
    // callers quote their paths, and the shell splits the rest into words.
    return qm::testing::runShellCommand("'" + (programDir() / "quorvel-money-install").string() + "' " + arguments);
}

// Single quotes keep spaces and other special characters in one argument, but a single quote
// inside the path would end it early.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Returns the path already quoted for the command line, not a path to open. The stream is a
// temporary that closes at the end of its statement, so the script is complete before the tool
// reads it.
std::string writeScript(const fs::path& folder, const std::string& name, const std::string& text)
{
    const fs::path path = folder / name;
    std::ofstream(path) << text;
    return quoted(path);
}

TEST(InstallerTool, InstallsTheProgramFolderAndRemovesItAgain)
{
    const qm::testing::TemporaryFolder scratch;
    qm::testing::ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", (scratch.path() / "desktop-data").string());
    const fs::path applications = scratch.path() / "desktop-data/applications";
    const fs::path folder = scratch.path() / "Quorvel Money";
    const std::string accept = writeScript(scratch.path(), "accept.script",
                                           "expect-modal dialog\n"
                                           "expect-text End-User License Agreement\n"
                                           "tap-text Accept License\n"
                                           "expect-text Completed Installation\n"
                                           "tap-text Close Window\n"
                                           "expect-modal none\n");
    const Result installed = runInstaller("--headless --script " + accept + " install " + quoted(folder));
    EXPECT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_EQ(installed.output, "");
    for (const std::string& name : qm::setup::packageFiles())
        EXPECT_EQ(fs::file_size(folder / name), fs::file_size(programDir() / name)) << name;
    EXPECT_FALSE(fs::exists(folder / qm::setup::extensionFile)) << "the extension is the installer's, not the program's";
    EXPECT_FALSE(fs::exists(folder / "setuplogo.gif"));
    // The desktop's menu lists the installed program, with an entry the desktop's own checker takes.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(applications))
        entries.push_back(e.path());
    ASSERT_EQ(entries.size(), 1u);
    std::ostringstream entryText;
    entryText << std::ifstream(entries[0]).rdbuf();
    const std::string entry = entryText.str();
    EXPECT_NE(entry.find("\nExec=\"" + (folder / "quorvel-money").string() + "\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + (folder / "quorvel-money.png").string() + "\n"), std::string::npos) << entry;
    const Result valid = qm::testing::runShellCommand("desktop-file-validate " + quoted(entries[0]));
    EXPECT_EQ(valid.exitCode, 0) << valid.output;
    EXPECT_EQ(valid.output, "");
    // The installed program opens its window through the module beside it: it gets as far as
    // SDL, which finds no display.
    const Result started = qm::testing::runShellCommand(
        "env -u QUORVEL_MONEY_PROGRAM_DIR -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
        + quoted(folder / "quorvel-money") + " --data-dir " + quoted(scratch.path() / "data"));
    EXPECT_EQ(started.exitCode, 1) << started.output;
    EXPECT_EQ(started.output.rfind("quorvel-money: cannot open the window: ", 0), 0u) << started.output;

    const std::string nothing = writeScript(scratch.path(), "nothing.script", "expect-modal none\n");
    const Result removed = runInstaller("--headless --script " + nothing + " uninstall " + quoted(folder));
    EXPECT_EQ(removed.exitCode, 0) << removed.output;
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_empty(applications)) << "the menu entry went with the program";
}

// All three failures exit with 1 and are told apart by their message. The same folder serves the
// first two, since neither may leave it behind.
TEST(InstallerTool, ADeclinedAgreementOrAMissingPackageFileExitsOneSayingSo)
{
    const qm::testing::TemporaryFolder scratch;
    const fs::path folder = scratch.path() / "Money";
    const std::string decline = writeScript(scratch.path(), "decline.script", "tap-text Decline License\nexpect-modal none\n");
    const Result declined = runInstaller("--headless --script " + decline + " install " + quoted(folder));
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_EQ(declined.output, "quorvel-money-install: the installation was cancelled\n");
    EXPECT_FALSE(fs::exists(folder));

    const fs::path emptyPackage = scratch.path() / "package";
    fs::create_directory(emptyPackage);
    const std::string accept = writeScript(scratch.path(), "accept.script", "tap-text Accept License\nexpect-modal none\n");
    const Result failed = runInstaller("--headless --script " + accept + " --package " + quoted(emptyPackage) + " install " + quoted(folder));
    EXPECT_EQ(failed.exitCode, 1);
    // With an empty package the copying already fails at quorvel-money. The message goes on with
    // paths, so just its beginning is searched for.
    EXPECT_NE(failed.output.find("quorvel-money-install: cannot copy quorvel-money into"), std::string::npos) << failed.output;
    EXPECT_FALSE(fs::exists(folder));

    const std::string nothing = writeScript(scratch.path(), "nothing.script", "expect-modal none\n");
    // The scratch folder exists but holds no installation, so this is the answer for a folder
    // without a record, not for a missing one.
    const Result notInstalled = runInstaller("--headless --script " + nothing + " uninstall " + quoted(scratch.path()));
    EXPECT_EQ(notInstalled.exitCode, 1);
    EXPECT_EQ(notInstalled.output, "quorvel-money-install: no installation of Quorvel Money in " + scratch.path().string() + "\n");
}

// Exit code 2 marks a command line that was not understood, apart from 1 for an installation or
// removal that did not succeed.
TEST(InstallerTool, ACommandLineItCannotFollowExitsTwoWithAHint)
{
    // The strings pass through the shell, so install '' hands over an empty folder name, which
    // gets another answer than install with no folder at all. The value 9 lies just above the
    // greatest scale allowed, and the headless and script options are each tried without the
    // other.
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"", "give install FOLDER or uninstall FOLDER"},
        {"install", "give install FOLDER or uninstall FOLDER"},
        {"remove /tmp/x", "give install FOLDER or uninstall FOLDER"},
        {"install ''", "the installation folder is empty"},
        {"--frob install /tmp/x", "unknown option --frob"},
        {"--scale 9 install /tmp/x", "--scale takes a whole number from 1 to 8"},
        {"--headless install /tmp/x", "--headless and --script go together"},
        {"--script s install /tmp/x", "--headless and --script go together"},
        {"install /tmp/x --package", "option --package needs a value"},
    };
    for (const auto& c : cases) {
        const Result result = runInstaller(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        // The message has to open the output, with the hint somewhere after it. Each check names
        // the arguments, because the loop sets no trace.
        EXPECT_EQ(result.output.rfind(std::string("quorvel-money-install: ") + c.says, 0), 0u) << c.arguments << ": " << result.output;
        EXPECT_NE(result.output.find("Try 'quorvel-money-install --help'."), std::string::npos) << c.arguments;
    }
    // Asking for help is no mistake: it exits with 0 and begins with the usage line, without the
    // tool's name and colon that errors carry.
    const Result help = runInstaller("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("Usage: quorvel-money-install [options] install FOLDER\n", 0), 0u) << help.output;
}

} // namespace
