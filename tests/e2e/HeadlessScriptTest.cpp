// The program as a user or CI starts it: quorvel-money --headless --script, from a file or from
// standard input, with its exit code and what it says, on the store of its data folder.

#include "platform/objectstore/ObjectStore.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = qm::testing::CommandResult;
using qm::testing::programDir;
using qm::testing::readFile;
using qm::testing::runProgram;

// Writes the script into the test's own folder, so that two runs of the suite never share it.
std::string writeScript(const qm::testing::TemporaryFolder& folder, const std::string& name, const std::string& text)
{
    const std::string path = (folder.path() / name).string();
    // The unnamed stream closes at the end of this statement, so the text is complete on disk
    // before a program is started on it.
    std::ofstream(path) << text;
    return path;
}

// Each case is one start of the program, with its exit code and its whole output compared. The
// cases with the home prefix share one data folder, so their order matters: the first makes the
// store, and those after it that get as far as the store find it there.
TEST(HeadlessScript, ARunThroughScriptExitsZeroAndAFailingLineExitsOneNamingIt)
{
    const qm::testing::TemporaryFolder data;
    const std::string home = "--data-dir " + data.path().string() + " ";
    // Where the program would go without --data-dir; it must not.
    qm::testing::ScopedEnvironment environment;
    // The default lies inside the test's temporary folder, where the last check can see whether a
    // start made it.
    environment.set("QUORVEL_MONEY_HOME", (data.path() / "default").string());
    // Beside the home screen's panes the host window shows the background picture.
    const std::string hostPixel = qm::testing::backgroundColour(programDir(), 1, 200);
    // With no colour the script's expect-pixel line would be incomplete, and the run would fail
    // for a reason that has nothing to do with the screen. The script looks for this colour at row
    // 226, 26 rows below the 200 asked for here, because the title strip is above the picture.
    ASSERT_FALSE(hostPixel.empty());
    const qm::testing::TemporaryFolder scripts;
    const std::string snapshot = (scripts.path() / "e2e-empty.png").string();
    // The same pixel is checked before and after the About box, so a box that left traces there
    // would fail the second check. The snapshot comes last: its file shows that the script was
    // played to its end.
    const std::string good = writeScript(scripts, "e2e-good.script", std::string("# the home screen under the title strip, above the menu bar\n"
                                                                         "expect-modal none\n"
                                                                         "expect-text Quorvel Money\n"
                                                                         "expect-pixel 1 226 ") + hostPixel + "\n"
                                                             "tap-text About\n"
                                                             "expect-modal dialog\n"
                                                             "expect-text Quorvel Money 1.0\n"
                                                             "tap-text OK\n"
                                                             "expect-modal none\n"
                                                             "expect-pixel 1 226 " + hostPixel + "\n"
                                                             "snapshot " + snapshot + "\n");
    const std::string bad = writeScript(scripts, "e2e-bad.script", "wait 10\nexpect-text Accounts\ntap 1 1\n");
    // This is the home screen of an empty store, item by item in the order reported, trailing
    // space of "Total " included. A changed caption or order on that screen has to be changed here
    // too.
    const std::string onScreen = "on screen: \"New\", \"Menu Commands\", \"Views\", \"About\", \"Quorvel Money\", "
                                 "\"0.00\", \"Total \", \"Current Balance\", \"Name\", \"Actions\", \"Account Summary\"\n";
    // Exit code 1 stands for a script line that failed, 2 for a start refused because of its
    // arguments or an unreadable script. The bad script is played from a file and from standard
    // input, and just the name before :2: differs. In the last case the quotes '' matter: without
    // them the shell would drop the empty argument, and --data-dir would be followed directly by
    // --headless.
    const struct {
        std::string arguments;
        int exitCode;
        std::string output;
    } cases[] = {
        {home + "--headless --script " + good, 0, ""},
        {home + "--headless --script " + bad, 1, bad + ":2: expect-text: no item shows \"Accounts\"; " + onScreen},
        {home + "--headless --script - < " + bad, 1, "stdin:2: expect-text: no item shows \"Accounts\"; " + onScreen},
        {home + "--headless --script /nonexistent.script", 2,
         "quorvel-money: cannot read the script /nonexistent.script: No such file or directory\n"},
        {home + "--headless --script " + data.path().string(), 2,
         "quorvel-money: cannot read the script " + data.path().string() + ": it is a folder\n"},
        {home + "--script " + good, 2, "quorvel-money: --script plays the program headless; add --headless.\n"},
        {"--data-dir '' --headless --script " + good, 2,
         "quorvel-money: --data-dir needs a folder; the name given is empty\nTry 'quorvel-money --help'.\n"},
    };
    for (const auto& c : cases) {
        const Result result = runProgram(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }
    EXPECT_TRUE(std::filesystem::exists(snapshot));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "store.sqlite")) << "the first start made the store";
    EXPECT_FALSE(std::filesystem::exists(data.path() / "default")) << "an empty --data-dir is no way to the default";
}

TEST(HeadlessScript, AStoreInUseOrAFileThatIsNoStoreStopsTheStartAndIsLeftAlone)
{
    const qm::testing::TemporaryFolder scripts;
    const std::string script = writeScript(scripts, "e2e-none.script", "expect-modal none\n");

    const qm::testing::TemporaryFolder held;
    // The test process itself is the other user of the store. The result has to stay alive until
    // the program has run, as it holds the open volume.
    const qm::objectstore::Volume::OpenResult other = qm::objectstore::Volume::open(held.path());
    ASSERT_TRUE(other.volume) << other.message;
    const std::string before = readFile(held.path() / "store.sqlite");
    Result result = runProgram("--headless --data-dir " + held.path().string() + " --script " + script);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              "quorvel-money: Another Quorvel Money is already using the data folder \"" + held.path().string() + "\".\n");
    EXPECT_EQ(readFile(held.path() / "store.sqlite"), before);

    const qm::testing::TemporaryFolder foreign;
    const std::string text = "Dear diary, today I bought a store.\n";
    std::ofstream(foreign.path() / "store.sqlite") << text;
    result = runProgram("--headless --data-dir " + foreign.path().string() + " --script " + script);
    EXPECT_EQ(result.exitCode, 1);
    // Just the telling part of the message is looked for; that the file keeps its text is checked
    // byte for byte below.
    EXPECT_NE(result.output.find("is not a Quorvel Money store"), std::string::npos) << result.output;
    EXPECT_EQ(readFile(foreign.path() / "store.sqlite"), text);

    // A folder open to others is made private, and the start goes on saying so.
    const qm::testing::TemporaryFolder open;
    // The mode is set outright, so the message's 0755 does not depend on how the temporary folder
    // was made.
    std::filesystem::permissions(open.path(), std::filesystem::perms(0755));
    result = runProgram("--headless --data-dir " + open.path().string() + " --script " + script);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "quorvel-money: \"" + open.path().string() + "\" was open to others (mode 0755); it is now 0700.\n");
}

// A store its user cannot write would start without a word and fail every save. Root may write
// any file, so the program runs as another user when the test runs as root, from a copy of the
// program and its pictures that the other user can read (the build tree may be closed to it).
TEST(HeadlessScript, AStoreThatCannotBeWrittenStopsTheStartAndLeavesNothingThatOutlivesIt)
{
    // Stays empty for an ordinary user, and the command then begins with the program itself.
    std::string asUser;
    const qm::testing::TemporaryFolder scratch;
    std::string program = std::string(programDir()) + "/quorvel-money";
    if (geteuid() == 0) {
        if (qm::testing::runShellCommand("command -v setpriv").exitCode != 0)
            GTEST_SKIP() << "running as root without setpriv: a read-only store cannot be shown";
        // Clearing the groups matters as well: root's supplementary groups would otherwise stay
        // with the process and could still grant access.
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        const std::filesystem::path copy = scratch.path() / "program";
        std::filesystem::create_directory(copy);
        for (const auto& entry : std::filesystem::directory_iterator(programDir())) {
            const std::string name = entry.path().filename().string();
            if (name == "quorvel-money" || entry.path().extension() == ".gif")
                std::filesystem::copy_file(entry.path(), copy / name);
        }
        std::filesystem::permissions(copy, std::filesystem::perms(0755));
        program = (copy / "quorvel-money").string();
        // The other user has to create the data folder in here. The store then belongs to that
        // user, so the owner's permissions set below are the ones that count.
        ASSERT_EQ(chown(scratch.path().c_str(), 65534, 65534), 0);
        std::filesystem::permissions(scratch.path(), std::filesystem::perms(0755));
    }
    const std::filesystem::path data = scratch.path() / "data";
    const std::string script = scratch.path() / "none.script";
    std::ofstream(script) << "expect-modal none\n";
    std::filesystem::permissions(script, std::filesystem::perms(0644));
    // One command serves all three starts. Between them just the store's mode changes, so a
    // different outcome comes from that.
    const std::string start = asUser + program + " --headless --data-dir " + data.string() + " --script " + script;
    Result result = qm::testing::runShellCommand(start);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const std::filesystem::path store = data / "store.sqlite";
    // This replaces the whole mode, leaving 0400: the store can still be read, but not written.
    std::filesystem::permissions(store, std::filesystem::perms::owner_read);
    result = qm::testing::runShellCommand(start);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "quorvel-money: The store \"" + store.string()
                                 + "\" cannot be opened: it cannot be written (Permission denied); make it writable to start.\n");
    // SQLite keeps these two files beside a database in write-ahead mode; a refused start must not
    // leave them behind.
    for (const char* side : {"store.sqlite-shm", "store.sqlite-wal"})
        EXPECT_FALSE(std::filesystem::exists(data / side)) << side;

    // With the mode at 0600 the same store has to open again without a word, which shows that the
    // refused start did it no harm.
    std::filesystem::permissions(store, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    result = qm::testing::runShellCommand(start);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

// A program that cannot read its pictures keeps its message box and says which file and why.
TEST(HeadlessScript, AProgramWithoutItsPicturesNamesTheFileItCannotRead)
{
    const qm::testing::TemporaryFolder scratch;
    const qm::testing::TemporaryFolder noPictures;
    // The script passes just when the box appears and can be closed, so exit code 0 below also
    // proves the box.
    const std::string script = writeScript(scratch, "pictures.script", "expect-message SHCreateMenuBar Failed\ntap-text OK\n");
    // The variable is set for this one command. The program still comes from the build, but looks
    // for its pictures in the empty folder.
    const Result result = qm::testing::runShellCommand("QUORVEL_MONEY_PROGRAM_DIR=" + noPictures.path().string() + " "
                                                       + programDir() + "/quorvel-money --headless --data-dir "
                                                       + (scratch.path() / "data").string() + " --script " + script);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("quorvel-money: cannot read the picture file \"" + (noPictures.path() / "menubar.gif").string()
                                 + "\": No such file or directory.\n"),
              std::string::npos)
        << result.output;
}

// The disk is a small memory file system, filled, in a mount namespace of the test's own.
TEST(HeadlessScript, AStartOnAFullDiskSaysThatTheDiskIsFullAndWhere)
{
    // Tries the real thing on a command that does nothing, since having unshare installed does not
    // mean that the system allows it.
    if (qm::testing::runShellCommand("unshare --mount --map-root-user true").exitCode != 0)
        GTEST_SKIP() << "no mount namespace to make a full disk in (unshare --mount --map-root-user fails)";
    const qm::testing::TemporaryFolder disk;
    // The script needs a folder of its own: the mount hides whatever the disk folder held before.
    const qm::testing::TemporaryFolder scripts;
    const std::string script = writeScript(scripts, "e2e-none.script", "expect-modal none\n");
    const std::string folder = disk.path().string();
    // The && keeps dd from running when the mount fails, as it would then fill the real disk. dd
    // has no count and stops when the space runs out, at most 16 blocks of 4k in 64k. It ends with
    // an error by design, so a semicolon, not &&, leads on to the program. The program comes last,
    // so the shell's exit code is its own.
    const Result result = qm::testing::runShellCommand(
        "unshare --mount --map-root-user sh -c \"mount -t tmpfs -o size=64k tmpfs " + folder + " && dd if=/dev/zero of="
        + folder + "/fill bs=4k 2>/dev/null; " + programDir() + "/quorvel-money --headless --data-dir " + folder
        + "/data --script " + script + "\"");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "quorvel-money: The store \"" + folder + "/data/store.sqlite\" cannot be opened: the disk that holds it is full.\n");
}

} // namespace
