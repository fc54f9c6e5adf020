// How a canvas hands the pen to its panes (first accepting pane keeps it to the pen-up, double
// taps activate), runs a popup loop (beeps, outside taps and focus loss, the 333 ms repeat on a
// held child window) and turns scroll-bar messages into scroll steps.

#include "ShellTesting.h"

#include "platform/sys/Beep.h"
#include "shell/Pane.h"
#include "shell/PaneListener.h"

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;
using gfx::Point;
using gfx::Rect;
using ui::ScrollCode;

namespace {

class CanvasTest : public ShellTest {
protected:
    void SetUp() override { startShell(); }

    // Shared by the listeners of a test, so the order of entries shows which pane was asked first.
    std::vector<std::string> log;
};

TEST_F(CanvasTest, TheFirstPaneThatAcceptsThePenDownGetsThePenUpWhereverThePenIsLifted)
{
    NotingListener first("first", log);
    NotingListener second("second", log);
    Pane a;
    a.bounds = {0, 0, 100, 100};
    a.setListener(&first);
    Pane b;
    b.bounds = {50, 50, 150, 150};
    b.setListener(&second);
    // The panes overlap from 50 to 100 in both directions, and their order in this list decides
    // who is asked first. (60, 60) lies in both, (120, 120) only in the second.
    showCanvas(0, {0, 0, 240, 268}, {&a, &b});

    ASSERT_OK(driver.down(onDevice({60, 60})));
    ASSERT_OK(driver.up(onDevice({120, 120})));
    EXPECT_EQ(log, (std::vector<std::string>{"first down", "first up"})) << "released over the other pane";

    log.clear();
    // The first pane is still asked, and so still logs the pen-down. By declining it loses the
    // pen-up as well, which goes to the second pane alone.
    first.acceptDown = false;
    ASSERT_OK(driver.wait(1000));
    ASSERT_OK(driver.tap(onDevice({60, 60})));
    EXPECT_EQ(log, (std::vector<std::string>{"first down", "second down", "second up"})) << "declined: the next pane";

    log.clear();
    ASSERT_OK(driver.wait(1000));
    ASSERT_OK(driver.tap(onDevice({200, 200})));
    EXPECT_TRUE(log.empty()) << "no pane there";
}

TEST_F(CanvasTest, ADoubleTapActivatesTheFirstPaneUnderThePenThatTakesIt)
{
    NotingListener first("first", log);
    Pane a;
    a.bounds = {0, 0, 100, 100};
    a.setListener(&first);
    showCanvas(0, {0, 0, 240, 268}, {&a});
    ASSERT_OK(driver.doubleTap(onDevice({30, 30})));
    // A double tap is down, up, down, up, yet three entries are expected: the second down arrives
    // as the activation and the last up reaches nobody.
    EXPECT_EQ(log, (std::vector<std::string>{"first down", "first up", "first activate"}))
        << "the second pen-down is the double tap, and its pen-up finds no pane holding the pen";
}

// Ends the popup loop of its canvas with its value when tapped.
class Choice : public PaneListener {
public:
    explicit Choice(int value)
        : value_(value)
    {
    }
    bool penUp(Point, Pane& pane) override
    {
        // Called from inside the loop it ends: value_ becomes the result of the runPopupLoop()
        // call still waiting in Opener.
        pane.canvas()->endPopupLoop(value_);
        return true;
    }

private:
    int value_;
};

// Opens the popup canvas when tapped and notes what the loop returned.
class Opener : public PaneListener {
public:
    bool penUp(Point, Pane&) override
    {
        // Does not return until the popup is closed, so a result is added when the loop ends, not
        // when it opens. This pen-up is still being handled while the popup's panes receive their
        // own taps.
        results.push_back(popup->runPopupLoop());
        return true;
    }
    Canvas* popup = nullptr;
    std::vector<int> results;
};

class PopupTest : public CanvasTest {
protected:
    void SetUp() override
    {
        // Starts the shell, which has to be done before a canvas can be asked for.
        CanvasTest::SetUp();
        popup = screenHost().canvas(1);
        opener.popup = popup;
        open.text = u"Open";
        open.bounds = open.textRect = {0, 0, 100, 30};
        open.setListener(&opener);
        showCanvas(0, {0, 0, 240, 268}, {&open});
        zero.text = u"Zero";
        zero.bounds = zero.textRect = {0, 0, 100, 30};
        zero.setListener(&zeroChoice);
        one.text = u"One";
        one.bounds = one.textRect = {0, 30, 100, 60};
        one.setListener(&oneChoice);
        // The canvas gets its panes and place here but is hidden again at once, so that "Zero"
        // appears on the screen only while the popup loop runs.
        showCanvas(1, {60, 100, 160, 180}, {&zero, &one}).hide();
    }

    // Taps "Open" (after a pause, so that taps in a row are not a double tap).
    void openPopup()
    {
        ASSERT_OK(driver.wait(1000));
        ASSERT_OK(driver.tapText(u"Open"));
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_OK(driver.expectModal(ui::ModalKind::Popup));
        ASSERT_OK(driver.expectText(u"Zero"));
    }

    Canvas* popup = nullptr;
    Opener opener;
    Choice zeroChoice{0};
    Choice oneChoice{1};
    Pane open;
    Pane zero;
    Pane one;
};

TEST_F(PopupTest, AChoiceEndsTheLoopWithItsValueAndASecondBeepAnOutsideTapWithMinusOneAndNone)
{
    // The beeps are counted from here: open 1, dismissed 1, open 2, "Zero" 3, open 4, "One" 5.
    const int before = driver.beeps();
    openPopup();
    EXPECT_EQ(driver.beeps(), before + 1) << "a beep as it opens";
    // A device point outside the popup, which covers 60 to 160 across and ends at row 180 of the
    // host window.
    ASSERT_OK(driver.tap({220, 300}));
    EXPECT_OK(driver.expectModal(ui::ModalKind::None));
    EXPECT_OK(driver.expectNoText(u"Zero"));
    EXPECT_EQ(driver.beeps(), before + 1) << "no second beep for a dismissal";

    openPopup();
    ASSERT_OK(driver.tapText(u"Zero"));
    EXPECT_OK(driver.expectModal(ui::ModalKind::None));
    // Zero must not be taken for a dismissal: -1 is the value that stands for that.
    EXPECT_EQ(driver.beeps(), before + 3) << "value 0 is a choice: the second beep";

    openPopup();
    ASSERT_OK(driver.tapText(u"One"));
    // One result for each opening, in order: the outside tap, then "Zero", then "One".
    EXPECT_EQ(opener.results, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(driver.beeps(), before + 5);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->hasCapture());
}

TEST_F(PopupTest, LosingTheFocusEndsTheLoopUnlessThePopupSaysOtherwise)
{
    // Exists only to take the focus away from the popup.
    ui::Window elsewhere(driver.screen(), {0, 300, 10, 310});
    openPopup();
    popup->setCloseOnFocusLoss(false);
    elsewhere.setFocus();
    ASSERT_OK(driver.wait(10));
    EXPECT_OK(driver.expectModal(ui::ModalKind::Popup)) << "kept open while it says so";

    // The other window already has the focus, so giving it the focus again would take nothing from
    // the popup. The popup has to get it back before it can lose it a second time.
    popup->setFocus();
    popup->setCloseOnFocusLoss(true);
    elsewhere.setFocus();
    ASSERT_OK(driver.wait(10));
    EXPECT_OK(driver.expectModal(ui::ModalKind::None));
    EXPECT_EQ(opener.results, (std::vector<int>{-1}));
}

// A child window of the popup that counts the pen-downs it gets and does not take the pen.
class Arrow : public ui::Window {
public:
    using ui::Window::Window;
    void onPenDown(Point) override { ++downs; }
    void onPenUp(Point) override { ++ups; }
    int downs = 0;
    int ups = 0;
};

TEST_F(PopupTest, APenHeldOnAChildWindowOfThePopupIsRepeatedEvery333Milliseconds)
{
    // Placed in the popup's own coordinates; its middle is (90, 70).
    Arrow arrow(*popup, {80, 60, 100, 80});
    openPopup();
    // The popup's top left, (60, 100), plus the arrow's middle gives (150, 170) in the host
    // window.
    const Point onArrow = onDevice({60 + 90, 100 + 70});
    ASSERT_OK(driver.down(onArrow));
    EXPECT_EQ(arrow.downs, 1) << "passed on at once";
    // One millisecond short of the interval, so the wait of 1 that follows pins the repeat to
    // exactly 333.
    ASSERT_OK(driver.wait(332));
    EXPECT_EQ(arrow.downs, 1);
    ASSERT_OK(driver.wait(1));
    EXPECT_EQ(arrow.downs, 2);
    // Two more intervals, 666 ms, bring the count from 2 to 4.
    ASSERT_OK(driver.wait(333 * 2));
    EXPECT_EQ(arrow.downs, 4);
    ASSERT_OK(driver.up(onArrow));
    EXPECT_EQ(arrow.ups, 1);
    // Long enough for three more repeats if the pen-up had not stopped them.
    ASSERT_OK(driver.wait(1000));
    EXPECT_EQ(arrow.downs, 4) << "no repeat once the pen is up";
    // The pen on a child window counts neither as a choice nor as a tap outside, so it takes the
    // tap below to end the loop.
    EXPECT_OK(driver.expectModal(ui::ModalKind::Popup));
    ASSERT_OK(driver.tap({220, 300}));
    EXPECT_EQ(opener.results, std::vector<int>{-1});
}

// Keeps a scroll bar and counts the position changes it hears of.
class Scrolling : public PaneListener {
public:
    void scrolled(Pane&, ui::ScrollOrientation) override { ++changes; }
    int changes = 0;
};

TEST_F(CanvasTest, TheScrollStepMovesTheBarByTheCodeAndReportsOnlyAChange)
{
    // The bar is not tied to the listener. The test calls verticalScroll() itself, which lets it
    // pass any code and any start position without a pen.
    ui::ScrollBar bar(*host, {228, 0, 240, 120}, ui::ScrollOrientation::Vertical);
    Scrolling listener;
    Pane pane;
    // given is the thumb's position and matters for the two thumb codes alone. With range 1 to 9
    // and page 3, a page up from 5 gives 2, and one from 2 would give -1 and is cut to 1. A page
    // down from 8 would give 11 and is cut to 9. The page size does not shorten the reach:
    // position 9 can be taken.
    const struct {
        ScrollCode code;
        int from;
        int given;
        int to;
    } cases[] = {
        {ScrollCode::LineUp, 5, 0, 4},    {ScrollCode::LineUp, 2, 0, 1},       {ScrollCode::LineUp, 1, 0, 1},
        {ScrollCode::LineDown, 5, 0, 6},  {ScrollCode::LineDown, 9, 0, 9},     {ScrollCode::PageUp, 5, 0, 2},
        {ScrollCode::PageUp, 2, 0, 1},    {ScrollCode::PageDown, 5, 0, 8},     {ScrollCode::PageDown, 8, 0, 9},
        {ScrollCode::PageDown, 9, 0, 9},  {ScrollCode::ThumbPosition, 5, 7, 7}, {ScrollCode::ThumbTrack, 5, 2, 2},
        {ScrollCode::Top, 5, 0, 1},       {ScrollCode::Bottom, 5, 0, 9},       {ScrollCode::EndScroll, 5, 0, 5},
    };
    for (const auto& c : cases) {
        bar.setRange(1, 9);
        bar.setPage(3);
        bar.setPosition(c.from);
        // Cleared after the bar is preset, so that only reports from the call below are counted.
        listener.changes = 0;
        listener.verticalScroll(c.code, c.given, bar, pane);
        EXPECT_EQ(bar.position(), c.to) << int(c.code) << " from " << c.from;
        // A step that ends where it began reports nothing, such as a line up at 1 or the end of
        // scrolling at 5.
        EXPECT_EQ(listener.changes, c.to != c.from ? 1 : 0) << int(c.code) << " from " << c.from;
    }
}

TEST_F(CanvasTest, TappingTheDownArrowOfABarAtItsMaximumChangesNothing)
{
    Scrolling listener;
    Pane pane;
    // The pane ends at 200 and the bar begins at 228, so both taps land on the bar and not on the
    // pane.
    pane.bounds = {0, 0, 200, 120};
    pane.setListener(&listener);
    Canvas& canvas = showCanvas(0, {0, 0, 240, 268}, {&pane});
    ui::ScrollBar bar(canvas, {228, 0, 240, 120}, ui::ScrollOrientation::Vertical);
    listener.setVerticalScrollBar(&bar);
    bar.setRange(0, 4);
    bar.setPage(1);
    bar.setPosition(4);
    ASSERT_OK(driver.tap(onDevice({234, 118})));
    EXPECT_EQ(bar.position(), 4);
    EXPECT_EQ(listener.changes, 0);

    ASSERT_OK(driver.wait(1000));
    ASSERT_OK(driver.tap(onDevice({234, 1})));
    EXPECT_EQ(bar.position(), 3) << "the up arrow steps back one";
    // Also shows that the listener is connected, so the zero after the first tap means no change
    // and not an unheard one.
    EXPECT_EQ(listener.changes, 1);
}

} // namespace
