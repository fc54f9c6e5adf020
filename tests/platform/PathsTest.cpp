/*
 * Pins down how host paths are worked out from the environment, from paths in the handheld's style
 * and from names a user types. The folder tests set variables and ask for the folder again after
 * each change, so a value cached from an earlier call would fail them. The mapping tests run
 * tables in which an empty expected path means the input is refused. Each test holds a
 * ScopedEnvironment for its variables, but the folder given to setDataFolder is separate state
 * that a test must clear itself.
 */
#include "platform/sys/Paths.h"
#include "platform/sys/TextConversion.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace qm::sys;
using qm::testing::ScopedEnvironment;
using qm::testing::TemporaryFolder;
namespace fs = std::filesystem;

// Each step adds a higher-ranking source while the lower ones stay set, so a pass proves the rank:
// setDataFolder, then QUORVEL_MONEY_HOME, then XDG_DATA_HOME, then HOME.
TEST(Paths, DataFolderPrecedence)
{
    TemporaryFolder home;
    ScopedEnvironment environment;
    environment.set("HOME", home.path().string());
    environment.unset("QUORVEL_MONEY_HOME");
    environment.unset("XDG_DATA_HOME");
    // An empty path means no override. Without this, a folder set earlier in the process would
    // hide every variable tested below.
    setDataFolder({});

    EXPECT_EQ(dataFolder(), home.path() / ".local/share/quorvel-money");
    environment.set("XDG_DATA_HOME", "relative/data"); // not absolute: ignored
    EXPECT_EQ(dataFolder(), home.path() / ".local/share/quorvel-money");
    environment.set("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(dataFolder(), "/srv/data/quorvel-money");
    // This variable names the data folder itself, so no "quorvel-money" is appended as it is under
    // XDG_DATA_HOME.
    environment.set("QUORVEL_MONEY_HOME", "/srv/money");
    EXPECT_EQ(dataFolder(), "/srv/money");
    setDataFolder("/from/the/command/line");
    EXPECT_EQ(dataFolder(), "/from/the/command/line");
    // Clearing the override brings the environment's answer back and leaves nothing set for tests
    // that run later in this process.
    setDataFolder({});
    EXPECT_EQ(dataFolder(), "/srv/money");
}

TEST(Paths, DocumentsFolderFromOverrideUserDirsOrHome)
{
    TemporaryFolder home;
    ScopedEnvironment environment;
    environment.set("HOME", home.path().string());
    // Points the lookup at the temporary folder, so the settings of whoever runs the test play no
    // part.
    environment.set("XDG_CONFIG_HOME", (home.path() / "config").string());
    environment.unset("QUORVEL_MONEY_DOCUMENTS");
    fs::create_directories(home.path() / "config");
    // $HOME goes into the file literally; it is expanded when the file is read, which gives
    // home/Papers.
    std::ofstream(home.path() / "config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";

    EXPECT_EQ(documentsFolder(), home.path() / "Papers"); // as xdg-user-dir reads the user's dirs
    environment.set("QUORVEL_MONEY_DOCUMENTS", "/srv/documents");
    EXPECT_EQ(documentsFolder(), "/srv/documents");
    environment.unset("QUORVEL_MONEY_DOCUMENTS");
    // The user-dirs file still says Papers here, so the Documents answer shows that the fallback
    // does not read that file itself.
    environment.set("PATH", (home.path() / "no-programs").string()); // no xdg-user-dir to ask
    EXPECT_EQ(documentsFolder(), home.path() / "Documents");
}

TEST(Paths, ProgramFolderFromTheEnvironmentOrTheExecutable)
{
    ScopedEnvironment environment;
    environment.set("QUORVEL_MONEY_PROGRAM_DIR", "/opt/quorvel");
    EXPECT_EQ(programFolder(), "/opt/quorvel");
    environment.unset("QUORVEL_MONEY_PROGRAM_DIR");
    // With the variable unset, the folder must be the one holding this test's own executable, so
    // renaming that program means changing this name too.
    EXPECT_TRUE(fs::exists(programFolder() / "platform_sys_tests"));
}

TEST(Paths, HandheldPathsMapIntoTheDocumentsFolderOnly)
{
    ScopedEnvironment environment;
    environment.set("QUORVEL_MONEY_DOCUMENTS", "/home/user/Docs");
    const fs::path docs = "/home/user/Docs";
    struct Case {
        std::u16string handheld;
        fs::path expected; // empty: refused
    };
    // Separators may lean either way, the leading folder matches in any case but only as a whole
    // name, and ".." may not climb out: a\..\b.qif stays inside as b.qif, while a\..\..\b ends one
    // level above and is refused. The last case needs its explicit length of 17, since a plain
    // literal would stop at the NUL and become the acceptable name "a".
    const Case cases[] = {
        {u"\\My Documents\\x\\y.QIF", docs / "x/y.QIF"},
        {u"\\My Documents\\Backup.UQIF", docs / "Backup.UQIF"},
        {u"\\my documents\\a.qif", docs / "a.qif"},
        {u"/My Documents/a.qif", docs / "a.qif"},
        {u"\\My Documents\\", docs},
        {u"\\My Documents\\\\x\\.\\y.QIF", docs / "x/y.QIF"},
        {u"\\My Documents\\a\\..\\b.qif", docs / "b.qif"},
        {u"\\My Documents\\Caf\u00e9.qif", docs / "Caf\xc3\xa9.qif"},
        {u"\\My Documents\\..\\etc\\passwd", {}},
        {u"\\My Documents\\a\\..\\..\\b", {}},
        {u"\\My Documents\\..", {}},
        {u"\\Windows\\win.ini", {}},
        {u"\\My Documentsx\\a", {}},
        {u"", {}},
        {std::u16string(u"\\My Documents\\a\0b", 17), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromHandheldPath(c.handheld), c.expected) << toUtf8(c.handheld);
}

TEST(Paths, PathsShowBelowTheHomeFolderAsTildeAndElsewhereWhole)
{
    ScopedEnvironment environment;
    // The trailing slash is deliberate: "/home/user" without one must still be shown as "~".
    environment.set("HOME", "/home/user/");
    struct Case {
        fs::path path;
        std::u16string shown;
    };
    // "/home/username/x" begins with the same characters as the home folder but is not below it,
    // so the comparison has to go by whole path components.
    const Case cases[] = {
        {"/home/user", u"~"},
        {"/home/user/Documents/", u"~/Documents"},
        {"/home/user/Documents/../Downloads/bank.qif", u"~/Downloads/bank.qif"},
        {"/home/user/Caf\xc3\xa9", u"~/Caf\u00e9"},
        {"/home/username/x", u"/home/username/x"},
        {"/home", u"/home"},
        {"/srv/data/", u"/srv/data"},
        {"/", u"/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownPath(c.path), c.shown) << c.path;
    environment.set("HOME", "/");
    EXPECT_EQ(shownPath("/etc"), u"/etc") << "a home of / abbreviates nothing";
}

TEST(Paths, TypedNamesLieInTheFolderShownUnlessTheyArePathsOfTheirOwn)
{
    ScopedEnvironment environment;
    environment.set("HOME", "/home/user");
    environment.set("QUORVEL_MONEY_DOCUMENTS", "/home/user/Docs");
    const fs::path folder = "/home/user/Docs/Bank";
    struct Case {
        std::u16string typed;
        fs::path expected; // empty: not a path
    };
    // Relative names start from folder, so "../../Downloads" climbs from Docs/Bank to /home/user.
    // "~" stands for the home folder only when alone or before a slash, which leaves "~user" an
    // ordinary name. A leading backslash marks a handheld path, with the same refusals as
    // fromHandheldPath.
    const Case cases[] = {
        {u"june.qif", folder / "june.qif"},
        {u"Old\\june.qif", folder / "Old/june.qif"},
        {u"../../Downloads/bank.qif", "/home/user/Downloads/bank.qif"},
        {u"/tmp/bank.qif", "/tmp/bank.qif"},
        {u"/tmp//x/./../bank.qif", "/tmp/bank.qif"},
        {u"~/Downloads/bank.qif", "/home/user/Downloads/bank.qif"},
        {u"~", "/home/user"},
        {u"~user/x", folder / "~user/x"},
        {u"\\My Documents\\a.qif", "/home/user/Docs/a.qif"},
        {u"\\Windows\\win.ini", {}},
        {std::u16string(u"a\0b", 3), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedPath(c.typed, folder), c.expected) << toUtf8(c.typed);
}
