// The Backup, Restore and Reset Database commands as a user meets them on the menu bar: a backup
// written into a temporary documents folder and restored into a changed store, the answers that
// change nothing, files that are no backup, stores that fail to write, and a reset that ends the
// program and the next start that finds the store empty; the safety copy each destructive command
// makes first, and the command it stops when it cannot be made.

#include "tests/support/ScreenTesting.h"
#include "tests/interchange/StoreDump.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/TextConversion.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace qm;
using namespace qm::screentest;
using qm::testing::dumpStore;
using qm::testing::WithFlags;

namespace {

constexpr std::u16string_view restoreQuestion = u"All current data will be lost. Continue?";
constexpr std::u16string_view resetQuestion = u"All data will be lost, are you sure to reset database?";
constexpr std::u16string_view notABackup = u"The file is not a backup that can be read. Nothing was changed.";
constexpr std::u16string_view restoreFailed = u"The backup could not be restored. Your data is as it was.";

// Binary mode keeps the line ends and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string, which the comparisons then report.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text as a backup spells it: two bytes a character, low byte first.
std::string utf16Bytes(std::string_view ascii)
{
    // Holds for ASCII alone, where the high byte is zero. The string keeps its zero bytes because
    // it carries its own length, so it can be searched for and compared whole.
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The dump's lines without the one given.
std::string without(const std::string& dump, const std::string& line)
{
    // The line is given without its line end, since getline strips it. Each equal line is dropped,
    // and the lines that stay get their line end back, so the result compares directly with
    // another dump.
    std::istringstream in(dump);
    std::string out;
    for (std::string l; std::getline(in, l);)
        if (l != line)
            out += l + "\n";
    return out;
}

class DatabaseCommandsTest : public ScreenTest {
protected:
    // The documents folder is a member and so exists before this body runs. The variable has to be
    // set before start(), so that the program finds the temporary folder and not the user's own.
    DatabaseCommandsTest() { environment.set("QUORVEL_MONEY_DOCUMENTS", documents.path().string()); }

    // Three accounts, two categories besides "Default", a transaction with a payee, reference,
    // status and category, one with split lines, a transfer, and an imported transaction that
    // was never accepted.
    void seedData()
    {
        // Fills the store through seed before the program is started; the tests call start()
        // afterwards. The amounts are chosen so that a lost transfer or a counted import shows up
        // in the balances that listRows gives.
        Category food;
        food.fullName = u"Food";
        food.kind = u'E';
        food.flags = syncCreated;
        ASSERT_TRUE(seed->AddCategory(food, Recompute::Yes));
        Category salary;
        salary.fullName = u"Salary";
        salary.kind = u'I';
        salary.flags = syncCreated;
        ASSERT_TRUE(seed->AddCategory(salary, Recompute::Yes));

        Account checking;
        checking.name = u"Checking";
        checking.description = u"Main account";
        checking.typeCode = u"Bank";
        checking.flags = syncCreated;
        ASSERT_TRUE(seed->AddAccount(checking, SortAccounts::No));
        const Account wallet = addAccount(u"Wallet", u"Cash");
        const Account card = addAccount(u"Card", u"CCard");

        add(checking, 1500, dateOf(2004, 5, 28), [&](Transaction& t) {
            t.payee = u"Acme";
            t.reference = u"101";
            t.status = statusCleared;
            t.categoryKey = salary.key;
        });
        // Both split lines are queued before the transaction they belong to, and together they
        // come to its amount: -30 + -15.5 = -45.5.
        seed->pendingSplits().Append({0, 1, food.key, -30});
        seed->pendingSplits().Append({0, 2, food.key, -15.5});
        add(checking, -45.5, dateOf(2004, 6, 2), [&](Transaction& t) {
            t.payee = u"Grocer";
            t.categoryKey = food.key;
        });
        // The partner is the other half of the transfer, +100 in Wallet. Deleting Wallet therefore
        // also moves the balance of Checking, which the restore test relies on.
        add(checking, -100, dateOf(2004, 6, 3), [&](Transaction& t) {
            t.transferAccountKey = wallet.key;
            t.transferAccountId = wallet.id;
        }, CreatePartner::Yes);
        add(card, -20, dateOf(2004, 6, 4), [](Transaction& t) { t.status = statusReconciled; });
        // This flag alone makes it an import nobody accepted. Its -7 is missing from the expected
        // balances as well as from the backup.
        add(checking, -7, dateOf(2004, 6, 5), [](Transaction& t) { t.flags = syncImported; });
    }
    template <typename Fill>
    void add(const Account& account, Amount amount, CalendarDate date, Fill fill,
             CreatePartner partner = CreatePartner::No)
    {
        // The fill function sets the optional fields after transactionOf has set account, amount
        // and date, and before the store sees the record. A failed ASSERT here leaves just this
        // helper; the test that called it goes on.
        Transaction t = transactionOf(account, amount, date);
        fill(t);
        ASSERT_TRUE(seed->AddTransaction(t, partner, Recompute::Yes));
    }

    // "Backup", the name typed into the save dialog, OK.
    void backUpAs(std::u16string_view name)
    {
        // The name is typed without an extension and the program adds one: "Monthly" becomes
        // Monthly.UQIF. What follows the last OK is left to the caller, be it no message, a
        // failure or the question about replacing a file.
        ASSERT_OK(choose(u"Menu Commands", u"Backup"));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
        ASSERT_OK(driver->type(name));
        ASSERT_OK(driver->tapText(u"OK"));
    }
    // "Restore", OK to the question, the file tapped in the open dialog, OK.
    void restoreFrom(std::u16string_view fileName)
    {
        // Stops after the last OK without looking at the outcome, so the same steps serve restores
        // that succeed, that fail while writing and that are stopped by the safety copy.
        ASSERT_OK(choose(u"Menu Commands", u"Restore"));
        ASSERT_OK(driver->expectMessage(restoreQuestion));
        ASSERT_OK(driver->tapText(u"OK"));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
        ASSERT_OK(driver->tapText(fileName));
        ASSERT_OK(driver->tapText(u"OK"));
    }
    // Changes the data as the user could have since the backup: the account "Wallet" gone with
    // its transactions (when there is one), an account "Savings" new.
    void changeData()
    {
        ASSERT_OK(driver->runInProgram([] {
            // The lookup gives null in the test that starts from an empty store; there the new
            // account is the whole change.
            if (const Account* wallet = store().accounts().FindByName(u"Wallet")) {
                EXPECT_TRUE(store().DeleteAccount(wallet->id, Recompute::Yes));
            }
            Account savings;
            savings.name = u"Savings";
            savings.typeCode = u"Bank";
            EXPECT_TRUE(store().AddAccount(savings, SortAccounts::Yes));
        }));
        // The accounts were changed directly in the store and not through a screen, so Home is
        // opened again for the rows read afterwards to show them.
        ASSERT_OK(choose(u"Views", u"Home"));
    }
    const ui::MessageBoxRecord& lastMessage() const
    {
        // Static, because the function returns a reference and an empty log has no record to refer
        // to.
        static const ui::MessageBoxRecord none;
        return driver->messageLog().empty() ? none : driver->messageLog().back();
    }

    qm::testing::TemporaryFolder documents;
};

TEST_F(DatabaseCommandsTest, ABackupRestoredIntoAChangedStoreBringsBackEverythingButNeverAcceptedImports)
{
    seedData();
    start();
    // Taken without flags, because a restore marks what it brings back and would otherwise differ
    // from the original in each account and transaction.
    const std::string before = dumpStore(store(), WithFlags::No);
    const std::string imported = "transaction Checking 2004-06-05 -7.00";
    // Without this line in the dump, removing it later would remove nothing, and the comparison
    // could not show that the import was left out.
    ASSERT_NE(before.find(imported + "\n"), std::string::npos) << before;

    backUpAs(u"Monthly");
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_TRUE(driver->messageLog().empty()) << "a backup that worked says nothing";
    const std::string written = fileBytes(documents.path() / "Monthly.UQIF");
    const std::string start = utf16Bytes("!Type:Cat\r\nNSalary\r\nI\r\n^\r\n");
    EXPECT_EQ(written.substr(0, start.size()), start) << "UTF-16, no byte-order mark";
    EXPECT_NE(written.find(utf16Bytes("PGrocer\r\n")), std::string::npos);
    EXPECT_EQ(written.find(utf16Bytes("T-7.00")), std::string::npos) << "the never accepted import is left out";
    // The mask keeps the nine read, write and execute bits, so the comparison asks for exactly
    // 0600: any right for group or others fails it.
    EXPECT_EQ(std::filesystem::status(documents.path() / "Monthly.UQIF").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "a person's finances are theirs alone";
    EXPECT_EQ(dumpStore(store(), WithFlags::No), before) << "a backup changes nothing";

    changeData();
    // Checking is 1500 - 45.50 = 1454.50: the transfer went with Wallet, and the unaccepted -7 is
    // not counted. With Card at -20 and Savings at 0 the sum is 1434.50.
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Card|-20.00",
                                                    "Checking|1454.50", "Savings|0.00", "Sub total |1434.50",
                                                    "Total |1434.50"}));

    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Card"));
    ASSERT_EQ(currentAccount(), u"Card");
    // Together with the open account this gives the session three ids of records the restore is
    // about to replace. Each must be cleared afterwards, or it could point at nothing or at a
    // different record.
    ASSERT_OK(driver->runInProgram([] {
        SessionState& session = program().session();
        session.SelectCategory(store().categories().FindByFullName(u"Food")->id);
        session.currentTransactionId = transactionsOf(u"Card").at(0).id;
    }));
    const int beeps = driver->beeps();
    restoreFrom(u"Monthly.UQIF");
    EXPECT_EQ(driver->beeps(), beeps + 1) << "the question comes with a beep";
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    // The one entry is the question itself, as a restore that worked adds no message. The caption
    // and buttons checked next are therefore those of the question.
    ASSERT_EQ(driver->messageLog().size(), 1u);
    EXPECT_EQ(lastMessage().caption, u"Restore Database");
    EXPECT_EQ(lastMessage().buttons, (std::vector<std::u16string>{u"OK", u"Cancel"}));
    // Savings must be gone as well as Wallet back: a restore replaces the data and does not merge
    // the file into it.
    EXPECT_EQ(dumpStore(store(), WithFlags::No), without(before, imported));
    EXPECT_EQ(currentAccount(), u"") << "no selection of the data that is gone is kept";
    EXPECT_EQ(program().session().currentCategoryId, 0u);
    EXPECT_EQ(program().session().currentTransactionId, 0u);
    // The transfer is back on both sides, so Checking falls by 100 to 1354.50 and Wallet has 100.
    // The total stays at 1434.50, because a transfer moves money without changing the sum.
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Card|-20.00",
                                                    "Checking|1354.50", "Wallet|100.00", "Sub total |1434.50",
                                                    "Total |1434.50"}));
    // Every restored account and transaction is marked restored.
    std::istringstream lines(dumpStore(store(), WithFlags::Yes));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("account") || line.starts_with("transaction")) {
            EXPECT_TRUE(line.ends_with(" flags=4")) << line;
        }
    }
}

// A backup and a restore keep the program from answering while they run: the pointer is the
// desktop's wait cursor for that time, and the usual arrow while a question waits for the user.
TEST_F(DatabaseCommandsTest, BackupAndRestoreShowTheWaitPointerWhileTheyRunAndNotWhileTheyAsk)
{
    using ui::Pointer;
    seedData();
    start();
    EXPECT_TRUE(driver->pointerChanges().empty());
    backUpAs(u"Nightly");
    const std::vector<Pointer> once{Pointer::Wait, Pointer::Normal};
    EXPECT_EQ(driver->pointerChanges(), once);

    ASSERT_OK(choose(u"Menu Commands", u"Restore"));
    ASSERT_OK(driver->expectMessage(restoreQuestion));
    EXPECT_EQ(driver->pointerChanges(), once) << "not busy while the question waits";
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(driver->tapText(u"Nightly.UQIF"));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None);
    EXPECT_EQ(driver->pointerChanges(), (std::vector<Pointer>{Pointer::Wait, Pointer::Normal, Pointer::Wait, Pointer::Normal}));
}

TEST_F(DatabaseCommandsTest, TheBackupOfAnEmptyStoreRestoresTheDefaultCategoryAndNothingElse)
{
    start();
    backUpAs(u"Empty");
    EXPECT_EQ(fileBytes(documents.path() / "Empty.UQIF"),
              utf16Bytes("!Type:Cat\r\nNDefault\r\n\r\n^\r\n!Option:AutoSwitch\r\n!Account\r\n!Clear:AutoSwitch\r\n"
                         "!Option:AutoSwitch\r\n!Clear:AutoSwitch\r\n"));
    changeData();
    EXPECT_TRUE(store().accounts().FindByName(u"Savings"));
    restoreFrom(u"Empty.UQIF");
    // Savings was added after the backup and has to disappear, which shows that a file without
    // accounts still clears the accounts.
    EXPECT_EQ(dumpStore(store()), "category Default kind=0 flags=0\n");
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Total |0.00"}));
}

// A backup of an earlier version may hold an amount the program no longer stores: the rest is
// restored, and the restore says what it left out. A control character an earlier import let into
// a name does not keep the backup from restoring.
TEST_F(DatabaseCommandsTest, ARestoreSaysWhichTransactionsItLeftOutForTheirAmounts)
{
    std::ofstream(documents.path() / "Old.UQIF", std::ios::binary)
        << utf16Bytes("!Option:AutoSwitch\r\n!Account\r\nNChecking\r\nTBank\r\n^\r\n!Clear:AutoSwitch\r\n"
                      "!Option:AutoSwitch\r\n!Account\r\nNChecking\r\nTBank\r\n^\r\n!Type:Bank\r\n"
                      "D6/1'4\r\nT5.00\r\nP\x03odd\r\n^\r\nD6/2'4\r\nT1e12\r\n^\r\n!Clear:AutoSwitch\r\n");
    start();
    restoreFrom(u"Old.UQIF");
    ASSERT_OK(driver->expectMessage(u"1 transactions have an amount larger than 999,999,999.99. They were not restored."));
    EXPECT_EQ(driver->openModal().caption, u"Restore Database");
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_EQ(dumpStore(store()), "account Checking type=Bank flags=4\n"
                                  "category Default kind=0 flags=0\n"
                                  "transaction Checking 2004-06-01 5.00 payee=\x03odd flags=4\n");
}

TEST_F(DatabaseCommandsTest, ARestoreThatIsCancelledOrGivenNoBackupChangesNothing)
{
    seedData();
    {
        // What an export writes: 8-bit text, which read as UTF-16 is no backup.
        std::ofstream(documents.path() / "Export.UQIF", std::ios::binary) << "!Type:Bank\r\nD6/1'4\r\nT5.00\r\n^\r\n";
        std::ofstream(documents.path() / "Blank.UQIF", std::ios::binary) << utf16Bytes("\r\n\r\n");
        std::ofstream(documents.path() / "Bang.UQIF", std::ios::binary) << utf16Bytes("!");
    }
    // Read as files, a FIFO with no writer blocks and a device never ends.
    ASSERT_EQ(mkfifo((documents.path() / "Pipe.UQIF").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", documents.path() / "Zero.UQIF");
    start();
    backUpAs(u"Whole");
    const std::string whole = fileBytes(documents.path() / "Whole.UQIF");
    std::ofstream(documents.path() / "Half.UQIF", std::ios::binary) << whole.substr(0, whole.size() / 2);
    const std::string before = dumpStore(store());
    const struct {
        const char* what;
        std::u16string_view answer; // to the question
        std::u16string_view file;   // tapped in the open dialog; empty: the dialog is cancelled
        std::u16string_view message; // shown afterwards; empty: none
        bool typed = false;          // the name typed, as the dialog lists only plain files
    } cases[] = {
        {"Cancel to the question", u"Cancel", u"", u""},
        {"the open dialog cancelled", u"OK", u"", u""},
        {"an 8-bit file", u"OK", u"Export.UQIF", notABackup},
        {"a file of empty lines", u"OK", u"Blank.UQIF", notABackup},
        {"the first half of a backup", u"OK", u"Half.UQIF", notABackup},
        {"only \"!\" and a NUL", u"OK", u"Bang.UQIF", notABackup},
        // Refused by the open dialog itself, which then stays open to be cancelled.
        {"a FIFO", u"OK", u"Pipe.UQIF", u"Pipe.UQIF\rThis is not a file that can be opened.", true},
        {"a link to /dev/zero", u"OK", u"Zero.UQIF", u"Zero.UQIF\rThis is not a file that can be opened.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t shown = driver->messageLog().size();
        ASSERT_OK(choose(u"Menu Commands", u"Restore"));
        ASSERT_OK(driver->expectMessage(restoreQuestion));
        ASSERT_OK(driver->tapText(c.answer));
        if (c.answer == u"OK") {
            ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
            if (c.file.empty()) {
                ASSERT_OK(driver->tapText(u"Cancel"));
            } else {
                ASSERT_OK(c.typed ? driver->type(c.file) : driver->tapText(c.file));
                ASSERT_OK(driver->tapText(u"OK"));
            }
        }
        if (!c.message.empty()) {
            ASSERT_OK(driver->expectMessage(c.message));
            if (c.typed) {
                ASSERT_OK(driver->tapText(u"OK"));
                ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
                ASSERT_OK(driver->tapText(u"Cancel"));
            } else {
                EXPECT_EQ(driver->openModal().caption, u"Restore Database");
                ASSERT_OK(driver->tapText(u"OK"));
            }
        }
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));
        EXPECT_EQ(driver->messageLog().size(), shown + (c.message.empty() ? 1 : 2));
        EXPECT_EQ(dumpStore(store()), before);
    }
}

TEST_F(DatabaseCommandsTest, ARestoreWhoseStoreWritesFailLeavesTheOldDataAndSaysSo)
{
    seedData();
    start();
    backUpAs(u"Monthly");
    changeData();
    const std::string before = dumpStore(store());
    const std::vector<std::string> rowsBefore = listRows();
    // The writes that succeed before the store fails: none, part of the deletion, part of the
    // new databases, part of what the file holds.
    for (int writes : {0, 4, 11, 20, 30}) {
        SCOPED_TRACE(writes);
        volume->failAfter = writes;
        restoreFrom(u"Monthly.UQIF");
        ASSERT_OK(driver->expectMessage(restoreFailed));
        EXPECT_EQ(driver->openModal().caption, u"Restore Database");
        ASSERT_OK(driver->tapText(u"OK"));
        volume->failAfter.reset();
        EXPECT_EQ(dumpStore(store()), before);
        EXPECT_EQ(listRows(), rowsBefore);
    }
    // The old data is what the store holds, not only what the tables show.
    ASSERT_OK(driver->runInProgram([] { store().Refresh(Reload::Yes); }));
    EXPECT_EQ(dumpStore(store()), before);

    restoreFrom(u"Monthly.UQIF");
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_NE(dumpStore(store()), before) << "the same file restores once the store writes again";
    EXPECT_TRUE(store().accounts().FindByName(u"Wallet"));
}

TEST_F(DatabaseCommandsTest, ResetAfterOkEndsTheProgramAndTheNextStartIsEmptyAfterCancelNothingChanges)
{
    seedData();
    start();
    const std::string before = dumpStore(store());
    const int beeps = driver->beeps();
    ASSERT_OK(choose(u"Menu Commands", u"Reset Database"));
    ASSERT_OK(driver->expectMessage(resetQuestion));
    EXPECT_EQ(driver->openModal().caption, u"Reset Database");
    EXPECT_EQ(driver->openModal().buttons, (std::vector<std::u16string>{u"OK", u"Cancel"}));
    EXPECT_EQ(driver->beeps(), beeps) << "no beep before this question";
    ASSERT_OK(driver->tapText(u"Cancel"));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    // Empty as long as the program runs. An ended program gives 0, so the end is tested by
    // comparing with 0 and not by truth.
    EXPECT_FALSE(driver->exitCode());
    EXPECT_EQ(dumpStore(store()), before);

    ASSERT_OK(choose(u"Menu Commands", u"Reset Database"));
    // The program ends while the tap is being handled, so the tap itself reports a failure. That
    // text is the expected outcome here, and ASSERT_OK would reject it.
    EXPECT_EQ(driver->tapText(u"OK").failure, "the program has ended (exit code 0)");
    EXPECT_EQ(driver->exitCode(), 0);

    // Starts the program again on the same data folder. What it shows comes from the store on
    // disk, where the start has created the category Default afresh.
    start();
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Total |0.00"}));
    EXPECT_EQ(dumpStore(store()), "category Default kind=0 flags=0\n");
}

TEST_F(DatabaseCommandsTest, AResetThatCannotDeleteTheDatabasesSaysSoAndKeepsTheProgramAndTheData)
{
    seedData();
    start();
    const std::string before = dumpStore(store());
    // With 0 the first write of the deletion fails. With 5 some writes have already succeeded and
    // must be undone.
    for (int writes : {0, 5}) {
        SCOPED_TRACE(writes);
        volume->failAfter = writes;
        ASSERT_OK(choose(u"Menu Commands", u"Reset Database"));
        ASSERT_OK(driver->tapText(u"OK"));
        ASSERT_OK(driver->expectMessage(u"The database could not be reset. Your data is as it was."));
        ASSERT_OK(driver->tapText(u"OK"));
        volume->failAfter.reset();
        EXPECT_FALSE(driver->exitCode());
        // Reads the tables from the store again, so that a deletion carried out halfway would show
        // in the dump instead of being hidden by what is in memory.
        ASSERT_OK(driver->runInProgram([] { store().Refresh(Reload::Yes); }));
        EXPECT_EQ(dumpStore(store()), before);
    }
}

TEST_F(DatabaseCommandsTest, ABackupThatCannotBeWrittenSaysSoAndLeavesNoPartOfAFile)
{
    seedData();
    start();
    const std::filesystem::path old = documents.path() / "Full.UQIF";
    std::ofstream(old, std::ios::binary) << "an earlier backup";
    ASSERT_OK(choose(u"Menu Commands", u"Backup"));
    ASSERT_OK(driver->type(u"Full"));
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(driver->expectMessage(u"Full.UQIF already exists.\rDo you want to replace it?"));
    {
        // Every write past the first bytes fails, as on a full disk.
        qm::testing::FileSizeLimit fullDisk(64);
        ASSERT_OK(driver->tapText(u"Yes"));
    }
    ASSERT_OK(driver->expectMessage(
        u"The backup file could not be written: the file-size limit (ulimit -f) does not let it grow."));
    EXPECT_EQ(driver->openModal().caption, u"Backup");
    ASSERT_OK(driver->tapText(u"OK"));
    // The backup it was to replace is still whole, and nothing lies beside it.
    EXPECT_EQ(fileBytes(old), "an earlier backup");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents.path()), {}), 1);

    // Cancelling the dialog writes nothing and says nothing.
    const std::size_t shown = driver->messageLog().size();
    ASSERT_OK(choose(u"Menu Commands", u"Backup"));
    ASSERT_OK(driver->type(u"Never"));
    ASSERT_OK(driver->tapText(u"Cancel"));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_EQ(driver->messageLog().size(), shown);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents.path()), {}), 1);
}

} // namespace

namespace {

// The names of the safety copies, oldest first.
std::vector<std::string> safetyCopyNames(const std::filesystem::path& dataFolder)
{
    std::vector<std::string> names;
    for (const objectstore::SafetyCopy& copy : objectstore::listSafetyCopies(dataFolder))
        names.push_back(copy.name);
    return names;
}

} // namespace

TEST_F(DatabaseCommandsTest, RestoreAndResetCopyTheStoreFirstAndACopyThatCannotBeMadeStopsThemWithNothingChanged)
{
    seedData();
    start();
    backUpAs(u"Monthly");
    const std::string before = dumpStore(store());
    const std::filesystem::path safety = folder.path() / "safety";
    // The start both commands share. The path is turned from UTF-8 into the UTF-16 of the
    // messages, and the reason follows it.
    const std::u16string cannot = u"The safety copy could not be made in \"" + sys::fromUtf8(safety.string()) + u"\": ";

    // safety/ cannot hold a copy: a file stands in its place.
    std::ofstream(safety) << "in the way";
    restoreFrom(u"Monthly.UQIF");
    ASSERT_OK(driver->expectMessage(cannot + u"it is not a folder. Nothing was changed."));
    EXPECT_EQ(driver->openModal().caption, u"Restore Database");
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(choose(u"Menu Commands", u"Reset Database"));
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(driver->expectMessage(cannot + u"it is not a folder. Nothing was changed."));
    // Both commands give the same text, so the caption is what tells which of them was stopped.
    EXPECT_EQ(driver->openModal().caption, u"Reset Database");
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_FALSE(driver->exitCode());
    ASSERT_OK(driver->runInProgram([] { store().Refresh(Reload::Yes); }));
    EXPECT_EQ(dumpStore(store()), before);
    // The file in the way has to go, or the copies expected below could not be made either.
    std::filesystem::remove(safety);

    // With room for it, each command copies the store as it was before it changes anything.
    changeData();
    const std::string changed = dumpStore(store());
    restoreFrom(u"Monthly.UQIF");
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    // The name is made of date, time and command. Both copies fall in the same second of the
    // test's clock, so the second one gets ".2" after the time.
    EXPECT_EQ(safetyCopyNames(folder.path()), std::vector<std::string>{"2004-06-15_100000-restore.sqlite"});
    // Taken between the two commands, because the reset must copy the data the restore brought
    // back and not the data from before it.
    const std::string restored = dumpStore(store());
    ASSERT_OK(choose(u"Menu Commands", u"Reset Database"));
    EXPECT_EQ(driver->tapText(u"OK").failure, "the program has ended (exit code 0)");
    EXPECT_EQ(safetyCopyNames(folder.path()),
              (std::vector<std::string>{"2004-06-15_100000-restore.sqlite", "2004-06-15_100000.2-reset.sqlite"}));

    // Each copy holds the data its command replaced.
    for (const auto& [copy, data] : {std::pair{"2004-06-15_100000-restore.sqlite", changed},
                                     std::pair{"2004-06-15_100000.2-reset.sqlite", restored}}) {
        SCOPED_TRACE(copy);
        // Recovered while no program is running, so that the next start opens the copy as its
        // store. The first time round, the reset has already ended the program.
        ASSERT_TRUE(objectstore::recoverSafetyCopy(*volume, copy));
        start();
        EXPECT_EQ(dumpStore(store()), data);
        // Ends the program before the next copy is put in the place of the store it has open.
        driver.reset();
    }
}
