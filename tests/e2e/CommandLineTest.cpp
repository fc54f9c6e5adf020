// The command line for scripts and cron as a shell meets it: quorvel-money balances, backup,
// restore, export, import (of QIF and of a bank's OFX file), safety-copies and recover on a small
// data set, with what they print and their exit codes; the store held by another program, files
// that cannot be read or are cut off, wrong command lines, a wiped store brought back from safety/,
// and a disk too full for the safety copy.

#include "platform/objectstore/ObjectStore.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qm::testing::backupBytes;
using qm::testing::readFile;
using qm::testing::runProgram;
using Result = qm::testing::CommandResult;

// A backup of four accounts in both account groups, two categories, a transfer, a negative
// balance and a purchase dated after "now" (2004-07-17), which no current balance counts.
const std::string backupLines = "!Type:Cat\nNSalary\nI\n^\n!Type:Cat\nNFood\nE\n^\n"
                                "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\nNWallet\nTCash\n^\n"
                                "NVisa\nTCCard\n^\nNHouse\nTOth A\n^\n!Clear:AutoSwitch\n"
                                "!Option:AutoSwitch\n"
                                "!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
                                "D7/15'4\nT1500.00\nU1500.00\nPEmployer\nLSalary\nC*\n^\n"
                                "D7/16'4\nT-100.00\nU-100.00\nL[Wallet]\n^\n"
                                "!Account\nNWallet\nTCash\n^\n!Type:Cash\n"
                                "D7/16'4\nT100.00\nU100.00\nL[Checking]\n^\n"
                                "D7/17'4\nT-12.50\nU-12.50\nPBakery\nLFood\n^\n"
                                "!Account\nNVisa\nTCCard\n^\n!Type:CCard\n"
                                "D7/12'4\nT-40.25\nU-40.25\nPShop\nLFood\n^\n"
                                "D7/18'4\nT-250.75\nU-250.75\nPShop\nLFood\n^\n"
                                "!Account\nNHouse\nTOth A\n^\n!Type:Oth A\n"
                                "D7/10'4\nT250000.00\nU250000.00\nPOpening\n^\n"
                                "!Clear:AutoSwitch\n";


const std::string byGroup = "Name         Type         Current Balance\n"
                            "Banking\n"
                            "  Checking   Bank                 1400.00\n"
                            "  Visa       Credit Card           -40.25\n"
                            "  Wallet     Cash                   87.50\n"
                            "  Sub total                       1447.25\n"
                            "Property & Loan\n"
                            "  House      Property           250000.00\n"
                            "  Sub total                     250000.00\n"
                            "Total                           251447.25\n";

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest()
    {
        qm::testing::fixCommandLineSettings(environment, data());
        std::ofstream(file("fixture.UQIF"), std::ios::binary) << backupBytes(backupLines);
    }

    std::filesystem::path data() const { return scratch.path() / "data"; }
    std::string file(const std::string& name) const { return (scratch.path() / name).string(); }
    // Restores the fixture into the data folder.
    void restoreFixture()
    {
        // A failed ASSERT leaves only this helper, not the test that called it. A restore that
        // works also leaves the safety copy 2004-07-17_120000-restore.sqlite behind, which later
        // checks count and name.
        const Result result = runProgram("restore " + file("fixture.UQIF"));
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }

    qm::testing::TemporaryFolder scratch;
    qm::testing::ScopedEnvironment environment;
};

TEST_F(CommandLineTest, BalancesAreTheSummaryScreensFiguresGroupedAsItGroupsThem)
{
    // Runs the restore directly instead of through restoreFixture, because its message is checked
    // too. The 7 transactions include both sides of the transfer: two each in Checking, Wallet and
    // Visa and one in House. A safety copy is reported even though there was no data before.
    Result result = runProgram("restore " + file("fixture.UQIF"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "Restored 4 accounts, 2 categories and 7 transactions from \"" + file("fixture.UQIF")
                                 + "\"; the data before is in the safety copy 2004-07-17_120000-restore.sqlite.\n");

    // The first two rows share one table, which fixes group as the default of --group. Grouping by
    // name has no headings or sub totals, so its names are not indented and the first column is
    // narrower.
    const struct {
        const char* arguments;
        std::string output;
    } cases[] = {
        {"balances", byGroup},
        {"balances --group group", byGroup},
        {"balances --group type", "Name         Type         Current Balance\n"
                                  "Bank\n"
                                  "  Checking   Bank                 1400.00\n"
                                  "  Sub total                       1400.00\n"
                                  "Cash\n"
                                  "  Wallet     Cash                   87.50\n"
                                  "  Sub total                         87.50\n"
                                  "Credit Card\n"
                                  "  Visa       Credit Card           -40.25\n"
                                  "  Sub total                        -40.25\n"
                                  "Property\n"
                                  "  House      Property           250000.00\n"
                                  "  Sub total                     250000.00\n"
                                  "Total                           251447.25\n"},
        {"balances --group name", "Name      Type         Current Balance\n"
                                  "Checking  Bank                 1400.00\n"
                                  "House     Property           250000.00\n"
                                  "Visa      Credit Card           -40.25\n"
                                  "Wallet    Cash                   87.50\n"
                                  "Total                        251447.25\n"},
    };
    for (const auto& c : cases) {
        result = runProgram(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }

    // The home screen, on the same store, shows the same figures.
    const std::string script = file("home.script");
    std::ofstream(script) << "expect-text Property & Loan\nexpect-text -40.25\nexpect-text 1447.25\n"
                             "expect-text 250000.00\nexpect-text 251447.25\n";
    result = runProgram("--headless --script " + script);
    EXPECT_EQ(result.exitCode, 0) << result.output;

    // Before any data: the store is made, and only the total shows.
    environment.set("QUORVEL_MONEY_HOME", file("empty"));
    result = runProgram("balances");
    EXPECT_EQ(result.exitCode, 0);
    // With no accounts the columns shrink to fit the headings and the total, so this is not the
    // first line of the other tables with the rows left out.
    EXPECT_EQ(result.output, "Name   Type  Current Balance\nTotal                   0.00\n");
}

TEST_F(CommandLineTest, BackupExportAndImportWriteAndReadWhatTheMenuAndTheQifScreensWould)
{
    restoreFixture();
    Result result = runProgram("backup " + file("nightly.UQIF"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "") << "a cron job hears nothing of a backup that worked";
    // The backup holds what was restored: restored elsewhere, it shows the same balances.
    result = runProgram("--data-dir " + file("elsewhere") + " restore " + file("nightly.UQIF"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(runProgram("--data-dir " + file("elsewhere") + " balances").output, byGroup);

    result = runProgram("export --account Checking " + file("checking.qif"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readFile(file("checking.qif")), "!Type:Bank\r\nD7/15'4\r\nT1500.00\r\nU1500.00\r\nPEmployer\r\nLSalary\r\n"
                                              "C*\r\n^\r\nD7/16'4\r\nT-100.00\r\nU-100.00\r\nL[Wallet]\r\n^\r\n");
    result = runProgram("export " + file("all.qif"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string all = readFile(file("all.qif"));
    for (const char* line : {"!Type:Cat\r\nNSalary\r\n", "NHouse\r\n", "!Type:CCard\r\n", "T-250.75\r\n"})
        EXPECT_NE(all.find(line), std::string::npos) << line;
    // Everything was restored, nothing changed since: as on the export screen, a modified-only
    // export has nothing to write, says so and how to export all, and writes no file.
    for (const char* account : {"", "--account Visa "}) {
        result = runProgram("export --modified-only " + std::string(account) + file("none.qif"));
        EXPECT_EQ(result.exitCode, 1) << account;
        EXPECT_EQ(result.output, "quorvel-money: There is nothing to export. To export all, leave out --modified-only.\n");
        EXPECT_FALSE(std::filesystem::exists(file("none.qif"))) << account;
    }
    result = runProgram("export --account Savings " + file("savings.qif"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "quorvel-money: there is no account named \"Savings\".\n");
    EXPECT_FALSE(std::filesystem::exists(file("savings.qif")));

    // An import lands in the holding area: the balances do not move until it is accepted.
    std::ofstream(file("bank.qif"), std::ios::binary) << "!Type:Bank\r\nD7/1'4\r\nT-9.99\r\nPKiosk\r\n^\r\n"
                                                         "D7/2'4\r\nT20.00\r\n^\r\n";
    result = runProgram("import " + file("bank.qif"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "Imported 2 transactions, 0 new accounts and 0 new categories from \"" + file("bank.qif")
                                 + "\"; accept them on the Import QIF screen.\n");
    EXPECT_EQ(runProgram("balances").output, byGroup);
    // So does a file whose records name their account.
    std::ofstream(file("checking-block.qif"), std::ios::binary)
        << "!Account\r\nNChecking\r\nTBank\r\n^\r\n!Type:Bank\r\nD7/3'4\r\nT-40.00\r\nPGarage\r\n^\r\n";
    result = runProgram("import " + file("checking-block.qif"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(runProgram("balances").output, byGroup);
    std::ofstream(file("huge.qif"), std::ios::binary) << "!Type:Bank\r\nD7/3'4\r\nT1e12\r\n^\r\nD7/4'4\r\nT1\r\n^\r\n";
    result = runProgram("import " + file("huge.qif"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "Imported 1 transactions, 0 new accounts and 0 new categories from \"" + file("huge.qif")
                                 + "\"; accept them on the Import QIF screen.\n1 transactions have an amount larger than "
                                   "999,999,999.99. They were not imported.\n");
}

TEST_F(CommandLineTest, ABackupIsFlushedToTheDiskBeforeItTakesTheNameOfTheFile)
{
    if (qm::testing::runShellCommand("strace -qq -e trace=none true").exitCode != 0)
        GTEST_SKIP() << "strace is missing or may not trace here";
    restoreFixture();
    const std::string log = file("calls.log");
    // The leak checker of a sanitizer build cannot run under a tracer.
    const Result result = qm::testing::runShellCommand(
        "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 -o " + log
        + " " + qm::testing::programDir() + "/quorvel-money backup " + file("nightly.UQIF"));
    ASSERT_EQ(result.exitCode, 0) << result.output;

    // The file written new beside the backup's place, the flushes of its descriptor, and the
    // rename that puts it in place, in the order the program made them.
    std::istringstream calls(readFile(log));
    const std::regex created(R"re(openat\(AT_FDCWD, "([^"]+)", [^)]*O_CREAT[^)]*\) = (\d+))re");
    const std::regex flushed(R"re((?:fsync|fdatasync)\((\d+)\))re");
    const std::regex renamed(R"re(rename(?:at2?)?\(.*"([^"]+)".*"([^"]+)")re");
    std::map<std::string, std::string> fileOfDescriptor;
    std::set<std::string> flushedFiles;
    std::string partial;
    bool flushedBeforeRename = false;
    for (std::string line; std::getline(calls, line);) {
        std::smatch m;
        if (std::regex_search(line, m, created)) {
            fileOfDescriptor[m[2]] = m[1];
        } else if (std::regex_search(line, m, renamed) && m[2] == file("nightly.UQIF")) {
            partial = m[1];
            flushedBeforeRename = flushedFiles.count(partial) != 0;
        } else if (std::regex_search(line, m, flushed) && fileOfDescriptor.count(m[1])) {
            flushedFiles.insert(fileOfDescriptor[m[1]]);
        }
    }
    ASSERT_FALSE(partial.empty()) << "no rename onto the backup in\n" << readFile(log);
    EXPECT_EQ(std::filesystem::path(partial).parent_path(), scratch.path()) << "written beside its place";
    EXPECT_TRUE(flushedBeforeRename) << partial << " was renamed before it was flushed";
}

TEST_F(CommandLineTest, TheStarterCategoriesImportWithTheirKindsIntoANewStore)
{
    const std::string starter = std::string(qm::testing::programDir()) + "/starter-categories.qif";
    Result result = runProgram("import " + starter);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "Imported 0 transactions, 0 new accounts and 46 new categories from \"" + starter + "\".\n");
    // A second import finds every category there already.
    result = runProgram("import " + starter);
    EXPECT_EQ(result.output, "Imported 0 transactions, 0 new accounts and 0 new categories from \"" + starter + "\".\n");

    // The store's categories, as an export lists them, with their kinds: I income, E expense.
    result = runProgram("export " + file("all.qif"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string all = readFile(file("all.qif"));
    for (const char* category : {"NSalary\r\nI\r\n", "NInterest\r\nI\r\n", "NGroceries\r\nE\r\n", "NRent\r\nE\r\n",
                                 "NUtilities\r\nE\r\n", "NUtilities:Electricity\r\nE\r\n", "NTransport:Fuel\r\nE\r\n"})
        EXPECT_NE(all.find(std::string("!Type:Cat\r\n") + category), std::string::npos) << category;

    // The category list shows them at once, the income categories first.
    const std::string script = file("categories.script");
    std::ofstream(script) << "tap-text Views\ntap-text Categories\nexpect-text Salary\nexpect-text Bank Charges\n";
    result = runProgram("--headless --script " + script);
    EXPECT_EQ(result.exitCode, 0) << result.output;

    // Into another new store from the window, its full path typed into the open dialog as README says.
    environment.set("QUORVEL_MONEY_HOME", file("window-data"));
    environment.set("QUORVEL_MONEY_DOCUMENTS", file("documents"));
    std::filesystem::create_directory(file("documents"));
    std::ofstream(script) << "tap-text Menu Commands\ntap-text Import QIF\ntap 19 275\ntype " << starter << "\n"
                             "tap-text OK\nexpect-message 46 categories were added. No transactions were imported.\n"
                             "tap-text OK\ntap 221 275\ntap-text Views\ntap-text Categories\nexpect-text Salary\n";
    result = runProgram("--headless --script " + script);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// Runs quorvel-money with arguments on a pseudo-terminal, as from a terminal window; output is
// what the terminal shows (standard output and error, line ends as the terminal writes them).
Result runOnTerminal(const std::string& arguments)
{
    const std::string program = std::string(qm::testing::programDir()) + "/quorvel-money " + arguments;
    return qm::testing::runShellCommand("script -qec '" + program + "' /dev/null </dev/null");
}

// Long work shows one line on a terminal's standard error, rewritten as its per cent grows and
// wiped at the end; a pipe (a cron job's mail) hears nothing of it, and neither does a terminal
// when the work ends within the second the line waits for (QUORVEL_MONEY_PROGRESS_DELAY_MS, 0 here).
TEST_F(CommandLineTest, LongWorkShowsOneProgressLineOnATerminalAndNothingElsewhere)
{
    if (qm::testing::runShellCommand("command -v script").exitCode != 0)
        GTEST_SKIP() << "script (util-linux) is not installed: there is no pseudo-terminal to run on";
    restoreFixture();
    // A bank's file long enough to be read in several steps: 3000 transactions of 5 lines.
    std::string bank = "!Type:Bank\r\n";
    for (int i = 0; i < 3000; ++i)
        bank += "D7/1'4\r\nT-" + std::to_string(i % 90 + 1) + ".00\r\nPShop " + std::to_string(i) + "\r\nLFood\r\n^\r\n";
    std::ofstream(file("bank.qif"), std::ios::binary) << bank;
    const struct {
        std::string arguments;
        std::string doing;
    } cases[] = {
        {"import " + file("bank.qif"), "Importing \"" + file("bank.qif") + "\""},
        {"backup " + file("b.UQIF"), "Backing up to \"" + file("b.UQIF") + "\""},
        {"export " + file("e.qif"), "Exporting to \"" + file("e.qif") + "\""},
        {"restore " + file("b.UQIF"), "Restoring \"" + file("b.UQIF") + "\""},
        {"recover 2004-07-17_120000-restore.sqlite", "Recovering \"2004-07-17_120000-restore.sqlite\""},
    };
    const std::string wipe = "\r\x1b[K";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        environment.set("QUORVEL_MONEY_PROGRESS_DELAY_MS", "0");
        Result result = runOnTerminal(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // One line, rewritten in place: from its first showing to its wiping no line ends.
        const std::size_t first = result.output.find(wipe + c.doing + ": ");
        const std::size_t last = result.output.rfind(wipe + c.doing + ": 100%" + wipe);
        ASSERT_NE(first, std::string::npos) << result.output;
        ASSERT_NE(last, std::string::npos) << result.output;
        EXPECT_EQ(result.output.find('\n', first), result.output.find('\n', last)) << result.output;
        // What the command says comes after the wiped line, on a line of its own.
        EXPECT_EQ(result.output.find("Imported"), result.output.find("Imported", last)) << result.output;

        // The same work through a pipe, or quick on a terminal: nothing of the line.
        for (const bool terminal : {false, true}) {
            if (terminal)
                environment.unset("QUORVEL_MONEY_PROGRESS_DELAY_MS");
            result = terminal ? runOnTerminal(c.arguments) : runProgram(c.arguments);
            EXPECT_EQ(result.exitCode, 0) << result.output;
            EXPECT_EQ(result.output.find('%'), std::string::npos) << terminal << "\n" << result.output;
            EXPECT_EQ(result.output.find(c.doing), std::string::npos) << terminal << "\n" << result.output;
        }
    }
    // The import's line moves through the file: it is read in steps, each a greater part of it.
    environment.set("QUORVEL_MONEY_PROGRESS_DELAY_MS", "0");
    const std::string shown = runOnTerminal("import " + file("bank.qif")).output;
    std::vector<int> percents;
    for (std::size_t at = shown.find(": "); at != std::string::npos; at = shown.find(": ", at + 1))
        if (const std::size_t end = shown.find('%', at); end != std::string::npos && end - at <= 5)
            percents.push_back(std::stoi(shown.substr(at + 2, end - at - 2)));
    ASSERT_GE(percents.size(), 3u) << shown;
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << shown;
    EXPECT_GT(percents.front(), 0);
    EXPECT_LT(percents.front(), 100);
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(CommandLineTest, AStoreInUseAFileThatCannotBeReadACutOffBackupAndAWrongLineChangeNothing)
{
    restoreFixture();
    const std::string before = readFile(data() / "store.sqlite");
    const std::string backup = readFile(file("fixture.UQIF"));
    std::ofstream(file("cut.UQIF"), std::ios::binary) << backup.substr(0, backup.size() - 40);
    std::filesystem::create_directory(file("folder.qif"));
    std::ofstream(file("prose.qif"), std::ios::binary) << "We should not load this file.\nLots of words.\nTo be sure.\n";
    const std::string help = "\nTry 'quorvel-money --help'.\n";
    const struct {
        std::string arguments;
        int exitCode;
        std::string output;
    } cases[] = {
        {"restore /nonexistent/b.UQIF", 1, "quorvel-money: cannot read \"/nonexistent/b.UQIF\": No such file or directory\n"},
        {"import " + file("folder.qif"), 1, "quorvel-money: cannot read \"" + file("folder.qif") + "\": it is a folder\n"},
        {"import " + file("prose.qif"), 1,
         "quorvel-money: \"" + file("prose.qif") + "\" could not be imported. Nothing was changed.\n"},
        {"restore " + file("cut.UQIF"), 1,
         "quorvel-money: \"" + file("cut.UQIF") + "\" is not a backup that can be read. Nothing was changed.\n"},
        {"backup /nonexistent/b.UQIF", 1, "quorvel-money: the backup \"/nonexistent/b.UQIF\" could not be written: No such file or directory.\n"},
        {"recover 2004-07-17_110000-reset.sqlite", 1,
         "quorvel-money: There is no safety copy named \"2004-07-17_110000-reset.sqlite\" in \"" + (data() / "safety").string()
             + "\".\n"},
        {"balance", 2, "quorvel-money: unknown command balance" + help},
        {"backup", 2, "quorvel-money: usage: quorvel-money backup FILE" + help},
        {"restore a.UQIF b.UQIF", 2, "quorvel-money: usage: quorvel-money restore FILE" + help},
        {"balances --group kind", 2, "quorvel-money: --group takes name, type or group" + help},
        {"balances --group", 2, "quorvel-money: --group needs a value" + help},
        {"export --all x.qif", 2, "quorvel-money: export has no option --all" + help},
        {"safety-copies now", 2, "quorvel-money: usage: quorvel-money safety-copies" + help},
        {"--bogus balances", 2, "quorvel-money: unknown option --bogus" + help},
    };
    for (const auto& c : cases) {
        const Result result = runProgram(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }
    EXPECT_EQ(readFile(data() / "store.sqlite"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data() / "safety"), {}), 1)
        << "only the fixture's restore made a copy";

    // While the program (here: a store opened by the test) holds the folder, every command that
    // works on the store says so as the program does, and leaves it alone.
    {
        const qm::objectstore::Volume::OpenResult held = qm::objectstore::Volume::open(data());
        ASSERT_TRUE(held.volume) << held.message;
        const std::string inUse = "quorvel-money: Another Quorvel Money is already using the data folder \"" + data().string() + "\".\n";
        for (const std::string& arguments : std::vector<std::string>{"balances", "backup " + file("b.UQIF"), "restore " + file("fixture.UQIF"),
                                            "export " + file("e.qif"), "import " + file("fixture.UQIF"),
                                            "recover 2004-07-17_120000-restore.sqlite", "check"}) {
            const Result result = runProgram(arguments);
            EXPECT_EQ(result.exitCode, 1) << arguments;
            EXPECT_EQ(result.output, inUse) << arguments;
        }
        EXPECT_EQ(runProgram("safety-copies").output, "2004-07-17_120000-restore.sqlite\n")
            << "the list reads no store";
    }
    EXPECT_EQ(readFile(data() / "store.sqlite"), before);
    EXPECT_FALSE(std::filesystem::exists(file("b.UQIF")));

    const Result listed = runProgram("--help");
    EXPECT_EQ(listed.exitCode, 0);
    for (const char* line : {"  balances [--group name|type|group]\n", "  backup FILE\n", "  restore FILE\n",
                             "  export [--account NAME] [--modified-only] FILE\n", "  import [--account NAME] [--new-accounts] [--preview [--format text|csv|json]] [--columns ROLES] "
                             "[--date-format FORM] [--decimal ,|.] [--ignore-balance] FILE\n", "  safety-copies\n",
                             "  recover COPY\n", "  check\n", "Exit codes: 0 done, 1 failed"})
        EXPECT_NE(listed.output.find(line), std::string::npos) << line;
}

// A start after a clean end reads only what the store's header shows; check reads every page, so
// a page damaged in the middle of the records is found there and nowhere else.
TEST_F(CommandLineTest, CheckFindsADamagedPageTheStartDoesNotReadAndChangesNothing)
{
    std::string many = "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Clear:AutoSwitch\n"
                       "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Type:Bank\n";
    for (int i = 0; i < 3000; ++i)
        many += "D7/15'4\nT-" + std::to_string(i) + ".25\nPShop number " + std::to_string(i) + "\n^\n";
    std::ofstream(file("many.UQIF"), std::ios::binary) << backupBytes(many + "!Clear:AutoSwitch\n");
    ASSERT_EQ(runProgram("restore " + file("many.UQIF")).exitCode, 0);
    const std::string sound = "The store in \"" + data().string() + "\" is sound.\n";
    Result result = runProgram("check");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, sound);

    const auto store = data() / "store.sqlite";
    std::string bytes = readFile(store);
    const std::size_t pageSize = std::size_t(std::uint8_t(bytes[16])) << 8 | std::uint8_t(bytes[17]);
    ASSERT_GT(bytes.size() / pageSize, 20u);
    const std::size_t page = bytes.size() / pageSize / 2;
    std::fill_n(bytes.begin() + std::ptrdiff_t(page * pageSize), pageSize, '\xFF');
    std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;

    for (int attempt = 0; attempt < 2; ++attempt) {
        result = runProgram("check");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output, "quorvel-money: the store in \"" + data().string()
                                     + "\" is not sound: it is damaged or cut short. Nothing was changed; "
                                       "'quorvel-money safety-copies' lists the safety copies, newest last, and "
                                       "'quorvel-money recover COPY' puts one back.\n");
        EXPECT_EQ(readFile(store), bytes);
    }
}

// A backup of an earlier version may hold transactions without a date and amounts beyond what the
// program stores: the first restore (no register shows them, so check names them), the second
// are said to be left out.
TEST_F(CommandLineTest, ARestoreSaysWhatItLeftOutAndCheckNamesTheMoneyNoRegisterShows)
{
    const std::string lines = "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Clear:AutoSwitch\n"
                              "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
                              "D7/15'4\nT-5.00\n^\nT28.00\n^\nD99/99/99\nT-3.50\n^\nD7/16'4\nT1e12\n^\n"
                              "!Clear:AutoSwitch\n";
    std::ofstream(file("old.UQIF"), std::ios::binary) << backupBytes(lines);
    Result result = runProgram("restore " + file("old.UQIF"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.output.starts_with("Restored 1 accounts, 0 categories and 3 transactions")) << result.output;
    EXPECT_TRUE(result.output.ends_with(
        "\n1 transactions have an amount larger than 999,999,999.99. They were not restored.\n"))
        << result.output;
    result = runProgram("check");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "The store in \"" + data().string() + "\" is sound.\n"
                             "It holds 2 transactions without a date, 24.50 in all, that no register shows.\n");
}

TEST_F(CommandLineTest, AStoreWipedOnScreenComesBackFromSafetyByteForByte)
{
    restoreFixture();
    ASSERT_EQ(runProgram("backup " + file("before.UQIF")).exitCode, 0);
    const std::string script = file("reset.script");
    std::ofstream(script) << "tap-text Menu Commands\ntap-text Reset Database\nexpect-message All data will be lost, "
                             "are you sure to reset database?\ntap-text OK\n";
    // Reset Database ends the program, and with it the script.
    Result result = runProgram("--headless --script " + script);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(runProgram("balances --group name").output, "Name   Type  Current Balance\nTotal                   0.00\n");

    result = runProgram("safety-copies");
    EXPECT_EQ(result.exitCode, 0);
    // The clock stands still, so every copy gets the same time, and the number before the reason
    // keeps the names apart: none for the first, then .2 and .3. The -reset copy holds the data as
    // it was just before the wipe.
    EXPECT_EQ(result.output, "2004-07-17_120000-restore.sqlite\n2004-07-17_120000.2-reset.sqlite\n");
    result = runProgram("recover 2004-07-17_120000.2-reset.sqlite");
    EXPECT_EQ(result.exitCode, 0);
    // Recovering replaces the store, so it makes a safety copy of its own first, here of the wiped
    // store.
    EXPECT_EQ(result.output, "Recovered the safety copy 2004-07-17_120000.2-reset.sqlite; the data before is in the "
                             "safety copy 2004-07-17_120000.3-recover.sqlite.\n");
    EXPECT_EQ(runProgram("balances").output, byGroup);
    ASSERT_EQ(runProgram("backup " + file("after.UQIF")).exitCode, 0);
    // The comparison is between two backups, not between store files: one taken before the reset,
    // one after the recovery.
    EXPECT_EQ(readFile(file("after.UQIF")), readFile(file("before.UQIF")));
}

// The disk is a small memory file system in a mount namespace of the test's own, filled until the
// store still opens but its copy has no room.
TEST_F(CommandLineTest, ARestoreWhoseSafetyCopyFindsTheDiskFullStopsWithNothingChanged)
{
    // Not every system lets an ordinary user create a mount namespace, so this tries it with a
    // command that does nothing and skips the test if that fails.
    if (qm::testing::runShellCommand("unshare --mount --map-root-user true").exitCode != 0)
        GTEST_SKIP() << "no mount namespace to make a full disk in (unshare --mount --map-root-user fails)";
    const std::string disk = file("disk");
    std::filesystem::create_directory(disk);
    const std::string program = std::string(qm::testing::programDir()) + "/quorvel-money --data-dir " + disk + "/data ";
    // The first restore makes a store, and its safety copy is deleted so that the ls later lists
    // only what the second restore leaves. dd is meant to fail when the disk is full, hence the
    // ";" after it rather than "&&". truncate then gives 64 KiB back. The "$?" is escaped so that
    // the inner shell expands it, after the second restore. The mount disappears with the
    // namespace when that shell ends.
    const Result result = qm::testing::runShellCommand(
        "unshare --mount --map-root-user sh -c \"mount -t tmpfs -o size=1m tmpfs " + disk + " && " + program + "restore "
        + file("fixture.UQIF") + " >/dev/null && rm -r " + disk + "/data/safety && dd if=/dev/zero of=" + disk
        + "/fill bs=4k 2>/dev/null; truncate -s -64k " + disk + "/fill && " + program + "restore " + file("fixture.UQIF")
        + "; echo exit \\$?; ls " + disk + "/data/safety; " + program + "balances\"");
    // Nothing stands between "exit 1" and the table, so ls found no half-written copy in safety/,
    // and the balances are still those of the first restore.
    EXPECT_EQ(result.output, "quorvel-money: The safety copy could not be made in \"" + disk
                                 + "/data/safety\": the disk that holds it is full. Nothing was changed.\nexit 1\n" + byGroup);
}

// A checking statement of account 12345 with the given STMTTRN elements.
std::string statementOf(const std::string& transactions)
{
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM>"
           "<BANKID>021000021<ACCTID>12345<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>" +
           transactions + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

const std::string june = statementOf("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20040701<TRNAMT>-1234,50<FITID>A1"
                                     "<NAME>Rent, July<MEMO>Flat 3<CHECKNUM>101</STMTTRN>"
                                     "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20040702<TRNAMT>2000<FITID>A2"
                                     "<NAME>Employer</STMTTRN>");

// A bank's OFX file: the preview in its three forms changes nothing, the account named once is
// found again the next time without asking, and a wrong account or form is refused.
TEST_F(CommandLineTest, AnOfxPreviewChangesNothingAndTheAccountNamedOnceIsFoundAgain)
{
    std::ofstream(file("june.ofx"), std::ios::binary) << june;
    std::ofstream(file("checking.qif")) << "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD6/1/04\nT-5.00\nPKiosk\n^\n";
    ASSERT_EQ(runProgram("import " + file("checking.qif")).exitCode, 0);
    const std::string csvHeader = "Account,Date,Amount,Payee,Reference,Memo,FITID,Duplicate\r\n";
    const Result first = runProgram("import --preview --format csv " + file("june.ofx"));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, csvHeader + "12345,2004-07-01,-1234.50,\"Rent, July\",101,Flat 3,A1,no\r\n"
                                        "12345,2004-07-02,2000.00,Employer,,,A2,no\r\n");
    EXPECT_EQ(runProgram("import --preview --format csv " + file("june.ofx")).output, first.output)
        << "the first preview held nothing";

    const Result named = runProgram("import --account Checking " + file("june.ofx"));
    EXPECT_EQ(named.exitCode, 0) << named.output;
    EXPECT_EQ(named.output, "Imported 2 transactions, 0 new accounts and 0 new categories from \"" + file("june.ofx") +
                                "\"; accept them on the Import QIF screen.\n");
    const Result again = runProgram("import --preview --format json " + file("june.ofx"));
    EXPECT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json rows = nlohmann::json::parse(again.output);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["amount"], "-1234.50");
    EXPECT_EQ(rows[0]["date"], "2004-07-01");
    EXPECT_EQ(rows[0]["duplicate"], "yes") << "the account it went into is found again and holds A1";
    EXPECT_EQ(rows[1]["duplicate"], "yes");
    EXPECT_TRUE(rows[1]["reference"].is_null());

    const Result text = runProgram("import --preview " + file("june.ofx"));
    EXPECT_NE(text.output.find("07/01/04  -1234.50  Rent, July"), std::string::npos) << text.output;

    for (const std::string& wrong : {"import --account Nowhere " + file("june.ofx"),
                                     "import --preview --format xml " + file("june.ofx"),
                                     "import --format csv " + file("june.ofx")}) {
        const Result refused = runProgram(wrong);
        EXPECT_EQ(refused.exitCode, 1) << wrong;
    }
}

} // namespace
