// The whole program's frame as the user meets it through the menu bar: the popups and their greyed
// items, the edit mode of the edit screens, the blank button, the About box over the current
// screen, and Exit.

#include "ShellTesting.h"

#include "app/Application.h"
#include "platform/objectstore/ObjectStore.h"
#include "shell/Commands.h"
#include "shell/MenuBar.h"
#include "tests/support/TestEnvironment.h"

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;

namespace {

// An edit screen: the bar is in edit mode while it is shown, and the cross goes back.
class EditScreen : public LabelScreen {
public:
    using LabelScreen::LabelScreen;
    // The base call logs the event first, then the bar changes mode. Any activation other than
    // Enter leaves edit mode, so the normal buttons come back however the screen is left, not just
    // through the cross.
    void activate(Activation activation, int argument) override
    {
        LabelScreen::activate(activation, argument);
        MenuBar* bar = UiContext::current().hostOf().menuBar();
        if (activation == Activation::Enter)
            bar->enterEditMode();
        else
            bar->leaveEditMode();
    }
    void cancelCommand() override
    {
        // This runs before the navigation so that the log reads "5 cancel", "5 leave 0", "0 enter
        // 0", the order the edit mode test compares.
        LabelScreen::cancelCommand();
        UiContext::current().hostOf().navigate(ScreenHost::noScreen, NavigationMode::Back, 0);
    }
};

class MenuBarTest : public ::testing::Test {
protected:
    // The volume is checked before it is dereferenced for the application. The factory passed to
    // startUp then picks an EditScreen for the four edit indexes and a LabelScreen for the others,
    // all writing to the same log.
    void SetUp() override
    {
        ASSERT_TRUE(volume.volume) << volume.message;
        application = std::make_unique<app::Application>(driver.loop(), *volume.volume);
        application->startUp([this](int index) -> std::unique_ptr<Screen> {
            const bool edits = index == screens::accountEdit || index == screens::categoryEdit
                || index == screens::transactionEdit || index == screens::accountTransfer;
            if (edits)
                return std::make_unique<EditScreen>(index, log);
            return std::make_unique<LabelScreen>(index, log);
        });
    }
    // The application was built on the driver's loop and the volume, and its screens write to log,
    // so it has to go before those members do.
    ~MenuBarTest() override { application.reset(); }

    UiContext& context() { return UiContext::current(); }
    // Taps a bar button and then an item of the popup it opens.
    void choose(const char16_t* button, const char16_t* item)
    {
        // A failed assertion here returns from choose alone; the calling test runs on, so tests
        // check the resulting screen or text themselves. The popup must be open before the item is
        // tapped, or the text would be looked up on the wrong window.
        ASSERT_OK(driver.wait(1000));
        ASSERT_OK(driver.tapText(button));
        ASSERT_OK(driver.expectModal(ui::ModalKind::Menu));
        ASSERT_OK(driver.tapText(item));
    }
    // The bar's buttons on screen, left to right.
    std::vector<std::u16string> barButtons() const
    {
        std::vector<std::u16string> buttons;
        // The host window starts 26 pixels down the device screen and is 268 high, so items whose
        // top is at 26 + 268 = 294 or below belong to the bar.
        for (const ui::ScreenItem& item : driver.items())
            if (item.rect.top >= 294)
                buttons.push_back(item.text);
        return buttons;
    }

    qm::testing::Driver driver;
    qm::testing::TemporaryFolder data;
    // Initialised from data.path(), so data has to stay declared above it; being declared later,
    // the volume is also destroyed before its folder.
    objectstore::Volume::OpenResult volume = objectstore::Volume::open(data.path());
    std::vector<std::string> log;
    std::unique_ptr<app::Application> application;
};

TEST_F(MenuBarTest, TransactionAndTransferAreGreyedUntilThereIsAnAccount)
{
    ASSERT_OK(driver.tapText(u"New"));
    EXPECT_OK(driver.expectDisabled(u"Transaction"));
    EXPECT_OK(driver.expectDisabled(u"Transfer"));
    EXPECT_OK(driver.expectEnabled(u"Account"));
    // A tap outside the popup closes it without choosing anything, which leaves the bar free for
    // the next choose.
    ASSERT_OK(driver.tap({230, 150}));
    ASSERT_OK(driver.expectModal(ui::ModalKind::None));

    Account account;
    account.name = u"Checking";
    account.typeCode = u"Bank";
    // The account goes straight into the store, with no screen involved, so the next opening of
    // the popup has to take its item states from the store.
    ASSERT_TRUE(context().store().AddAccount(account, SortAccounts::Yes));
    choose(u"New", u"Transaction");
    EXPECT_EQ(context().hostOf().current(), screens::transactionEdit);
}

TEST_F(MenuBarTest, ImportGreysBothQifItemsUntilHomeEnablesThemAgain)
{
    choose(u"Menu Commands", u"Import QIF");
    EXPECT_EQ(context().hostOf().current(), screens::qifImport);
    ASSERT_OK(driver.wait(1000));
    ASSERT_OK(driver.tapText(u"Menu Commands"));
    EXPECT_OK(driver.expectDisabled(u"Import QIF"));
    EXPECT_OK(driver.expectDisabled(u"Export QIF"));
    ASSERT_OK(driver.tap({230, 150}));

    choose(u"Views", u"Home");
    ASSERT_OK(driver.wait(1000));
    ASSERT_OK(driver.tapText(u"Menu Commands"));
    EXPECT_OK(driver.expectEnabled(u"Import QIF"));
    EXPECT_OK(driver.expectEnabled(u"Export QIF"));
}

TEST_F(MenuBarTest, AnEditScreenShowsOnlyTheCheckMarkAndTheCrossUntilItIsLeft)
{
    const std::vector<std::u16string> normal{u"New", u"Menu Commands", u"Views", u"About"};
    EXPECT_EQ(barButtons(), normal);
    choose(u"New", u"Category");
    EXPECT_OK(driver.expectText(u"Screen 5"));
    EXPECT_EQ(barButtons(), (std::vector<std::u16string>{u"OK", u"Cancel"}));

    log.clear();
    ASSERT_OK(driver.tapText(u"Cancel"));
    // Back returns to screen 0, the one that was showing when the popup opened the edit screen.
    // Both arguments are the 0 that cancelCommand passes to navigate.
    EXPECT_EQ(log, (std::vector<std::string>{"5 cancel", "5 leave 0", "0 enter 0"}));
    EXPECT_EQ(barButtons(), normal);
}

TEST_F(MenuBarTest, TheBlankButtonDoesNothing)
{
    MenuBar* bar = context().hostOf().menuBar();
    ASSERT_NE(bar, nullptr);
    const gfx::Rect blank = bar->window().buttonRect(commands::spacer);
    // With an empty rectangle the tap below would land on some arbitrary spot and the test would
    // prove nothing.
    ASSERT_FALSE(blank.isEmpty());
    log.clear();
    const int beeps = driver.beeps();
    // buttonRect is relative to the bar window, so it is moved by the window's position to get
    // device coordinates; the extra 5 pixels each way put the tap inside the button rather than on
    // its corner.
    ASSERT_OK(driver.tap(blank.translated(bar->window().rect().topLeft()).topLeft() + gfx::Point{5, 5}));
    EXPECT_TRUE(log.empty());
    EXPECT_OK(driver.expectModal(ui::ModalKind::None));
    EXPECT_EQ(driver.beeps(), beeps);
}

TEST_F(MenuBarTest, TheAboutBoxOpensOverTheCurrentScreenAndClosesBackToIt)
{
    choose(u"Views", u"Categories");
    // Cleared after the Categories screen has been entered, so that an entry found later can come
    // only from opening or closing the box.
    log.clear();
    ASSERT_OK(driver.wait(1000));
    ASSERT_OK(driver.tapText(u"About"));
    const ui::ModalInfo about = driver.openModal();
    EXPECT_EQ(about.kind, ui::ModalKind::Dialog);
    EXPECT_EQ(about.caption, u"About Quorvel Money");
    EXPECT_EQ(about.text, u"Quorvel Money 1.0\rMade by the Quorvel Money team");
    ASSERT_OK(driver.tapText(u"OK"));
    EXPECT_OK(driver.expectModal(ui::ModalKind::None));
    EXPECT_OK(driver.expectText(u"Screen 3"));
    EXPECT_TRUE(log.empty()) << "the screen was neither left nor entered";
    EXPECT_EQ(context().hostOf().current(), screens::categoryList);
}

TEST_F(MenuBarTest, ExitEndsTheProgram)
{
    ASSERT_OK(driver.tapText(u"Menu Commands"));
    // The tap ends the program, so tapText cannot report success; this exact failure text, with
    // its exit code, is the expected outcome.
    EXPECT_EQ(driver.tapText(u"Exit").failure, "the program has ended (exit code 0)");
    EXPECT_EQ(driver.exitCode(), 0);
}

} // namespace
