// The main frame as the program starts it on a fresh store: what its creation builds and shows,
// and its command table, each command as the menu bar sends it.

#include "ShellTesting.h"

#include "app/Resources.h"
#include "platform/objectstore/ObjectStore.h"
#include "shell/CMainFrame.h"
#include "shell/Commands.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The volume was opened while the members were initialised. Stopping here keeps create()
        // from dereferencing a volume that did not open, and the test body is then skipped.
        ASSERT_TRUE(volume.volume) << volume.message;
        context = std::make_unique<UiContext>();
        frame = std::make_unique<CMainFrame>(driver.screen());
        // The factory gives each screen the same log, so entries from different screens stay in
        // the order they happened.
        frame->create([this](int index) { return std::make_unique<LabelScreen>(index, log); }, app::resources::menuBar(),
                      *volume.volume);
    }
    ~FrameTest() override
    {
        // The screens were given a reference to log, which is declared last and would otherwise be
        // destroyed before the frame. The frame goes first and the context after it, while the
        // store volume and the driver still exist.
        frame.reset();
        context.reset();
    }

    ScreenHost& host() { return context->hostOf(); }
    // Sends the command on the program's thread, as a tap on the menu bar does.
    void command(int id)
    {
        // A failed assertion here leaves command() but not the calling test, and handled then
        // keeps the value of the previous command.
        ASSERT_OK(driver.runInProgram([this, id] { handled = frame->onCommand(id); }));
    }

    qm::testing::Driver driver;
    // Declared before volume, whose initialiser needs the folder's path. Destruction runs the
    // other way, so the volume is closed before the folder goes.
    qm::testing::TemporaryFolder data;
    objectstore::Volume::OpenResult volume = objectstore::Volume::open(data.path());
    std::unique_ptr<UiContext> context;
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::string> log;
    bool handled = false;
};

TEST_F(FrameTest, CreationBuildsTheInterfaceOpensTheStoreAndShowsTheHomeScreen)
{
    EXPECT_EQ(frame->rect(), (gfx::Rect{0, 26, 240, 294}));
    HostWindow& hostWindow = frame->hostWindow();
    EXPECT_EQ(hostWindow.parent(), frame.get());
    // Given in the frame's own coordinates: 294 - 26 = 268 rows, so the host window fills the
    // frame.
    EXPECT_EQ(hostWindow.rect(), (gfx::Rect{0, 0, 240, 268}));
    EXPECT_EQ(hostWindow.id(), 0xE900);
    EXPECT_EQ(host().hostWindow(hostSlots::mainFrame), frame.get());
    EXPECT_EQ(host().hostWindow(hostSlots::hostWindow), &hostWindow);
    EXPECT_EQ(host().canvas(0)->parent(), &hostWindow);
    // Fatal, because back() on an empty log would be undefined.
    ASSERT_EQ(log.size(), 22u);
    EXPECT_EQ(log.back(), "0 enter 0") << "the home screen last, after every screen was built";
    EXPECT_EQ(host().current(), 0);
    EXPECT_OK(driver.expectText(u"Screen 0"));
    EXPECT_EQ(frame->title(), u"Quorvel Money");

    // A first start: the databases are made, no account, the category "Default".
    RecordStore& store = context->store();
    EXPECT_EQ(store.accounts().Count(WithAll::No), 0u);
    ASSERT_EQ(store.categories().entries().size(), 1u);
    EXPECT_EQ(store.categories().entries()[0].fullName, u"Default");
}

TEST_F(FrameTest, TheViewCommandsPushTheirScreenAndHomeRecordsNothing)
{
    // history is what the command leaves behind when started from screen 0: the screen that was
    // left, or nothing for home.
    const struct {
        int command;
        int screen;
        std::vector<std::int16_t> history;
    } cases[] = {
        {commands::categories, screens::categoryList, {0}},
        {commands::transactions, screens::transactions, {0}},
        {commands::pieCharts, screens::pieView, {0}},
        {commands::barCharts, screens::chartView, {0}},
        {commands::exportQif, screens::qifExport, {0}},
        {commands::home, screens::accountSummary, {}},
    };
    for (const auto& c : cases) {
        // Starts each case on screen 0 with an empty history, so that what is found there
        // afterwards comes from this command alone.
        host().navigate(0, NavigationMode::HomeReset, 0);
        log.clear();
        command(c.command);
        EXPECT_TRUE(handled);
        EXPECT_EQ(host().current(), c.screen) << c.command;
        EXPECT_EQ(host().history(), c.history) << c.command;
        EXPECT_OK(driver.expectText(sys::widen("Screen " + std::to_string(c.screen))));
    }

    // Opening the categories pushes 0. Going home then neither adds the category screen nor takes
    // the 0 away.
    command(commands::categories);
    command(commands::home);
    EXPECT_EQ(host().history(), std::vector<std::int16_t>{0}) << "home keeps what was pushed";
    command(commands::spacer);
    // The home command before it was handled, so false can't be a leftover.
    EXPECT_FALSE(handled) << "the blank button does nothing";
}

TEST_F(FrameTest, TheNewCommandsClearTheSelectionAndOpenTheEditScreenForANewRecord)
{
    // The test adds no records with these ids. They only have to differ from 0, as 'E' has to
    // differ from the 'I' expected later, so that a reset can be seen.
    context->session().SelectAccount(7);
    context->session().SelectCategory(9);
    context->session().categoryFilter = u'E';
    const int beeps = driver.beeps();
    log.clear();
    command(commands::newAccount);
    EXPECT_EQ(log, (std::vector<std::string>{"0 leave 1", "2 enter 1"}));
    EXPECT_EQ(context->session().currentAccountId(), 0u);
    EXPECT_FALSE(host().popupMenu(0)->items()[5].enabled) << "the account commands are greyed again";
    EXPECT_EQ(driver.beeps(), beeps + 1);

    // Back to screen 0 first, or the log below would begin with the new account's screen being
    // left.
    command(commands::home);
    log.clear();
    command(commands::newCategory);
    EXPECT_EQ(log, (std::vector<std::string>{"0 leave 1", "5 enter 1"}));
    EXPECT_EQ(context->session().currentCategoryId, 0u);
    EXPECT_EQ(context->session().categoryFilter, u'I');

    context->session().SelectAccount(7);
    command(commands::importQif);
    EXPECT_EQ(host().current(), screens::qifImport);
    EXPECT_EQ(context->session().currentAccountId(), 0u);
}

TEST_F(FrameTest, TransactionAndTransferNeedAnAccountFirst)
{
    for (const int id : {commands::newTransaction, commands::newTransfer}) {
        log.clear();
        command(id);
        // command() has come back although the message is still open. The handler may not have
        // returned yet, so handled is not looked at here.
        const ui::ModalInfo open = driver.openModal();
        EXPECT_EQ(open.kind, ui::ModalKind::Message);
        EXPECT_EQ(open.caption, u"Money");
        EXPECT_EQ(open.text, u"You need to have an account before creating a transaction");
        EXPECT_EQ(open.buttons, std::vector<std::u16string>{u"OK"});
        ASSERT_OK(driver.tapText(u"OK"));
        EXPECT_TRUE(log.empty()) << "nothing else happens";
        EXPECT_EQ(host().current(), 0);
    }

    // It is enough that an account exists; none is selected. The 42 is there to show that a new
    // transaction drops the current one.
    qm::testing::addAccount(context->store(), u"Checking");
    context->session().currentTransactionId = 42;
    command(commands::newTransaction);
    EXPECT_OK(driver.expectModal(ui::ModalKind::None));
    EXPECT_EQ(host().current(), screens::transactionEdit);
    EXPECT_EQ(context->session().currentTransactionId, 0u);
    EXPECT_EQ(host().history(), std::vector<std::int16_t>{0});
    command(commands::newTransfer);
    EXPECT_EQ(host().current(), screens::accountTransfer);
    // The transfer was started from the transaction screen, so that screen's index, 8, is pushed
    // on top of the 0.
    EXPECT_EQ(host().history(), (std::vector<std::int16_t>{0, 8}));
}

TEST_F(FrameTest, TheCheckMarkAndTheCrossGoToTheCurrentScreen)
{
    command(commands::categories);
    log.clear();
    command(commands::ok);
    command(commands::cancel);
    EXPECT_EQ(log, (std::vector<std::string>{"3 ok", "3 cancel"}));
}

TEST_F(FrameTest, TheFrameHandsItsFocusToTheHostWindowAndExitEndsTheProgram)
{
    frame->setFocus();
    EXPECT_TRUE(frame->hostWindow().hasFocus());
    // Run directly and not through command(), whose assertion would fail: ending the program is
    // reported as a failure text, and that text is what is wanted here.
    EXPECT_EQ(driver.runInProgram([this] { frame->onCommand(commands::exit); }).failure,
              "the program has ended (exit code 0)");
    EXPECT_EQ(driver.exitCode(), 0);
}

} // namespace
