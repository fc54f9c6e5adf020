// The screen host as the screens and the menu bar use it: what its build makes and in which order,
// the popup menus it starts with, navigation in its five modes with the back history, entering the
// current screen again, empty slots, the confirmations, and the host window's background.

#include "ShellTesting.h"

#include "platform/gfx/GifDecoder.h"
#include "platform/sys/TextConversion.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;
using gfx::Rect;

namespace {

class ScreenHostTest : public ShellTest {
protected:
    // Starts the shell with label screens in the slots given (all when none are).
    void startWithScreens(std::vector<int> slots = {})
    {
        // The slot list is captured by copy, so the factory does not depend on the argument
        // outliving this call.
        startShell([this, slots](int index) -> std::unique_ptr<Screen> {
            // Returning null leaves the slot empty. An empty list means no restriction, so slots
            // cannot be used to ask for a shell without any screens.
            if (!slots.empty() && std::find(slots.begin(), slots.end(), index) == slots.end())
                return nullptr;
            return std::make_unique<LabelScreen>(index, log);
        });
    }
    // The screen labels on screen.
    std::vector<std::u16string> labels() const
    {
        // Items are picked by their "Screen " prefix, so menu and bar texts do not count. More
        // than one entry would mean that an earlier screen was not hidden.
        std::vector<std::u16string> shown;
        for (const ui::ScreenItem& item : driver.items())
            if (item.text.starts_with(u"Screen "))
                shown.push_back(item.text);
        return shown;
    }
    std::vector<std::string> log;
};

// The control ids show the order of creation: scroll bars 1 and 2, the editor 3, the canvases from
// 4 on. The log shows the second stage, in which the screens are built by ascending index.
TEST_F(ScreenHostTest, TheBuildMakesHiddenBarsEditorAndCanvasesThenEveryScreenThenBuildsThemInOrder)
{
    startWithScreens();
    ScreenHost& h = screenHost();
    ASSERT_TRUE(h.scrollBarA() && h.scrollBarB());
    EXPECT_EQ(h.scrollBarA()->id(), 1);
    EXPECT_EQ(h.scrollBarB()->id(), 2);
    EXPECT_EQ(h.hostWindow(hostSlots::scrollBarA), h.scrollBarA());
    EXPECT_EQ(h.hostWindow(hostSlots::scrollBarB), h.scrollBarB());
    const ui::Window* editor = h.hostWindow(hostSlots::inPlaceEditor);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->id(), 3);
    EXPECT_EQ(editor->rect(), (Rect{10, 10, 100, 100}));
    EXPECT_FALSE(editor->isVisible());
    for (int i = 0; i < ScreenHost::canvasCount; ++i) {
        const Canvas* c = h.canvas(i);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->id(), 4 + i);
        EXPECT_EQ(c->parent(), host.get());
        EXPECT_EQ(c->rect(), (Rect{0, 0, 1, 1}));
        EXPECT_FALSE(c->isVisible());
    }
    EXPECT_FALSE(h.scrollBarA()->isVisible());
    // Eleven canvases take the ids 4 to 14, so the next free id is 15. Adding a control to the
    // host's build shifts this number.
    EXPECT_EQ(h.nextControlId(), 15);
    std::vector<std::string> built;
    for (int i = 0; i < ScreenHost::screenCount; ++i)
        built.push_back(std::to_string(i) + " built");
    // The log holds nothing but "built" entries, which also proves that no screen has been entered
    // yet.
    EXPECT_EQ(log, built) << "every screen exists before the first is built";
    EXPECT_EQ(h.current(), ScreenHost::noScreen);
    EXPECT_TRUE(labels().empty()) << "nothing is shown before the first navigation";

    // The indexes just past the end, and -1, must give null rather than read outside the arrays.
    EXPECT_EQ(h.canvas(11), nullptr);
    EXPECT_EQ(h.screen(21), nullptr);
    EXPECT_EQ(h.screen(-1), nullptr);
    EXPECT_EQ(h.popupMenu(14), nullptr);
    EXPECT_EQ(h.hostWindow(5), nullptr);
    EXPECT_EQ(h.hostWindow(hostSlots::hostWindow), host.get());
}

TEST_F(ScreenHostTest, ThePopupMenusStartWithTheirItemsAndStates)
{
    startWithScreens();
    using Item = ui::PopupMenu::Item;
    // Each item is its id, text, check mark and enabled flag, in that order. Entries with empty
    // text carry an id and count towards the menu's size like the others. Some ids are letters,
    // compared as their character codes.
    const struct {
        int menu;
        std::vector<Item> items;
    } cases[] = {
        {0,
         {{1, u"by Name", false, true}, {2, u"by Type", false, true}, {3, u"by Group", true, true}, {4, u"", false, true},
          {5, u"New Account", false, true}, {6, u"Edit && Reconcile", false, false}, {7, u"Delete Account", false, false},
          {8, u"", false, true}, {9, u"Transfer Money", false, false}}},
        {2, {{'A', u"All Types", false, true}, {'I', u"Income", false, true}, {'E', u"Expense", false, true}}},
        {6, {{'P', u"Pending", false, true}, {'*', u"Cleared", false, true}, {'X', u"Reconciled", false, true}}},
        {8,
         {{2, u"Payee", true, true}, {3, u"Category", false, true}, {4, u"", false, true},
          {5, u"Modified Only", true, true}, {6, u"Export All", false, true}}},
        {12, {{'D', u"Daily", false, true}, {'W', u"Weekly", false, true}, {'M', u"Monthly", false, true},
              {'Q', u"Quarterly", false, true}}},
    };
    auto same = [](const Item& a, const Item& b) {
        return a.id == b.id && a.text == b.text && a.checked == b.checked && a.enabled == b.enabled;
    };
    for (const auto& c : cases) {
        const std::vector<Item>& items = screenHost().popupMenu(c.menu)->items();
        // Sizes are compared first, and fatally, because the loop indexes both lists with the same
        // i.
        ASSERT_EQ(items.size(), c.items.size()) << "menu " << c.menu;
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_TRUE(same(items[i], c.items[i])) << "menu " << c.menu << " item " << i;
    }
    // The table above checks five menus item by item; this list covers the number of items in all
    // fourteen, so an item added to one of the others is noticed too.
    const std::size_t sizes[] = {9, 9, 3, 4, 3, 2, 3, 7, 5, 4, 8, 2, 4, 5};
    for (int m = 0; m < ScreenHost::menuCount; ++m)
        EXPECT_EQ(screenHost().popupMenu(m)->items().size(), sizes[m]) << "menu " << m;
    EXPECT_EQ(screenHost().popupMenu(9)->items()[3].id, int('L'));
    EXPECT_EQ(screenHost().popupMenu(13)->items()[2].text, u"Today");

    // Tracked, the first menu shows its ampersand once and its greyed items greyed.
    int chosen = -1;
    // track returns only when the popup closes, while runInProgram comes back with it still open.
    // That is why the item states can be examined here, and chosen is filled in after the tap on
    // "by Type".
    ASSERT_OK(driver.runInProgram([&] { chosen = screenHost().popupMenu(0)->track(*host, {100, 100}, ui::MenuAlign::TopLeft); }));
    EXPECT_OK(driver.expectDisabled(u"Edit & Reconcile"));
    EXPECT_OK(driver.expectEnabled(u"New Account"));
    ASSERT_OK(driver.tapText(u"by Type"));
    EXPECT_EQ(chosen, 2);
}

// For Back the target is not used: the cases pass 21, an index without a screen, and the
// destination comes from the history.
struct Step {
    int target;
    NavigationMode mode;
    int argument = 0;
};

TEST_F(ScreenHostTest, NavigationEntersAndLeavesScreensAndKeepsTheBackHistory)
{
    using M = NavigationMode;
    // Push records the screen being left, and Back takes the latest record off again. Pushing 3
    // and then 5 from 0 gives {0, 3}; the first two Backs go to 3 and 0, and the third finds the
    // history empty and enters home again without leaving it. Plain and Swap do not touch the
    // history, so 7, push 14, swap 15, swap 14 ends with {7}. HomeReset empties it and goes to 0
    // even when the target is 5.
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> log; // of the last step
        int current;
        std::vector<std::int16_t> history;
    } cases[] = {
        {"push from 7 to 8, then back", {{7, M::Plain}, {8, M::Push}, {21, M::Back}}, {"8 leave 0", "7 enter 0"}, 7, {}},
        {"push 3, push 5, back three times",
         {{0, M::Plain}, {3, M::Push}, {5, M::Push}, {21, M::Back}, {21, M::Back}, {21, M::Back}}, {"0 enter 0"}, 0, {}},
        {"home does not clear the history", {{0, M::Plain}, {3, M::Push}, {7, M::Push}, {0, M::Plain}}, {"7 leave 0", "0 enter 0"}, 0,
         {0, 3}},
        {"home reset does, whatever the target", {{0, M::Plain}, {3, M::Push}, {7, M::Push}, {5, M::HomeReset}},
         {"7 leave 0", "0 enter 0"}, 0, {}},
        {"swap leaves no trace", {{7, M::Plain}, {14, M::Push}, {15, M::Swap}, {14, M::Swap}}, {"15 leave 0", "14 enter 0"}, 14,
         {7}},
        {"the argument goes to both screens", {{0, M::Plain}, {2, M::Push, 1}}, {"0 leave 1", "2 enter 1"}, 2, {0}},
        {"entering the current screen with plain does not leave it", {{7, M::Plain}, {7, M::Plain, 3}}, {"7 enter 3"}, 7, {}},
        {"back with an empty history goes home", {{9, M::Plain}, {21, M::Back}}, {"9 leave 0", "0 enter 0"}, 0, {}},
    };
    startWithScreens();
    for (const auto& c : cases) {
        // One shell serves all the cases, so each begins at screen 0 with an empty history,
        // whatever the case before left behind.
        screenHost().navigate(0, NavigationMode::HomeReset, 0);
        for (const Step& step : c.steps) {
            // Cleared before each step, so what remains at the end is the log of the last step
            // alone.
            log.clear();
            screenHost().navigate(step.target, step.mode, step.argument);
        }
        EXPECT_EQ(log, c.log) << c.what;
        EXPECT_EQ(screenHost().current(), c.current) << c.what;
        EXPECT_EQ(screenHost().history(), c.history) << c.what;
        // Checks the screen itself as well as the host's records: exactly one label may be
        // showing, that of the current screen.
        EXPECT_EQ(labels(), std::vector<std::u16string>{sys::widen("Screen " + std::to_string(c.current))}) << c.what;
    }
}

TEST_F(ScreenHostTest, RefreshCurrentEntersTheCurrentScreenAgainWithoutLeavingIt)
{
    startWithScreens();
    screenHost().navigate(3, NavigationMode::Plain, 0);
    log.clear();
    // The argument is handed on to the screen's enter, as with navigate, but there is no leave
    // entry and the current index stays the same.
    screenHost().refreshCurrent(4);
    EXPECT_EQ(log, std::vector<std::string>{"3 enter 4"});
    EXPECT_EQ(screenHost().current(), 3);
}

TEST_F(ScreenHostTest, AnEmptySlotLeavesTheCurrentScreenShowingNothingAndBackRecovers)
{
    // Only home and screen 3 exist, so pushing 7 below reaches an empty slot.
    startWithScreens({0, 3});
    screenHost().navigate(3, NavigationMode::Plain, 0);
    log.clear();
    screenHost().navigate(7, NavigationMode::Push, 0);
    EXPECT_EQ(log, std::vector<std::string>{"3 leave 0"});
    EXPECT_EQ(screenHost().current(), 3) << "the host keeps the old index";
    EXPECT_TRUE(labels().empty()) << "nothing is shown";

    log.clear();
    // Coming back to 3 instead of home shows that the failed push had still recorded 3 in the
    // history. Screen 3 was already left on the way to 7, so it is entered without another leave.
    screenHost().navigate(ScreenHost::noScreen, NavigationMode::Back, 0);
    EXPECT_EQ(log, std::vector<std::string>{"3 enter 0"}) << "not left a second time";
    EXPECT_EQ(labels(), std::vector<std::u16string>{u"Screen 3"});
}

TEST_F(ScreenHostTest, ConfirmAsksYesOrNoUnderTheProgramsCaption)
{
    startWithScreens();
    const struct {
        ConfirmMessage message;
        const char16_t* text;
        const char16_t* answer;
        bool result;
    } cases[] = {
        {ConfirmMessage::DeleteAccount,
         u"Are you sure to delete this account? All transactions associated with this account will be deleted as well!",
         u"Yes", true},
        {ConfirmMessage::DeleteAccount,
         u"Are you sure to delete this account? All transactions associated with this account will be deleted as well!",
         u"No", false},
        {ConfirmMessage::DeleteTransaction, u"Are you sure to delete this transaction?", u"Yes", true},
        {ConfirmMessage::DeleteCategory, u"Are you sure to delete this category?", u"No", false},
    };
    for (const auto& c : cases) {
        // Empty until confirm has returned, which tells an unanswered question apart from the
        // answer No.
        std::optional<bool> result;
        // confirm waits for the answer inside the program while the test goes on, so the open box
        // can be inspected before one of its buttons is tapped.
        ASSERT_OK(driver.runInProgram([&] { result = screenHost().confirm(c.message); }));
        const ui::ModalInfo open = driver.openModal();
        EXPECT_EQ(open.kind, ui::ModalKind::Message);
        EXPECT_EQ(open.caption, u"Quorvel Plus");
        EXPECT_EQ(open.text, c.text);
        EXPECT_EQ(open.buttons, (std::vector<std::u16string>{u"Yes", u"No"}));
        ASSERT_OK(driver.tapText(c.answer));
        ASSERT_OK(driver.wait(1000));
        EXPECT_EQ(result, c.result) << sys::toUtf8(c.text);
    }
    const std::size_t shown = driver.messageLog().size();
    std::optional<bool> result;
    // A value without a question must return false at once, the same as No, so nothing gets
    // deleted. If a box did open, result would still be empty and the next check would fail.
    ASSERT_OK(driver.runInProgram([&] { result = screenHost().confirm(ConfirmMessage(5)); }));
    EXPECT_EQ(result, false);
    EXPECT_EQ(driver.messageLog().size(), shown) << "an unknown question is not asked";
}

TEST_F(ScreenHostTest, TheHostWindowShowsTheBackgroundPictureOrElseTheColourTheScreensSet)
{
    startWithScreens();
    const std::optional<gfx::Bitmap> background = gfx::decodeGif(context->programDirectory() / "background.gif");
    ASSERT_TRUE(background);
    // No screen has been entered yet, so the picture comes from the host window itself. The same
    // coordinates are used on both sides because the picture starts at the window's top left
    // corner, unscaled.
    EXPECT_EQ(driver.pixel(onDevice({120, 200})), background->pixel(120, 200));
    EXPECT_EQ(driver.pixel(onDevice({5, 260})), background->pixel(5, 260));
}

TEST_F(ScreenHostTest, WithoutABackgroundPictureTheHostWindowShowsPlainGreyOnceAScreenIsEntered)
{
    qm::testing::TemporaryFolder emptyProgramFolder;
    qm::testing::ScopedEnvironment environment;
    // Set before the shell starts, so that it starts with a program folder that holds no
    // background.gif.
    environment.set("QUORVEL_MONEY_PROGRAM_DIR", emptyProgramFolder.path().string());
    startWithScreens();
    // The grey does not come from the host: until a screen is entered, the window shows the
    // context's initial black.
    EXPECT_EQ(driver.pixel(onDevice({120, 200})), (gfx::Color{0, 0, 0})) << "the colour the context starts with";
    screenHost().navigate(0, NavigationMode::Plain, 0);
    // The last point, (239, 267), is the bottom right pixel of the 240 by 268 window, so the grey
    // has to reach its far edges.
    for (const gfx::Point p : {gfx::Point{0, 20}, gfx::Point{120, 200}, gfx::Point{239, 267}})
        EXPECT_EQ(driver.pixel(onDevice(p)), (gfx::Color{224, 224, 224}));
}

} // namespace
