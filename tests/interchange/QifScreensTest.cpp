// The QIF import and export screens as a user meets them: a bank's file imported, looked at,
// accepted into an account once and only once, and sent out again; the questions and messages on
// the way; what happens when a file or a write fails; and the safety copy made before an
// acceptance clears a register.

#include "tests/support/QifSamples.h"
#include "tests/support/ScreenTesting.h"
#include "interchange/FileImport.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/TextConversion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace qm;
using namespace qm::screentest;

namespace {

// These texts must follow the program's own wording letter for letter, grammar included: answer()
// looks for the message before it taps a button, so a tidied sentence here makes the tests fail.
constexpr std::u16string_view clearFirstQuestion = u"Would you like to clear account register first?";
constexpr std::u16string_view allAccepted = u"All imported transactions has been accepted.";
constexpr std::u16string_view leaveQuestion =
    u"There are transactions to be imported. Do you want to leave this screen?";
// Comes second, after Yes to clearFirstQuestion, and needs a register that holds a transaction
// made on the handheld; with an empty register the program goes straight on to its result.
constexpr std::u16string_view keepQuestion =
    u"There are transactions modified on handheld and they have not been exported yet. Do you want to keep them?";

// The three records of a desktop program's bank file, as the writer writes them back.
const std::vector<std::string> threeRecordsExported{
    "!Type:Bank", "D1/1'10",      "T-10.00", "U-10.00", "PDescription", "LDebit", "^",
    "D6/1'10",    "T-20.00",      "U-20.00", "PDescription", "LDebit",  "^",      "D12/29'10",
    "T30.00",     "U30.00",       "PDescription", "LCredit", "^"};

// A file that is missing or cannot be opened gives an empty string, not an error, so a comparison
// with expected text still fails. Binary mode keeps the CR LF pairs that crlfLines looks for.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a file whose lines end in CR LF; a line without its CR LF is kept with a mark.
std::vector<std::string> crlfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A file that ends in CR LF gives no empty last line: for "a\r\n" the first end is at 1, start
    // becomes 3, which is the size, and the loop stops with one line. A lone LF does not split; it
    // stays inside its line and shows up in the comparison.
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class QifScreensTest : public ScreenTest {
protected:
    // The variable is set in the constructor so that it is in place before a test calls start().
    // The member documents is already built when this body runs, although it is declared last.
    QifScreensTest() { environment.set("QUORVEL_MONEY_DOCUMENTS", documents.path().string()); }

    // Tests that need the shared samples ask this first and skip themselves when the folder is
    // absent; the others write their own files with provideText.
    static bool samplesPresent() { return std::filesystem::is_directory(qm::testing::qifSamplesFolder()); }

    // Puts a sample file of the shared folder into the documents folder under name.
    void provide(const std::string& sample, const std::string& name)
    {
        // copy_file throws when the sample is missing or when name is already taken in the
        // documents folder, so a test gives each name once.
        std::filesystem::copy_file(qm::testing::qifSamplesFolder() / sample, documents.path() / name);
    }
    void provideText(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the program can read it. Binary mode writes the CR LF of the text unchanged.
        std::ofstream(documents.path() / name, std::ios::binary) << text;
    }
    // A bank's file of three records without an account block: two debits and a credit in 2010.
    void provideBankFile(const std::string& name)
    {
        // The amounts cancel out: -10 - 20 + 30 = 0, so importing all three leaves an account's
        // total where it was. With no account named, the records go to whichever account is chosen
        // when they are accepted.
        provideText(name, "!Type:Bank\r\nD01/01/10\r\nT-10.00\r\nPCorner Shop\r\nLGroceries\r\n^\r\n"
                          "D06/01/10\r\nT-20.00\r\nPFuel Station\r\nLFuel\r\n^\r\n"
                          "D12/29/10\r\nT30.00\r\nPEmployer\r\nLSalary\r\n^\r\n");
    }

    void openImport() { ASSERT_OK(choose(u"Menu Commands", u"Import QIF")); }
    void openExport() { ASSERT_OK(choose(u"Menu Commands", u"Export QIF")); }
    // The strip's import button, the file tapped in the open dialog, OK.
    void importFile(std::u16string_view name)
    {
        ASSERT_OK(tapButton(0));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
        ASSERT_OK(driver->tapText(name));
        ASSERT_OK(driver->tapText(u"OK"));
    }
    // The account in the title tapped, another picked in the drop-down.
    void chooseAccount(std::u16string_view shown, std::u16string_view picked)
    {
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(shown));
        ASSERT_OK(driver->tapText(picked));
    }
    Outcome answer(std::u16string_view message, std::u16string_view button)
    {
        if (Outcome shown = driver->expectMessage(message); !shown.ok())
            return shown;
        return driver->tapText(button);
    }
    // Opens the import screen on Checking and imports the file.
    void importIntoChecking(std::u16string_view name)
    {
        openImport();
        chooseAccount(u"<All Accounts>", u"Checking");
        importFile(name);
    }
    // Imports bank.qif into Checking and accepts it, clearing the register first.
    void importClearingFirst()
    {
        importIntoChecking(u"bank.qif");
        ASSERT_OK(tapButton(2));
        ASSERT_OK(answer(clearFirstQuestion, u"Yes"));
        ASSERT_OK(answer(keepQuestion, u"No"));
    }
    // The strip's accept button with No to clearing first.
    void acceptWithoutClearing()
    {
        ASSERT_OK(tapButton(2));
        ASSERT_OK(answer(clearFirstQuestion, u"No"));
    }
    std::size_t importCount()
    {
        std::size_t count = 0;
        EXPECT_OK(driver->runInProgram([&] { count = store().importTable().Count(); }));
        return count;
    }
    std::size_t registerCount(std::u16string_view name)
    {
        std::size_t count = 0;
        EXPECT_OK(driver->runInProgram([&] { count = transactionsOf(name).size(); }));
        return count;
    }
    std::vector<std::string> rows() const { return listRows(); }

    qm::testing::TemporaryFolder documents;
};

TEST_F(QifScreensTest, ABankFileIsImportedAcceptedIntoCheckingAndExportedAsTheWriterWritesIt)
{
    if (!samplesPresent())
        GTEST_SKIP() << "no sample folder at " << qm::testing::qifSamplesFolder();
    addAccount(u"Checking", u"Bank");
    addAccount(u"Savings", u"Bank");
    provide("jemmyw__Qif/3_records_mmddyy.qif", "bank.qif");
    start();

    openImport();
    EXPECT_OK(driver->expectText(u"<All Accounts>"));
    EXPECT_OK(driver->expectText(u"Actions"));
    importFile(u"bank.qif");
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None) << "a good file is read without a word";
    const std::vector<std::string> shown = rows();
    // Fatal, because the fixed indexes below, up to 6, would otherwise read past the end of a
    // shorter list.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], "Date/Ref|Payee/Category|S/X|Amt/Balance");
    // The first row of a pair carries the amount, the second the running balance: -10.00, then
    // -30.00, then -30 + 30 = 0.00 in the last row.
    EXPECT_EQ(shown[1], "01/01/10|Description|-10.00");
    EXPECT_EQ(shown[2], "Debit|-10.00");
    EXPECT_EQ(shown[6], "Credit|0.00");

    // With all accounts, transactions without an account have nowhere to go.
    ASSERT_OK(tapButton(2));
    ASSERT_OK(answer(u"Please select an account to import into.", u"OK"));
    // The refusal has taken nothing away, so the same three can be accepted below without reading
    // the file again.
    EXPECT_EQ(importCount(), 3u);

    chooseAccount(u"<All Accounts>", u"Checking");
    EXPECT_OK(driver->expectText(u"Checking"));
    acceptWithoutClearing();
    ASSERT_OK(answer(allAccepted, u"OK"));
    EXPECT_OK(driver->expectText(u"Total ")) << "back on the account summary";
    EXPECT_EQ(importCount(), 0u);
    ASSERT_EQ(registerCount(u"Checking"), 3u);
    ASSERT_OK(driver->runInProgram([&] {
        for (const Transaction& t : transactionsOf(u"Checking"))
            EXPECT_EQ(t.flags, syncAccepted);
        // -10 - 20 + 30 = 0: the total was brought up to date by the acceptance and matches the
        // last balance on the import screen.
        EXPECT_DOUBLE_EQ(account(u"Checking").totalAll, 0);
    }));

    // Accepted transactions are not "Modified Only"; with "Export All" Checking's file is written.
    openExport();
    chooseAccount(u"<All Accounts>", u"Checking");
    ASSERT_OK(tapButton(0));
    ASSERT_OK(answer(u"There is nothing to export. To export all, please select Expport All under Actions.", u"OK"));
    ASSERT_OK(chooseAction(u"Export All"));
    EXPECT_OK(driver->expectText(u"<All Accounts>")) << "a change of selection shows all accounts";
    // Has to be chosen again, since the change to "Export All" has just reset the title.
    chooseAccount(u"<All Accounts>", u"Checking");
    EXPECT_EQ(rows().size(), 4u);
    ASSERT_OK(tapButton(0));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
    // Typed without an extension; the file is then expected as Back.QIF.
    ASSERT_OK(driver->type(u"Back"));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None) << "a written export says nothing";
    // Shows the writer's own form: dates such as 01/01/10 come back as 1/1'10, and each amount is
    // written twice, as T and as U.
    EXPECT_EQ(crlfLines(fileBytes(documents.path() / "Back.QIF")), threeRecordsExported);
    // The mask drops bits outside owner, group and others, so the comparison is with mode 0600
    // exactly: bank data that other users of the machine cannot read.
    EXPECT_EQ(std::filesystem::status(documents.path() / "Back.QIF").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The read, the acceptance and the export keep the program from answering while they run: the
// pointer is the desktop's wait cursor for that time, and the usual arrow again for every
// question and message, which wait for the user.
TEST_F(QifScreensTest, TheReadTheAcceptanceAndTheExportShowTheWaitPointerWhileTheyRun)
{
    using ui::Pointer;
    const auto times = [](std::size_t n) {
        std::vector<Pointer> pointers;
        for (std::size_t i = 0; i < n; ++i)
            pointers.insert(pointers.end(), {Pointer::Wait, Pointer::Normal});
        return pointers;
    };
    addAccount(u"Checking", u"Bank");
    provideBankFile("bank.qif");
    start();
    openImport();
    EXPECT_EQ(driver->pointerChanges(), times(0));
    importFile(u"bank.qif");
    EXPECT_EQ(driver->pointerChanges(), times(1));

    chooseAccount(u"<All Accounts>", u"Checking");
    ASSERT_OK(tapButton(2));
    ASSERT_OK(driver->expectMessage(clearFirstQuestion));
    EXPECT_EQ(driver->pointerChanges(), times(1)) << "not busy while the question waits";
    // Clearing first: the safety copy and the acceptance run under the one wait pointer.
    ASSERT_OK(driver->tapText(u"Yes"));
    ASSERT_OK(answer(allAccepted, u"OK"));
    EXPECT_EQ(driver->pointerChanges(), times(2));

    openExport();
    ASSERT_OK(chooseAction(u"Export All"));
    ASSERT_OK(tapButton(0));
    ASSERT_OK(driver->type(u"Out"));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None);
    EXPECT_TRUE(std::filesystem::exists(documents.path() / "Out.QIF"));
    EXPECT_EQ(driver->pointerChanges(), times(3));
}

TEST_F(QifScreensTest, ABankFileOutsideTheDocumentsFolderIsReadByItsTypedPath)
{
    addAccount(u"Checking", u"Bank");
    qm::testing::TemporaryFolder home;
    environment.set("HOME", home.path().string());
    std::filesystem::create_directories(home.path() / "Downloads");
    std::ofstream(home.path() / "Downloads" / "bank.qif", std::ios::binary)
        << "!Type:Bank\r\nD01/01/10\r\nT-10.00\r\nPCorner Shop\r\n^\r\n";
    start();
    for (const std::u16string& typed : {std::u16string(u"~/Downloads/bank.qif"), sys::fromUtf8((home.path() / "Downloads/bank.qif").string())}) {
        SCOPED_TRACE(sys::toUtf8(typed));
        openImport();
        ASSERT_OK(tapButton(0));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
        ASSERT_OK(driver->type(typed));
        ASSERT_OK(driver->tapText(u"OK"));
        EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None) << "read without a word";
        EXPECT_EQ(rows(), (std::vector<std::string>{"Date/Ref|Payee/Category|S/X|Amt/Balance", "01/01/10|Corner Shop|-10.00", "-10.00"}));
        ASSERT_OK(chooseAction(u"Clear Import"));
        ASSERT_OK(choose(u"Views", u"Home"));
    }
}

TEST_F(QifScreensTest, TheSameFileImportedTwiceIsMarkedDuplicateAndNothingIsDoubled)
{
    if (!samplesPresent())
        GTEST_SKIP() << "no sample folder at " << qm::testing::qifSamplesFolder();
    addAccount(u"Checking", u"Bank");
    provide("Gnucash__gnucash/cbb-export.qif", "cbb.qif");
    start();

    importIntoChecking(u"cbb.qif");
    EXPECT_TRUE(items(u"=").empty()) << "nothing is held yet";
    const std::size_t inFile = importCount();
    ASSERT_GT(inFile, 8u);
    acceptWithoutClearing();
    ASSERT_OK(answer(allAccepted, u"OK"));
    ASSERT_EQ(registerCount(u"Checking"), inFile);

    importIntoChecking(u"cbb.qif");
    EXPECT_EQ(items(u"=").size(), 8u) << "every transaction on show is marked";
    // The Payee view marks them before the payee, the details say so.
    ASSERT_OK(chooseAction(u"Payee"));
    const std::vector<std::string> payees = rows();
    ASSERT_EQ(payees.size(), inFile + 1);
    for (std::size_t row = 1; row < payees.size(); ++row)
        EXPECT_NE(payees[row].find("|= "), std::string::npos) << payees[row];
    ASSERT_OK(pause());
    ASSERT_OK(driver->tap(item(u"-6.19").rect.topLeft() + gfx::Point{2, 2}));
    ASSERT_OK(tapButton(5));
    EXPECT_OK(driver->expectText(u"Duplicate"));
    ASSERT_OK(driver->tap({230, 300}));

    // Accepting asks about them; No leaves them where they are.
    ASSERT_OK(tapButton(2));
    ASSERT_OK(answer(clearFirstQuestion, u"No"));
    const std::u16string question = u"9 transactions look like ones you already have. Accept them too?";
    ASSERT_EQ(inFile, 9u);
    ASSERT_OK(answer(question, u"No"));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None);
    EXPECT_EQ(registerCount(u"Checking"), inFile);
    EXPECT_EQ(importCount(), inFile);
    EXPECT_OK(driver->expectText(u"Actions")) << "still on the import screen";
}

TEST_F(QifScreensTest, AnExportThatCannotBeWrittenKeepsTheOldFileAndSaysSo)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    // Not accepted from a file, so it counts as modified and there is something to export without
    // "Export All".
    addTransaction(checking, -12, dateOf(2004, 6, 1));
    provideText("old.QIF", "the file of the last export");
    start();

    openExport();
    ASSERT_OK(tapButton(0));
    ASSERT_OK(driver->tapText(u"old.QIF"));
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(driver->expectMessage(u"old.QIF already exists.\rDo you want to replace it?"));
    // Taken away only once the question is up, so the dialog could still list the folder and the
    // write is the one step that fails. Read and execute stay, which keeps old.QIF visible and
    // readable.
    std::filesystem::permissions(documents.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        // The folder refuses new files; as root, which it does not refuse, the disk is full.
        std::optional<qm::testing::FileSizeLimit> fullDisk;
        // Permission bits do not stop root, so without this the export would succeed in a
        // container that runs tests as root. The optional lives in this block so that the limit is
        // lifted before the results are checked.
        if (geteuid() == 0)
            fullDisk.emplace(8);
        ASSERT_OK(driver->tapText(u"Yes"));
    }
    // Given back before the checks, and needed in any case for the contents of the folder to be
    // deleted afterwards.
    std::filesystem::permissions(documents.path(), std::filesystem::perms::owner_all);
    ASSERT_OK(answer(u"The file could not be exported.", u"OK"));
    EXPECT_EQ(fileBytes(documents.path() / "old.QIF"), "the file of the last export");
    // One entry means that old.QIF is alone: no half-written file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents.path()), {}), 1);
}

TEST_F(QifScreensTest, RefreshingEitherScreenKeepsTheQifCommandsGreyUntilItIsLeft)
{
    addAccount(u"Checking", u"Bank");
    start();
    // Either screen must grey both commands, not just its own, so that neither can be opened on
    // top of the other.
    for (const char16_t* command : {u"Import QIF", u"Export QIF"}) {
        SCOPED_TRACE(sys::toUtf8(command));
        ASSERT_OK(choose(u"Menu Commands", command));
        chooseAccount(u"<All Accounts>", u"Checking"); // the screen is refreshed
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(u"Menu Commands"));
        EXPECT_OK(driver->expectDisabled(u"Import QIF"));
        EXPECT_OK(driver->expectDisabled(u"Export QIF"));
        // Closes the menu again, so that the next tap reaches the button strip.
        ASSERT_OK(driver->key(ui::Key::Escape));
        // Nothing was imported, so leaving asks no question and the menu can be opened at once.
        ASSERT_OK(tapButton(6));
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(u"Menu Commands"));
        EXPECT_OK(driver->expectEnabled(u"Import QIF"));
        EXPECT_OK(driver->expectEnabled(u"Export QIF"));
        ASSERT_OK(driver->key(ui::Key::Escape));
    }
}

// What no person meant to import is refused whole, and what a read holds back it says.
TEST_F(QifScreensTest, AReadSaysWhatItRefusedAndHeldBack)
{
    const std::u16string refused = u"The file could not be imported. Nothing was changed.";
    struct Case {
        const char* what;
        std::string contents;
        std::u16string message;
        std::size_t held; // in the holding area after the read
    };
    const std::vector<Case> cases{
        {"empty", "", refused, 0},
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8), refused, 0},
        {"a program", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\r\nD1/1'10\r\nT1\r\n^\r\n", 28), refused, 0},
        {"prose", "we should not load this file\r\nLots of words\r\nSome more\r\nTo be sure\r\n^\r\n", refused, 0},
        {"investment trades", "!Type:Invst\r\nD1/1'10\r\nNBuy\r\nYAcme\r\nT100\r\n^\r\n",
         u"No transactions were imported. 1 investment records were skipped.", 0},
        {"a huge amount and a date no order reads",
         "!Type:Bank\r\nD1/1'10\r\nT1e308\r\nLHuge\r\n^\r\nD13/45/2026\r\nT5\r\n^\r\nD1/2'10\r\nT3\r\n^\r\n",
         u"1 transactions have an amount larger than 999,999,999.99. They were not imported. 1 transactions have no "
         u"date that could be read. They were left here for you to check.",
         2},
    };
    for (const Case& c : cases)
        provideText(std::string(c.what) + ".qif", c.contents);
    provideBankFile("good.qif");
    start();
    openImport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        importFile(sys::fromUtf8(std::string(c.what) + ".qif"));
        ASSERT_OK(answer(c.message, u"OK"));
        EXPECT_EQ(importCount(), c.held);
    }
    ASSERT_OK(driver->runInProgram([&] {
        EXPECT_EQ(store().categories().KindCount(u'A'), 1u) << "only Default: no category from a refused record";
        EXPECT_EQ(store().accounts().Count(WithAll::No), 0u);
    }));
    // A read whose writes fail lands nothing and says so.
    volume->failAfter = 0;
    importFile(u"good.qif");
    ASSERT_OK(answer(refused, u"OK"));
    volume->failAfter.reset();
    EXPECT_EQ(importCount(), 2u);
}

// A category list (the starter categories) holds no transaction, yet it is QIF: its categories
// are added, and the read says how many.
TEST_F(QifScreensTest, ACategoryListAddsItsCategoriesAndSaysHowMany)
{
    const struct {
        const char* what;
        std::string contents;
        std::u16string message;
    } cases[] = {
        {"one category", "!Type:Cat\r\nNGifts\r\nE\r\n^\r\n", u"1 category was added. No transactions were imported."},
        {"two categories", "!Type:Cat\r\nNRent\r\nE\r\n^\r\n!Type:Cat\r\nNTips\r\nI\r\n^\r\n",
         u"2 categories were added. No transactions were imported."},
        {"known categories", "!Type:Cat\r\nNGifts\r\nE\r\n^\r\n", u"No transactions were imported."},
    };
    for (const auto& c : cases)
        provideText(std::string(c.what) + ".qif", c.contents);
    start();
    openImport();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        importFile(sys::fromUtf8(std::string(c.what) + ".qif"));
        ASSERT_OK(answer(c.message, u"OK"));
        EXPECT_EQ(importCount(), 0u);
    }
    ASSERT_OK(driver->runInProgram([&] {
        for (const char16_t* name : {u"Gifts", u"Rent", u"Tips"})
            EXPECT_NE(store().categories().FindByFullName(name), nullptr) << sys::toUtf8(name);
    }));
}

// A transaction whose date does not read would count in the balance of an account whose register
// never shows it: acceptance leaves it in the holding area and says so.
TEST_F(QifScreensTest, ATransactionWithoutADateStaysInTheHoldingArea)
{
    addAccount(u"Checking", u"Bank");
    provideText("bank.qif", "!Type:Bank\r\nD99/99/99\r\nT28.00\r\n^\r\nD1/1/1900\r\nT1\r\n^\r\n"
                            "D1/1'10\r\nT-10.00\r\n^\r\n");
    start();
    importIntoChecking(u"bank.qif");
    ASSERT_OK(answer(u"2 transactions have no date that could be read. They were left here for you to check.", u"OK"));
    acceptWithoutClearing();
    ASSERT_OK(answer(u"2 transactions have no date that could be read. They were left here for you to check.", u"OK"));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None) << "not all were accepted";
    EXPECT_EQ(importCount(), 2u);
    EXPECT_EQ(registerCount(u"Checking"), 1u);
    ASSERT_OK(driver->runInProgram([&] { EXPECT_DOUBLE_EQ(account(u"Checking").totalAll, -10); }));
    // They are on show, without a date, to be looked at and deleted.
    const std::vector<std::string> shown = rows();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[1], "28.00") << "no date, no payee";
    EXPECT_EQ(shown[3], "1.00");
}

// The read dates the records again once the file's order is known; acceptance and the store
// must keep those dates, not the device's first reading.
TEST_F(QifScreensTest, ADayFirstFileOnAMonthFirstDeviceKeepsItsDatesThroughAcceptanceAndAReopen)
{
    addAccount(u"Checking", u"Bank");
    provideText("day-first.qif", "!Type:Bank\r\nD13/01/2010\r\nT-1\r\n^\r\nD05/02/2010\r\nT-2\r\n^\r\n");
    start();
    importIntoChecking(u"day-first.qif");
    // What waits in the holding area is read from the store at the next start.
    driver.reset();
    start();
    openImport();
    chooseAccount(u"<All Accounts>", u"Checking");
    acceptWithoutClearing();
    ASSERT_OK(answer(allAccepted, u"OK"));
    const auto expectDates = [&] {
        ASSERT_OK(driver->runInProgram([&] {
            std::vector<CalendarDate> dates;
            for (const Transaction& t : transactionsOf(u"Checking"))
                dates.push_back(t.date);
            std::sort(dates.begin(), dates.end());
            EXPECT_EQ(dates, (std::vector<CalendarDate>{dateOf(2010, 1, 13), dateOf(2010, 2, 5)}));
        }));
    };
    expectDates();
    driver.reset();
    start();
    expectDates();
}

// Each question of an acceptance, answered either way: the clearing keeps what was made on the
// handheld only when asked to, and look-alikes join the register only when asked to.
class AcceptanceAnswerTest : public QifScreensTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::u16string reply() const { return sys::widen(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(EitherWay, AcceptanceAnswerTest, ::testing::Values("No", "Yes"),
                         [](const auto& info) { return info.param; });

TEST_P(AcceptanceAnswerTest, ClearingFirstKeepsWhatWasMadeOnTheHandheldOnlyWhenAsked)
{
    const bool keep = GetParam() == "Yes";
    const Account checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, -99, dateOf(2010, 3, 1)); // made on the handheld, within the file's dates
    addTransaction(checking, -1, dateOf(2009, 12, 31)); // before them
    provideBankFile("bank.qif");
    start();
    openImport();
    chooseAccount(u"<All Accounts>", u"Checking");
    importFile(u"bank.qif");
    ASSERT_OK(tapButton(2));
    ASSERT_OK(answer(clearFirstQuestion, u"Yes"));
    ASSERT_OK(answer(keepQuestion, reply()));
    ASSERT_OK(answer(allAccepted, u"OK"));
    ASSERT_OK(driver->runInProgram([&] {
        const std::vector<Transaction> kept = transactionsOf(u"Checking");
        ASSERT_EQ(kept.size(), keep ? 5u : 4u);
        EXPECT_DOUBLE_EQ(kept.front().amount, -1);
        EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const Transaction& t) { return t.amount == -99; }),
                  keep ? 1 : 0);
        EXPECT_DOUBLE_EQ(account(u"Checking").totalAll, keep ? -100 : -1);
    }));
}

TEST_P(AcceptanceAnswerTest, LookAlikesJoinTheRegisterOnlyWhenAsked)
{
    const bool accept = GetParam() == "Yes";
    const Account checking = addAccount(u"Checking", u"Bank");
    Transaction held = transactionOf(checking, -10, dateOf(2010, 1, 1));
    held.payee = u"Corner Shop";
    addTransaction(checking, held);
    provideText("one.qif", "!Type:Bank\r\nD01/01/10\r\nT-10.00\r\nPCorner Shop\r\n^\r\n");
    start();
    openImport();
    chooseAccount(u"<All Accounts>", u"Checking");
    importFile(u"one.qif");
    EXPECT_EQ(items(u"=").size(), 1u);
    acceptWithoutClearing();
    ASSERT_OK(answer(u"1 transactions look like ones you already have. Accept them too?", reply()));
    if (accept) {
        ASSERT_OK(answer(allAccepted, u"OK"));
    }
    EXPECT_EQ(registerCount(u"Checking"), accept ? 2u : 1u);
    EXPECT_EQ(importCount(), accept ? 0u : 1u);
    ASSERT_OK(driver->runInProgram([&] { EXPECT_DOUBLE_EQ(account(u"Checking").totalAll, accept ? -20 : -10); }));
}

TEST_F(QifScreensTest, AFileReadTwiceBeforeAcceptingIsMarkedTheSecondTime)
{
    addAccount(u"Checking", u"Bank");
    provideBankFile("bank.qif");
    start();
    openImport();
    chooseAccount(u"<All Accounts>", u"Checking");
    importFile(u"bank.qif");
    EXPECT_TRUE(items(u"=").empty());
    importFile(u"bank.qif");
    EXPECT_EQ(importCount(), 6u);
    EXPECT_EQ(items(u"=").size(), 3u) << "the second read's three, and only those";
}

TEST_F(QifScreensTest, AModifiedOnlyExportWritesWhatWasMadeHereBesideAcceptedTransactions)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    Transaction accepted = transactionOf(checking, -10, dateOf(2004, 6, 1));
    accepted.flags = syncAccepted;
    accepted.payee = u"Accepted";
    addTransaction(checking, accepted);
    Transaction made = transactionOf(checking, -25, dateOf(2004, 6, 2));
    made.payee = u"Made Here";
    addTransaction(checking, made);
    start();

    openExport();
    chooseAccount(u"<All Accounts>", u"Checking");
    ASSERT_OK(tapButton(0));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
    ASSERT_OK(driver->type(u"Changes"));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None) << "the read-back check passes";
    const std::vector<std::string> lines = crlfLines(fileBytes(documents.path() / "Changes.QIF"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PMade Here"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "PAccepted"), lines.end());
}

TEST_F(QifScreensTest, ClearingFirstForAnAccountTheFileHasNothingForAcceptsNothing)
{
    addAccount(u"Checking", u"Bank");
    addAccount(u"Savings", u"Bank");
    // The account block names Savings, so the transaction belongs there and is not free to go into
    // the account chosen on the screen.
    provideText("savings.qif", "!Account\r\nNSavings\r\nTBank\r\n^\r\n!Type:Bank\r\nD1/2'10\r\nT5.00\r\n^\r\n");
    start();
    openImport();
    importFile(u"savings.qif");
    chooseAccount(u"<All Accounts>", u"Checking");
    EXPECT_EQ(rows().size(), 1u) << "only the header: the transaction is Savings'";
    ASSERT_OK(tapButton(2));
    ASSERT_OK(answer(clearFirstQuestion, u"Yes"));
    ASSERT_OK(answer(u"There are nothing to import to selected account.", u"OK"));
    // The transaction waits for Savings: refusing it for Checking neither deletes it nor puts it
    // where the file says.
    EXPECT_EQ(importCount(), 1u);
    EXPECT_EQ(registerCount(u"Savings"), 0u);
}

TEST_F(QifScreensTest, ATransferIntoTheTargetItselfStaysWithAMessage)
{
    addAccount(u"Checking", u"Bank");
    provideText("opening.qif", "!Type:Bank\r\nD1/1'10\r\nT100.00\r\nPOpening Balance\r\nL[Checking]\r\n^\r\n"
                               "D1/2'10\r\nT-5.00\r\nPKiosk\r\n^\r\n");
    start();
    importIntoChecking(u"opening.qif");
    acceptWithoutClearing();
    ASSERT_OK(answer(u"1 transactions name the account they would be imported into as their transfer account. "
                     u"They were left here for you to check.",
                     u"OK"));
    EXPECT_EQ(importCount(), 1u);
    EXPECT_EQ(registerCount(u"Checking"), 1u);
    EXPECT_OK(driver->expectText(u"Opening Balance"));
}

TEST_F(QifScreensTest, DeletingLeavingAutoImportAndClearImport)
{
    addAccount(u"Checking", u"Bank");
    provideBankFile("bank.qif");
    provideText("phone.qif", "!Type:Bank\r\nD02/03/10\r\nT-45.00\r\nPPhone Company\r\nLTelephone\r\n^\r\n");
    start();
    openImport();
    importFile(u"bank.qif");

    // One deleted, after the question.
    ASSERT_OK(pause());
    // Selects the first transaction, which the delete button then acts on.
    ASSERT_OK(driver->tapText(u"01/01/10"));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(answer(u"Are you sure to delete this transaction?", u"Yes"));
    EXPECT_EQ(importCount(), 2u);
    EXPECT_OK(driver->expectNoText(u"01/01/10"));

    // Leaving with transactions on show asks; No stays.
    ASSERT_OK(tapButton(6));
    ASSERT_OK(answer(leaveQuestion, u"No"));
    EXPECT_OK(driver->expectText(u"Actions"));

    // Auto Import accepts into the account chosen and stays, without the message.
    chooseAccount(u"<All Accounts>", u"Checking");
    // Runs the same acceptance as the strip's button, including the question about clearing; what
    // it leaves out is the closing message and the return to the summary.
    ASSERT_OK(chooseAction(u"Auto Import"));
    ASSERT_OK(answer(clearFirstQuestion, u"No"));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None);
    EXPECT_EQ(registerCount(u"Checking"), 2u);
    EXPECT_OK(driver->expectText(u"Actions"));

    // Clear Import removes everything without a question; the categories stay.
    importFile(u"phone.qif");
    // Above zero also shows that Auto Import was a single acceptance and not a mode: the next file
    // waits on the screen again. Without this check, the zero below would prove nothing.
    ASSERT_GT(importCount(), 0u);
    ASSERT_OK(chooseAction(u"Clear Import"));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None);
    EXPECT_EQ(importCount(), 0u);
    // Telephone came in with phone.qif. Reading a file adds its categories to the store straight
    // away, and clearing the import takes back the transactions alone.
    ASSERT_OK(driver->runInProgram([] { EXPECT_NE(store().categories().FindByFullName(u"Telephone"), nullptr); }));

    // With nothing on show, leaving asks nothing.
    ASSERT_OK(tapButton(6));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None);
    EXPECT_OK(driver->expectText(u"Total "));
}

TEST_F(QifScreensTest, AnAcceptanceWhoseWritesFailChangesNothingAndSaysSo)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, -99, dateOf(2010, 3, 1));
    provideBankFile("bank.qif");
    start();
    importIntoChecking(u"bank.qif");
    ASSERT_OK(tapButton(2));
    ASSERT_OK(answer(clearFirstQuestion, u"Yes"));
    ASSERT_OK(driver->expectMessage(keepQuestion));
    volume->failAfter = 2;
    ASSERT_OK(driver->tapText(u"No"));
    ASSERT_OK(answer(u"The imported transactions could not be accepted. Nothing was changed.", u"OK"));
    volume->failAfter.reset();
    EXPECT_EQ(importCount(), 3u);
    ASSERT_OK(driver->runInProgram([&] {
        ASSERT_EQ(transactionsOf(u"Checking").size(), 1u);
        EXPECT_DOUBLE_EQ(account(u"Checking").totalAll, -99);
    }));
    EXPECT_EQ(rows().size(), 7u) << "the list shows them still";
}

// Adds a look into the store's own folder, where the safety copies are kept; this is a different
// folder from documents.
class ImportSafetyCopyTest : public QifScreensTest {
protected:
    std::vector<std::string> safetyCopies() const
    {
        std::vector<std::string> names;
        for (const objectstore::SafetyCopy& copy : objectstore::listSafetyCopies(folder.path()))
            names.push_back(copy.name);
        return names;
    }
};

TEST_F(ImportSafetyCopyTest, AnAcceptanceThatClearsTheRegisterCopiesTheStoreFirstAndStopsWhenItCannot)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, -99, dateOf(2010, 3, 1)); // made on the handheld, within the file's dates
    provideText("bank.qif", "!Type:Bank\r\nD1/1'10\r\nT-10.00\r\n^\r\nD6/1'10\r\nT-20.00\r\n^\r\n");
    const std::filesystem::path safety = folder.path() / "safety";
    // A plain file under the name the safety folder needs: the folder cannot be created, so the
    // copy fails before anything is cleared.
    std::ofstream(safety) << "in the way";
    start();
    importClearingFirst();
    ASSERT_OK(answer(u"The safety copy could not be made in \"" + sys::fromUtf8(safety.string())
                         + u"\": it is not a folder. Nothing was changed.",
                     u"OK"));
    EXPECT_EQ(importCount(), 2u);
    EXPECT_EQ(registerCount(u"Checking"), 1u);

    std::filesystem::remove(safety);
    // The second attempt starts from the same screen: account and import are still there after the
    // refusal, so neither is chosen or read again.
    ASSERT_OK(tapButton(2));
    ASSERT_OK(answer(clearFirstQuestion, u"Yes"));
    ASSERT_OK(answer(keepQuestion, u"No"));
    ASSERT_OK(answer(allAccepted, u"OK"));
    EXPECT_EQ(registerCount(u"Checking"), 2u) << "the -99 was cleared";
    // The name holds a date, a time and the reason for the copy. Comparing the whole list also
    // shows that the refused attempt left no copy behind.
    EXPECT_EQ(safetyCopies(), std::vector<std::string>{"2004-06-15_100000-import.sqlite"});

    // The copy holds the register as it was before the clearing, with the import still held.
    driver.reset();
    ASSERT_TRUE(objectstore::recoverSafetyCopy(*volume, "2004-06-15_100000-import.sqlite"));
    start();
    // The one transaction is the -99, made good by the copy in place of the two that had been
    // accepted.
    EXPECT_EQ(registerCount(u"Checking"), 1u);
    openImport();
    EXPECT_EQ(importCount(), 2u);

    // Without clearing, nothing is deleted and no copy is made.
    chooseAccount(u"<All Accounts>", u"Checking");
    acceptWithoutClearing();
    ASSERT_OK(answer(allAccepted, u"OK"));
    // The -99 and the two imported: 1 + 2 = 3, as nothing was cleared this time.
    EXPECT_EQ(registerCount(u"Checking"), 3u);
    EXPECT_EQ(safetyCopies().size(), 2u) << "the import copy and the recover's own";
}

// The holding area is read once, at the start, and kept up to date by everything that changes
// it: after each such change the screen shows, in each of its views, for one account and for
// all, exactly what it shows once the held transactions are read from the store again. Before
// the start a file was read into the store as the command line reads it (the Savings one); on
// the screen the bank's file follows (whose Corner Shop looks like the register's).
class HeldTransactionsTest : public QifScreensTest {
protected:
    void SetUp() override
    {
        const Account checking = addAccount(u"Checking", u"Bank");
        addAccount(u"Savings", u"Bank");
        Transaction known = transactionOf(checking, -10, dateOf(2010, 1, 1));
        known.payee = u"Corner Shop";
        addTransaction(checking, known);
        provideBankFile("bank.qif");
        provideText("savings.qif", "!Account\r\nNSavings\r\nTBank\r\n^\r\n!Type:Bank\r\nD03/01/10\r\n"
                                   "T-5.00\r\nPNewsagent\r\nLGroceries\r\n^\r\n");
        ASSERT_EQ(interchange::importFile(*seed, documents.path() / "savings.qif", {}).outcome,
                  interchange::FileImport::Outcome::Imported);
        start();
        importIntoChecking(u"bank.qif");
    }

    // Back on the account summary, from the import screen or wherever a change ended.
    void leaveImport()
    {
        ASSERT_OK(pause());
        if (driver->findItem(u"Total ", qm::testing::Driver::Which::Any))
            return;
        ASSERT_OK(tapButton(6));
        if (driver->openModal().kind == ui::ModalKind::Message) {
            ASSERT_OK(answer(leaveQuestion, u"Yes"));
        }
        ASSERT_OK(driver->expectText(u"Total "));
    }
    // The import table's entries with what was derived from the store, as the user cannot see
    // all of it: an acceptance takes the entries as they are into the register.
    std::vector<std::string> heldEntries()
    {
        std::vector<std::string> entries;
        EXPECT_OK(driver->runInProgram([&] {
            for (const Transaction& t : store().importTable().entries())
                entries.push_back(std::to_string(t.id) + " in " + std::to_string(t.accountId) + " to " +
                                  std::to_string(t.transferAccountId) + " for " + std::to_string(t.categoryId) +
                                  " by " + std::to_string(t.payeeId) + " on " + std::to_string(t.date));
        }));
        return entries;
    }
    // From the account summary: what the import screen shows in each view, for Checking and for
    // all accounts, and back.
    std::vector<std::string> shownOnOpening()
    {
        std::vector<std::string> shown;
        openImport();
        std::u16string current;
        EXPECT_OK(driver->runInProgram([&] { current = currentAccount(); }));
        const std::u16string title = current.empty() ? u"<All Accounts>" : current;
        for (const std::u16string_view account : {u"Checking", u"<All Accounts>"}) {
            if (account != title)
                chooseAccount(title, account);
            for (const std::u16string_view view : {u"Payee", u"Category", u"Detail"}) {
                EXPECT_OK(chooseAction(view));
                shown.push_back(sys::toUtf8(account) + " / " + sys::toUtf8(view));
                const std::vector<std::string> viewRows = rows();
                shown.insert(shown.end(), viewRows.begin(), viewRows.end());
            }
            if (account != title)
                chooseAccount(account, title);
        }
        leaveImport();
        return shown;
    }

public:
    // The changes, each made on the import screen or from the account summary.
    void nothing() {}
    void importAgain() { importFile(u"bank.qif"); }
    void deleteOne()
    {
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(u"06/01/10"));
        ASSERT_OK(tapButton(1));
        ASSERT_OK(answer(u"Are you sure to delete this transaction?", u"Yes"));
    }
    void discard() { ASSERT_OK(chooseAction(u"Clear Import")); }
    void acceptWithTheLookAlike()
    {
        acceptWithoutClearing();
        ASSERT_OK(answer(u"1 transactions look like ones you already have. Accept them too?", u"Yes"));
    }
    void acceptKeepingTheLookAlikeBack()
    {
        acceptWithoutClearing();
        ASSERT_OK(answer(u"1 transactions look like ones you already have. Accept them too?", u"No"));
    }
    // Then Savings' own, the last: the screen says so and goes back.
    void acceptAll()
    {
        acceptWithTheLookAlike();
        chooseAccount(u"Checking", u"Savings");
        acceptWithoutClearing();
        ASSERT_OK(answer(allAccepted, u"OK"));
    }
    void acceptClearingFirst()
    {
        ASSERT_OK(tapButton(2));
        ASSERT_OK(answer(clearFirstQuestion, u"Yes"));
        ASSERT_OK(answer(keepQuestion, u"No"));
    }
    void failToAccept()
    {
        volume->failAfter = 2;
        acceptWithTheLookAlike();
        volume->failAfter.reset();
        ASSERT_OK(answer(u"The imported transactions could not be accepted. Nothing was changed.", u"OK"));
    }
    void deleteSavings()
    {
        leaveImport();
        ASSERT_OK(driver->tapText(u"Savings"));
        ASSERT_OK(chooseAction(u"Delete Account"));
        ASSERT_OK(driver->tapText(u"Yes"));
        ASSERT_OK(driver->expectNoText(u"Savings"));
    }
    void deleteSalary()
    {
        ASSERT_OK(driver->runInProgram([] {
            ASSERT_TRUE(store().DeleteCategory(store().categories().FindByFullName(u"Salary")->id, 0, Recompute::Yes));
        }));
    }
    void restoreABackup()
    {
        leaveImport();
        ASSERT_OK(choose(u"Menu Commands", u"Backup"));
        ASSERT_OK(driver->type(u"Before"));
        ASSERT_OK(driver->tapText(u"OK"));
        ASSERT_OK(choose(u"Menu Commands", u"Restore"));
        ASSERT_OK(answer(u"All current data will be lost. Continue?", u"OK"));
        ASSERT_OK(driver->tapText(u"Before.UQIF"));
        ASSERT_OK(driver->tapText(u"OK"));
    }
};

struct HeldChange {
    const char* name;
    void (HeldTransactionsTest::*change)();
    std::size_t held;             // after it
    const char* shownForChecking; // in the views of Checking after it (empty: none there)
    const char* shownNowhere;     // in no view after it
};

void PrintTo(const HeldChange& change, std::ostream* out) { *out << change.name; }

class HeldChangeTest : public HeldTransactionsTest, public ::testing::WithParamInterface<HeldChange> {};

const HeldChange heldChanges[] = {
    {"Nothing", &HeldTransactionsTest::nothing, 4, "Employer", ""},
    {"ImportAgain", &HeldTransactionsTest::importAgain, 7, "Fuel Station", ""},
    {"DeleteOne", &HeldTransactionsTest::deleteOne, 3, "Corner Shop", "Fuel Station"},
    {"Discard", &HeldTransactionsTest::discard, 0, "", "Newsagent"},
    {"AcceptWithTheLookAlike", &HeldTransactionsTest::acceptWithTheLookAlike, 1, "", "Employer"},
    {"AcceptAll", &HeldTransactionsTest::acceptAll, 0, "", "Newsagent"},
    {"AcceptKeepingTheLookAlikeBack", &HeldTransactionsTest::acceptKeepingTheLookAlikeBack, 2, "Corner Shop",
     "Employer"},
    {"AcceptClearingFirst", &HeldTransactionsTest::acceptClearingFirst, 1, "", "Corner Shop"},
    {"FailToAccept", &HeldTransactionsTest::failToAccept, 4, "Employer", ""},
    // Savings' held transaction then names no account and shows for Checking too.
    {"DeleteTheAccountOfOne", &HeldTransactionsTest::deleteSavings, 4, "Newsagent", ""},
    // Employer's names no category then.
    {"DeleteTheCategoryOfOne", &HeldTransactionsTest::deleteSalary, 4, "Employer", "Salary"},
    {"RestoreABackup", &HeldTransactionsTest::restoreABackup, 0, "", "Newsagent"},
};

INSTANTIATE_TEST_SUITE_P(EachChange, HeldChangeTest, ::testing::ValuesIn(heldChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(HeldChangeTest, TheScreenShowsWhatAReadOfTheStoreGives)
{
    (this->*GetParam().change)();
    leaveImport();
    const std::vector<std::string> kept = shownOnOpening();
    const std::vector<std::string> keptEntries = heldEntries();
    ASSERT_OK(driver->runInProgram([] {
        store().LoadTransactions(store().importTable(), syncImported);
        store().EndImportRead();
    }));
    EXPECT_EQ(keptEntries, heldEntries());
    EXPECT_EQ(kept, shownOnOpening());
    EXPECT_EQ(importCount(), GetParam().held);
    const auto allAccounts = std::find(kept.begin(), kept.end(), "<All Accounts> / Payee");
    const auto showing = [](const std::string& text) {
        return [text](const std::string& row) { return !text.empty() && row.find(text) != std::string::npos; };
    };
    const std::string forChecking = GetParam().shownForChecking;
    EXPECT_EQ(std::any_of(kept.begin(), allAccounts, showing(forChecking)), !forChecking.empty()) << forChecking;
    EXPECT_FALSE(std::any_of(kept.begin(), kept.end(), showing(GetParam().shownNowhere))) << GetParam().shownNowhere;
}

} // namespace
