// The command line for scripts and cron as a shell meets it: quorvel-money balances, backup,
// restore, export, import, safety-copies and recover on a small data set, with what they print
// and their exit codes; the store held by another program, files that cannot be read or are cut
// off, wrong command lines, a wiped store brought back from safety/, and a disk too full for the
// safety copy.

#include "platform/objectstore/ObjectStore.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
        const Result result = runProgram("restore " + file("fixture.UQIF"));
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }

    qm::testing::TemporaryFolder scratch;
    qm::testing::ScopedEnvironment environment;
};

TEST_F(CommandLineTest, BalancesAreTheSummaryScreensFiguresGroupedAsItGroupsThem)
{
    Result result = runProgram("restore " + file("fixture.UQIF"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "Restored 4 accounts, 2 categories and 7 transactions from \"" + file("fixture.UQIF")
                                 + "\"; the data before is in the safety copy 2004-07-17_120000-restore.sqlite.\n");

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
    // Everything was restored, nothing changed since: a modified-only export holds no transaction.
    result = runProgram("export --modified-only --account Visa " + file("none.qif"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readFile(file("none.qif")), "");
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
}

TEST_F(CommandLineTest, AStoreInUseAFileThatCannotBeReadACutOffBackupAndAWrongLineChangeNothing)
{
    restoreFixture();
    const std::string before = readFile(data() / "store.sqlite");
    const std::string backup = readFile(file("fixture.UQIF"));
    std::ofstream(file("cut.UQIF"), std::ios::binary) << backup.substr(0, backup.size() - 40);
    std::filesystem::create_directory(file("folder.qif"));
    const std::string help = "\nTry 'quorvel-money --help'.\n";
    const struct {
        std::string arguments;
        int exitCode;
        std::string output;
    } cases[] = {
        {"restore /nonexistent/b.UQIF", 1, "quorvel-money: cannot read \"/nonexistent/b.UQIF\": No such file or directory\n"},
        {"import " + file("folder.qif"), 1, "quorvel-money: cannot read \"" + file("folder.qif") + "\": it is a folder\n"},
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
                             "  export [--account NAME] [--modified-only] FILE\n", "  import FILE\n", "  safety-copies\n",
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
    EXPECT_EQ(result.output, "2004-07-17_120000-restore.sqlite\n2004-07-17_120000.2-reset.sqlite\n");
    result = runProgram("recover 2004-07-17_120000.2-reset.sqlite");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "Recovered the safety copy 2004-07-17_120000.2-reset.sqlite; the data before is in the "
                             "safety copy 2004-07-17_120000.3-recover.sqlite.\n");
    EXPECT_EQ(runProgram("balances").output, byGroup);
    ASSERT_EQ(runProgram("backup " + file("after.UQIF")).exitCode, 0);
    EXPECT_EQ(readFile(file("after.UQIF")), readFile(file("before.UQIF")));
}

// The disk is a small memory file system in a mount namespace of the test's own, filled until the
// store still opens but its copy has no room.
TEST_F(CommandLineTest, ARestoreWhoseSafetyCopyFindsTheDiskFullStopsWithNothingChanged)
{
    if (qm::testing::runShellCommand("unshare --mount --map-root-user true").exitCode != 0)
        GTEST_SKIP() << "no mount namespace to make a full disk in (unshare --mount --map-root-user fails)";
    const std::string disk = file("disk");
    std::filesystem::create_directory(disk);
    const std::string program = std::string(qm::testing::programDir()) + "/quorvel-money --data-dir " + disk + "/data ";
    const Result result = qm::testing::runShellCommand(
        "unshare --mount --map-root-user sh -c \"mount -t tmpfs -o size=1m tmpfs " + disk + " && " + program + "restore "
        + file("fixture.UQIF") + " >/dev/null && rm -r " + disk + "/data/safety && dd if=/dev/zero of=" + disk
        + "/fill bs=4k 2>/dev/null; truncate -s -64k " + disk + "/fill && " + program + "restore " + file("fixture.UQIF")
        + "; echo exit \\$?; ls " + disk + "/data/safety; " + program + "balances\"");
    EXPECT_EQ(result.output, "quorvel-money: The safety copy could not be made in \"" + disk
                                 + "/data/safety\": the disk that holds it is full. Nothing was changed.\nexit 1\n" + byGroup);
}

} // namespace
