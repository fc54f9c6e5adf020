// The shell around the program as a user meets it: the title strip, and the bottom menu bar built
// from the program's menu resource, its buttons and drop-downs tapped through the Driver.

#include "platform/gfx/GifEncoder.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Look.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/TitleStrip.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace qm;
using gfx::Point;
using gfx::Rect;
using qm::testing::Driver;
using ui::MenuBar;
using ui::Shown;

namespace {

// The program's bar: three drop-downs, the blank spacer, About, and the hidden check mark and cross.
ui::MenuBarResource programBar()
{
    // A button row gives the command, image index, label, name, tool tip, popup index and whether
    // it starts shown; -1 means no image or no popup. About has image 1 and popup -1, so a tap
    // sends 57664 itself, while New opens popup 0. The second list holds the popups in index
    // order, so reordering it changes which button opens which.
    return {
        {
            {32808, -1, u"New", {}, {}, 0, Shown::Yes},
            {32771, 2, {}, u"Menu Commands", u"Menu Commands", 1, Shown::Yes},
            {32797, 0, {}, u"Views", {}, 2, Shown::Yes},
            {32814, -1, u"                   ", {}, {}, -1, Shown::Yes},
            {57664, 1, {}, u"About", {}, -1, Shown::Yes},
            {32821, 3, {}, u"OK", {}, -1, Shown::No},
            {32822, 4, {}, u"Cancel", {}, -1, Shown::No},
        },
        {
            {{32811, u"Transaction"}, {32813, u"Transfer"}, {0, {}}, {32810, u"Account"}, {32812, u"Category"}},
            {{32780, u"Reset Database"}, {0, {}}, {32774, u"Import QIF"}, {32775, u"Export QIF"}, {0, {}},
             {32789, u"Backup"}, {32790, u"Restore"}, {0, {}}, {32776, u"Exit"}},
            {{32800, u"Categories"}, {32801, u"Transactions"}, {32803, u"Pie Charts"}, {32804, u"Bar Charts"}, {0, {}},
             {32777, u"Home"}},
        },
    };
}

// Five 16 x 16 images, each one flat colour, so that a test can tell which one a button shows.
const gfx::Color imageColors[5] = {{0, 0, 160}, {0, 0, 96}, {0, 128, 0}, {0, 160, 64}, {192, 0, 0}};

gfx::Bitmap barImages()
{
    // Image i fills columns 16 * i to 16 * i + 15; image 3, the check mark, lies in columns 48 to
    // 63.
    gfx::Bitmap images(80, 16);
    for (int i = 0; i < 5; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                images.setPixel(16 * i + x, y, imageColors[i]);
    return images;
}

// The frame's part: notes the commands it gets, and greys "Transaction" and "Transfer" before a
// popup opens while it has no accounts.
class Frame : public ui::Window {
public:
    using Window::Window;
    bool onCommand(int id) override
    {
        commands.push_back(id);
        // The command is recorded before the answer is given, so the spacer's 32814 shows up in
        // the list although the frame reports it as unhandled.
        return id != 32814;
    }
    std::vector<int> commands;
};

// Members are built in the order they are declared: the windows need the driver's screen, and the
// bar keeps to a frame that must already exist. Destruction runs the other way, so the driver goes
// last.
struct Shell {
    Driver driver;
    // The frame takes rows 26 to 293, between the title strip's 26 rows above and the bar, which
    // starts at row 294.
    Frame frame{driver.screen(), {0, 26, 240, 294}};
    ui::TitleStrip title{driver.screen()};
    MenuBar bar{driver.screen(), frame, programBar(), barImages()};
    std::vector<int> opened; // the popups announced before they opened
    bool hasAccounts = false;

    Shell()
    {
        title.setTitle(u"Quorvel Money");
        // The handler reads hasAccounts each time a popup is announced, so a test can flip the
        // flag between two openings. It captures this, so the Shell has to stay where it was
        // built.
        bar.setPopupOpeningHandler([this](int popup) {
            opened.push_back(popup);
            const ui::Enabled enabled = hasAccounts ? ui::Enabled::Yes : ui::Enabled::No;
            bar.setItemEnabled(32811, enabled);
            bar.setItemEnabled(32813, enabled);
        });
    }
    Point centreOf(int command) const
    {
        const Rect r = bar.buttonRect(command);
        // buttonRect counts from the bar's own corner, while taps and pixels use screen positions;
        // hence the 294 added to y. The bar starts at x 0, so x needs no shift.
        return {r.left + r.width() / 2, 294 + r.top + r.height() / 2};
    }
};

TEST(MenuBar, ListsItsShownButtonsByLabelOrNameAndSendsPlainButtonsCommands)
{
    Shell s;
    std::vector<std::u16string> listed;
    for (const ui::ScreenItem& item : s.driver.items())
        listed.push_back(item.text);
    // New is listed by its label and the picture buttons by their names. The blank spacer and the
    // two hidden buttons are absent, and the bar's items precede the title although the title
    // strip was built first.
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"New", u"Menu Commands", u"Views", u"About", u"Quorvel Money"}));
    for (const ui::ScreenItem& item : s.driver.items())
        EXPECT_GE(item.rect.top, item.text == u"Quorvel Money" ? 0 : 294) << "the bar is the last 26 pixels";

    ASSERT_EQ(s.driver.tapText(u"About").failure, "");
    // The spacer is not among the listed texts, so it can only be tapped by position.
    ASSERT_EQ(s.driver.tap(s.centreOf(32814)).failure, "");
    EXPECT_EQ(s.frame.commands, (std::vector<int>{57664, 32814})) << "the blank spacer sends its command, unhandled";
    // Each image is one flat colour, so a single pixel at the centre tells which one was drawn.
    EXPECT_EQ(s.driver.pixel(s.centreOf(57664)), imageColors[1]) << "About shows image 1";
    EXPECT_EQ(s.driver.pixel(s.centreOf(32797)), imageColors[0]) << "the house is image 0";

    // A press lifted off its button does nothing.
    ASSERT_EQ(s.driver.down(s.centreOf(57664)).failure, "");
    // Same x, but y 200 is over the frame, well above the bar. The count stays at the 2 commands
    // sent before.
    ASSERT_EQ(s.driver.up({s.centreOf(57664).x, 200}).failure, "");
    EXPECT_EQ(s.frame.commands.size(), 2u);
}

TEST(MenuBar, ADropDownOpensItsPopupAboveTheBarAfterTheFrameHeardOfIt)
{
    Shell s;
    ASSERT_EQ(s.driver.tapText(u"New").failure, "");
    // The handler ran once, with popup index 0, before the items are looked at; the greying
    // checked below depends on that order.
    EXPECT_EQ(s.opened, std::vector<int>{0});
    EXPECT_EQ(s.driver.expectModal(ui::ModalKind::Menu).failure, "");
    const Rect category = s.driver.findItem(u"Category", Driver::Which::Any)->rect;
    EXPECT_LE(category.bottom, 294) << "above the bar";
    EXPECT_EQ(category.left, s.bar.buttonRect(32808).left + 1) << "under the button's left edge";
    EXPECT_EQ(s.driver.expectDisabled(u"Transaction").failure, "") << "greyed by the frame as it opened";
    // Which::Any finds greyed items too, so the tap can be aimed inside the item's rectangle. The
    // menu must stay open and the command list stay empty until Account is chosen.
    const Rect transaction = s.driver.findItem(u"Transaction", Driver::Which::Any)->rect;
    ASSERT_EQ(s.driver.tap({transaction.left + 10, transaction.top + 5}).failure, "");
    EXPECT_EQ(s.driver.expectModal(ui::ModalKind::Menu).failure, "") << "a greyed item is not a choice";
    ASSERT_EQ(s.driver.tapText(u"Account").failure, "");
    EXPECT_EQ(s.frame.commands, std::vector<int>{32810});

    // No item is touched here: the new value takes effect when New is tapped again and the handler
    // runs for the second time.
    s.hasAccounts = true;
    ASSERT_EQ(s.driver.tapText(u"New").failure, "");
    EXPECT_EQ(s.driver.expectEnabled(u"Transaction").failure, "");
    // A point outside the popup closes it. The list still holds just the 32810 from Account.
    ASSERT_EQ(s.driver.tap({200, 100}).failure, "");
    EXPECT_EQ(s.frame.commands, std::vector<int>{32810}) << "dismissed: no command";

    // These two are greyed while no popup is open. The handler changes only 32811 and 32813, so
    // they must still be grey when popup 1 opens.
    s.bar.setItemEnabled(32774, ui::Enabled::No);
    s.bar.setItemEnabled(32775, ui::Enabled::No);
    ASSERT_EQ(s.driver.tapText(u"Menu Commands").failure, "");
    // Both openings of New count, including the dismissed one, followed by popup 1 for Menu
    // Commands.
    EXPECT_EQ(s.opened, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(s.driver.expectDisabled(u"Import QIF").failure, "");
    EXPECT_EQ(s.driver.expectDisabled(u"Export QIF").failure, "");
    ASSERT_EQ(s.driver.tapText(u"Exit").failure, "");
    ASSERT_EQ(s.driver.tapText(u"Views").failure, "");
    ASSERT_EQ(s.driver.tapText(u"Home").failure, "");
    // A choice sends the item's own command, and the drop-down button's command (32808, 32771,
    // 32797) never reaches the frame.
    EXPECT_EQ(s.frame.commands, (std::vector<int>{32810, 32776, 32777}));
}

TEST(MenuBar, EditModeHidesTheFiveButtonsAndShowsTheCheckMarkAndCross)
{
    Shell s;
    // Visibility is switched button by button, by command, so edit mode is two loops: hide the
    // five, then show the two.
    for (int command : {32808, 32771, 32797, 32814, 57664})
        s.bar.setButtonShown(command, Shown::No);
    for (int command : {32821, 32822})
        s.bar.setButtonShown(command, Shown::Yes);
    EXPECT_EQ(s.driver.expectNoText(u"New").failure, "");
    EXPECT_EQ(s.driver.expectNoText(u"About").failure, "");
    EXPECT_FALSE(s.bar.isButtonShown(57664));
    EXPECT_TRUE(s.bar.isButtonShown(32821));
    // The check mark comes sixth in the resource; it can start at x 0 only if the layout is redone
    // without the five hidden buttons before it.
    EXPECT_EQ(s.bar.buttonRect(32821).left, 0) << "hidden buttons take no room";
    EXPECT_EQ(s.driver.pixel(s.centreOf(32821)), imageColors[3]);
    EXPECT_EQ(s.driver.pixel(s.centreOf(32822)), imageColors[4]);
    ASSERT_EQ(s.driver.tapText(u"OK").failure, "");
    ASSERT_EQ(s.driver.tapText(u"Cancel").failure, "");
    // The tap itself must succeed but send nothing: the list below ends with Cancel's 32822.
    ASSERT_EQ(s.driver.tap({200, 307}).failure, "") << "where About was";
    EXPECT_EQ(s.frame.commands, (std::vector<int>{32821, 32822}));

    // Leaving edit mode is the same switch reversed, and the labels must come back with the
    // buttons.
    for (int command : {32808, 32771, 32797, 32814, 57664})
        s.bar.setButtonShown(command, Shown::Yes);
    for (int command : {32821, 32822})
        s.bar.setButtonShown(command, Shown::No);
    EXPECT_EQ(s.driver.expectText(u"New").failure, "");
    EXPECT_EQ(s.driver.expectNoText(u"OK").failure, "");
}

TEST(MenuBar, HoldingTheBanknoteShowsItsToolTipAboveTheBar)
{
    Shell s;
    const Point banknote = s.centreOf(32771);
    ASSERT_EQ(s.driver.down(banknote).failure, "");
    // The delay is tested from both sides: one millisecond short of it there is no tip, and one
    // more brings it.
    ASSERT_EQ(s.driver.wait(MenuBar::toolTipDelayMs - 1).failure, "");
    // The button and its tip have the same text, so position tells them apart: the button lies at
    // row 294 or below, while the tip ends there.
    EXPECT_GE(s.driver.findItem(u"Menu Commands", Driver::Which::Any)->rect.top, 294) << "only the button so far";
    ASSERT_EQ(s.driver.wait(1).failure, "");
    const Rect tip = s.driver.findItem(u"Menu Commands", Driver::Which::Any)->rect;
    EXPECT_EQ(tip.bottom, 294) << "the tip stands on the bar";
    ASSERT_EQ(s.driver.up(banknote).failure, "");
    EXPECT_EQ(s.driver.expectModal(ui::ModalKind::Menu).failure, "") << "lifted over the button, it still opens";
    // Escape closes the menu that the lift opened, so the next lookup sees the bar without a popup
    // over it.
    ASSERT_EQ(s.driver.key(ui::Key::Escape).failure, "");
    EXPECT_GE(s.driver.findItem(u"Menu Commands", Driver::Which::Any)->rect.top, 294) << "the tip went with the pen";

    ASSERT_EQ(s.driver.down(s.centreOf(57664)).failure, "");
    ASSERT_EQ(s.driver.wait(2 * MenuBar::toolTipDelayMs).failure, "");
    // Five items are the four listed buttons and the title; a tip would make a sixth.
    EXPECT_EQ(s.driver.items().size(), 5u) << "About has no tip";
    ASSERT_EQ(s.driver.up(s.centreOf(57664)).failure, "");
}

TEST(MenuBar, IsMadeFromThePictureFileInTheProgramFolderOrNotAtAll)
{
    qm::testing::TemporaryFolder folder;
    qm::testing::ScopedEnvironment environment;
    // create looks for menubar.gif in the folder this variable names, so it is set before the
    // first call. The three calls then meet no file, a file of the wrong size and a proper one.
    environment.set("QUORVEL_MONEY_PROGRAM_DIR", folder.path().string());
    Driver driver;
    ui::Window frame(driver.screen(), {0, 26, 240, 294});
    EXPECT_EQ(MenuBar::create(driver.screen(), frame, programBar()), nullptr) << "no menubar.gif";
    // The width of 80 would hold five images; only the height of 20 is wrong, so this shows that
    // height is checked.
    gfx::Bitmap wrongHeight(80, 20);
    ASSERT_TRUE(gfx::writeGif(wrongHeight, folder.path() / "menubar.gif"));
    EXPECT_EQ(MenuBar::create(driver.screen(), frame, programBar()), nullptr) << "not a row of 16 x 16 images";
    ASSERT_TRUE(gfx::writeGif(barImages(), folder.path() / "menubar.gif"));
    const std::unique_ptr<MenuBar> bar = MenuBar::create(driver.screen(), frame, programBar());
    ASSERT_NE(bar, nullptr);
    const Rect about = bar->buttonRect(57664);
    // A point inside About's picture. Five flat colours fit a GIF palette, so the colour comes
    // back exactly after writing and reading.
    EXPECT_EQ(driver.pixel({about.left + 8, 294 + 12}), imageColors[1]);
}

TEST(TitleStrip, ShowsTheTitleAndADoneButtonThatCallsBack)
{
    Driver driver;
    ui::TitleStrip strip(driver.screen());
    strip.setTitle(u"Quorvel Money");
    EXPECT_EQ(strip.rect(), (Rect{0, 0, 240, 26}));
    EXPECT_EQ(driver.expectText(u"Quorvel Money").failure, "");
    EXPECT_EQ(driver.pixel({2, 2}), ui::look::highlight);
    EXPECT_EQ(driver.expectNoText(u"OK").failure, "");

    int done = 0;
    strip.showDoneButton([&] { ++done; });
    ASSERT_EQ(driver.tapText(u"OK").failure, "");
    const Rect ok = driver.findItem(u"OK", Driver::Which::Any)->rect;
    // The press starts on the button, but the lift at (100, 10) is still on the strip and off the
    // button, so the count stays at 1 from the earlier tap.
    ASSERT_EQ(driver.down({ok.left + 3, ok.top + 3}).failure, "");
    ASSERT_EQ(driver.up({100, 10}).failure, "");
    EXPECT_EQ(done, 1) << "only a press lifted over the button counts";
    strip.hideDoneButton();
    EXPECT_EQ(driver.expectNoText(u"OK").failure, "");
}

} // namespace
