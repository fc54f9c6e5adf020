// The running loop, played through the Driver: where pen, keys and text go (capture, focus,
// double taps), timers on the virtual clock, nested modal loops and what ends them, including the
// destruction of the modal window and quitting.

#include "platform/sys/TextConversion.h"
#include "platform/testing/Driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace qm;
using gfx::Point;
using gfx::Rect;
using qm::testing::Driver;
using ui::EventLoop;
using ui::Window;

namespace {

using Log = std::vector<std::string>;

// Declared ahead because Recorder calls it, while its body needs the complete Recorder for the
// cast.
std::string nameOf(const Window* w);

// Writes every message it gets to a log shared with the other recorders, as "name what ...".
class Recorder : public Window {
public:
    Recorder(Window& parent, const Rect& rect, std::string name, Log& log)
        : Window(parent, rect)
        , name(std::move(name))
        , log_(log)
    {
    }
    // The message is logged before the action runs, so what the action causes, such as a capture
    // notice, comes after it in the log. The point is in the window's own coordinates: a tap at
    // 150,50 reaches a window whose left edge is at 100 as 50,50.
    void onPenDown(Point p) override
    {
        note("down", p);
        if (penDownAction)
            penDownAction();
    }
    void onPenMove(Point p) override { note("move", p); }
    void onPenUp(Point p) override
    {
        note("up", p);
        if (penUpAction)
            penUpAction();
    }
    void onDoubleTap(Point p) override { note("double", p); }
    void onKey(ui::Key key) override { log_.push_back(name + " key " + std::to_string(int(key))); }
    void onText(std::u16string_view text) override { log_.push_back(name + " text " + sys::toUtf8(text)); }
    void onFocusGained(Window* previous) override { log_.push_back(name + " focus from " + nameOf(previous)); }
    void onFocusLost(Window* next) override { log_.push_back(name + " focus to " + nameOf(next)); }
    void onCaptureGained() override { log_.push_back(name + " capture"); }
    void onCaptureLost(Window* next) override { log_.push_back(name + " capture to " + nameOf(next)); }
    void onTimer(int id) override
    {
        log_.push_back(name + " timer " + std::to_string(id) + " at " + std::to_string(loop()->now()));
        if (timerAction)
            timerAction();
    }

    std::string name;
    std::function<void()> penDownAction;
    std::function<void()> penUpAction;
    std::function<void()> timerAction;

private:
    void note(const char* what, Point p) { log_.push_back(name + " " + what + " " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    // Not owned: the log must outlive the recorder, so the tests declare it first.
    Log& log_;
};

std::string nameOf(const Window* w)
{
    // The cast gives null both for a null pointer and for a window that is no Recorder, so either
    // one is logged as none.
    const auto* r = dynamic_cast<const Recorder*>(w);
    return r ? r->name : "none";
}

// Takes the log written so far, so each step checks only what it caused.
Log take(Log& log) { return std::exchange(log, {}); }

TEST(EventLoop, TheCaptureGetsThePenEvenOutsideItselfUntilReleased)
{
    Driver driver;
    Log log;
    Recorder a(driver.screen(), {0, 0, 100, 100}, "A", log);
    Recorder b(driver.screen(), {100, 0, 200, 100}, "B", log);
    a.penDownAction = [&] { a.setCapture(); };
    a.penUpAction = [&] { a.releaseCapture(); };

    ASSERT_EQ(driver.down({10, 10}).failure, "");
    ASSERT_EQ(driver.move({150, 50}).failure, "");
    // The pen is over B by now, yet A gets the move and the up, in its own coordinates. A's pen-up
    // handler then releases the capture.
    ASSERT_EQ(driver.up({150, 50}).failure, "");
    EXPECT_EQ(take(log), (Log{"A down 10,10", "A capture", "A move 150,50", "A up 150,50", "A capture to none"}));

    ASSERT_EQ(driver.tap({150, 50}).failure, "");
    EXPECT_EQ(take(log), (Log{"B down 50,50", "B up 50,50"})) << "released: the pen goes to the window under it";

    a.setCapture();
    b.setCapture();
    // When the capture passes straight from one window to another, the loser is told first, then
    // the winner.
    EXPECT_EQ(take(log), (Log{"A capture", "A capture to B", "B capture"}));
    EXPECT_TRUE(b.hasCapture());
    EXPECT_FALSE(a.hasCapture());
}

TEST(EventLoop, KeysAndTextGoToTheFocusedWindowAndFocusMovesWithNotice)
{
    Driver driver;
    Log log;
    Recorder a(driver.screen(), {0, 0, 100, 100}, "A", log);
    Recorder b(driver.screen(), {100, 0, 200, 100}, "B", log);

    ASSERT_EQ(driver.key(ui::Key::Enter).failure, "");
    EXPECT_EQ(take(log), Log{}) << "no focus: dropped";

    a.setFocus();
    ASSERT_EQ(driver.type(u"h\u00e9").failure, "");
    // The two characters arrive in a single onText call and are logged as UTF-8, where the second
    // takes two bytes.
    EXPECT_EQ(take(log), (Log{"A focus from none", "A text h\xc3\xa9"}));

    b.setFocus();
    ASSERT_EQ(driver.key(ui::Key::Tab).failure, "");
    EXPECT_EQ(take(log), (Log{"A focus to B", "B focus from A", "B key " + std::to_string(int(ui::Key::Tab))}));
}

TEST(EventLoop, ASecondPenDownNearTheFirstAndSoonAfterIsADoubleTap)
{
    Driver driver;
    Log log;
    Recorder a(driver.screen(), {0, 0, 100, 100}, "A", log);
    Recorder b(driver.screen(), {100, 0, 200, 100}, "B", log);
    // Both limits are inclusive. From 50,50 a shift of 4 pixels in each direction still pairs and
    // 5 in one does not; 500 ms still pairs and 501 does not.
    const struct {
        Point second;
        int msBetween;
        bool isDouble;
    } cases[] = {
        {{50, 50}, 0, true},    {{54, 46}, 0, true},   {{55, 50}, 0, false},
        {{50, 50}, 500, true},  {{50, 50}, 501, false}, {{105, 50}, 0, false}, // another window
    };
    for (const auto& c : cases) {
        ASSERT_EQ(driver.tap({50, 50}).failure, "");
        ASSERT_EQ(driver.wait(c.msBetween).failure, "");
        ASSERT_EQ(driver.tap(c.second).failure, "");
        const Log seen = take(log);
        // The entries are down, up, the second down or double, and up. Index 2 below is the one
        // that tells them apart, and it must exist before it is read.
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen[2].find("double") != std::string::npos, c.isDouble)
            << seen[2] << " after " << c.msBetween << " ms";
        // Longer than the 500 ms limit, so the next case's first tap cannot pair with this one's
        // second.
        ASSERT_EQ(driver.wait(1000).failure, "");
    }

    ASSERT_EQ(driver.doubleTap({20, 20}).failure, "");
    ASSERT_EQ(driver.tap({20, 20}).failure, "");
    EXPECT_EQ(take(log), (Log{"A down 20,20", "A up 20,20", "A double 20,20", "A up 20,20", "A down 20,20", "A up 20,20"}))
        << "a third tap starts anew";
}

TEST(EventLoop, AWindowThatIgnoresDoubleTapsGetsTwoPenDowns)
{
    // Leaves onDoubleTap to Window, whose own handling must end in onPenDown for the count to
    // reach 2.
    struct Counter : Window {
        using Window::Window;
        void onPenDown(Point) override { ++downs; }
        int downs = 0;
    };
    Driver driver;
    Counter counter(driver.screen(), {0, 0, 100, 100});
    ASSERT_EQ(driver.doubleTap({5, 5}).failure, "");
    EXPECT_EQ(counter.downs, 2);
}

TEST(EventLoop, TimersFireInOrderEachAtItsDueTime)
{
    Driver driver;
    Log log;
    Recorder t(driver.screen(), {0, 0, 10, 10}, "T", log);
    // Timers repeat, and each next due time counts from the last one. The wait to 300 is too short
    // for either; the second wait ends at 1000, so 333, 666 and 999 interleave with 500 and 1000,
    // the end itself included.
    t.startTimer(1, 333);
    t.startTimer(2, 500);

    ASSERT_EQ(driver.wait(300).failure, "");
    EXPECT_EQ(take(log), Log{});
    ASSERT_EQ(driver.wait(700).failure, "");
    EXPECT_EQ(take(log), (Log{"T timer 1 at 333", "T timer 2 at 500", "T timer 1 at 666", "T timer 1 at 999", "T timer 2 at 1000"}));

    t.stopTimer(1);
    // The second timer is next due at 1500 and would fire again at 2000, just when the wait ends.
    // A single entry shows that stopping it inside its own handler takes effect.
    t.timerAction = [&] { t.stopTimer(2); };
    ASSERT_EQ(driver.wait(1000).failure, "");
    EXPECT_EQ(take(log), (Log{"T timer 2 at 1500"})) << "a handler can stop its own timer";
}

// A popup as the screens' canvases run them: shown on top with the focus and the capture, it runs
// a nested loop that a tap inside ends with 1 and a tap outside with -1.
class Popup : public Window {
public:
    // With an owner, the address of the pointer that holds this popup, a tap inside destroys the
    // popup instead of giving a result.
    Popup(Window& parent, const Rect& rect, std::unique_ptr<Popup>* owner = nullptr)
        : Window(parent, rect)
        , owner_(owner)
    {
        hide();
    }

    int run()
    {
        show();
        raise();
        setFocus();
        setCapture();
        // The popup can be run again, and a result left from the last run would make the end
        // condition true at once.
        result_.reset();
        // Blocks here while the nested loop handles messages, among them the pen-down that sets
        // the result. The popup may be destroyed meanwhile, so how the loop ended must be checked
        // before any member is used.
        const EventLoop::ModalEnd end = loop()->runModal(*this, [this] { return result_.has_value(); });
        if (end == EventLoop::ModalEnd::WindowGone)
            return -2; // this is gone: touch nothing
        releaseCapture();
        hide();
        // A loop ended by quitting leaves no result, and that gives the same -1 as a tap outside.
        return result_.value_or(-1);
    }

    void onPenDown(Point p) override
    {
        // Points outside arrive here because run took the capture. For a popup at 20,100 a tap at
        // 10,300 comes in as -10,200.
        if (!localRect().contains(p)) {
            result_ = -1;
        } else if (owner_) {
            // Nothing in this handler may follow the reset, since the object and its members are
            // gone. The loop then reports WindowGone and run returns -2.
            owner_->reset(); // the popup destroys itself from inside its own loop
        } else {
            result_ = 1;
        }
    }
    // The single item covers the whole popup, so tapText on Choice lands inside it.
    void listItems(std::vector<ui::ScreenItem>& items) const override { items.push_back({u"Choice", localRect(), true}); }
    ui::ModalInfo modalInfo() const override { return {ui::ModalKind::Popup, {}, {}, {}}; }

private:
    std::unique_ptr<Popup>* owner_;
    std::optional<int> result_;
};

// Opens its popup when tapped (on pen-up, as the program's buttons act) and keeps the results.
class Opener : public Window {
public:
    Opener(Window& parent, const Rect& rect, std::unique_ptr<Popup>& popup)
        : Window(parent, rect)
        , popup_(popup)
    {
    }
    // Does not return until the popup's loop has ended, and stores the result then. The pointer
    // behind popup_ must be set before the first tap.
    void onPenUp(Point) override { results.push_back(popup_->run()); }
    std::vector<int> results;

private:
    // Refers to the pointer, not to the popup, so the popup can be created after the opener and
    // destroyed while it runs.
    std::unique_ptr<Popup>& popup_;
};

TEST(EventLoop, ANestedLoopWaitsForInputAndEndsOnATapOutside)
{
    Driver driver;
    std::unique_ptr<Popup> popup;
    Opener opener(driver.screen(), {0, 0, 240, 40}, popup);
    popup = std::make_unique<Popup>(driver.screen(), Rect{20, 100, 220, 200});

    ASSERT_EQ(driver.tap({10, 10}).failure, "");
    EXPECT_TRUE(opener.results.empty()) << "the tap returned while the nested loop waits";
    EXPECT_EQ(driver.expectModal(ui::ModalKind::Popup).failure, "");
    EXPECT_EQ(driver.expectText(u"Choice").failure, "");

    ASSERT_EQ(driver.tap({10, 300}).failure, "");
    EXPECT_EQ(opener.results, std::vector<int>{-1});
    EXPECT_EQ(driver.expectModal(ui::ModalKind::None).failure, "");
    EXPECT_EQ(driver.expectNoText(u"Choice").failure, "");
    EXPECT_FALSE(popup->hasCapture());

    ASSERT_EQ(driver.tap({10, 10}).failure, "");
    ASSERT_EQ(driver.tapText(u"Choice").failure, "");
    EXPECT_EQ(opener.results, (std::vector<int>{-1, 1}));
}

TEST(EventLoop, DestroyingTheModalWindowDuringItsLoopEndsTheLoop)
{
    enum class By { ItsOwnPenHandler, AnotherWindowsTimer };
    for (const By by : {By::ItsOwnPenHandler, By::AnotherWindowsTimer}) {
        SCOPED_TRACE(by == By::ItsOwnPenHandler ? "by its own pen handler" : "by another window's timer");
        Driver driver;
        Log log;
        std::unique_ptr<Popup> popup;
        Opener opener(driver.screen(), {0, 0, 240, 40}, popup);
        Recorder killer(driver.screen(), {0, 300, 10, 310}, "K", log);
        popup = std::make_unique<Popup>(driver.screen(), Rect{20, 100, 220, 200},
                                        by == By::ItsOwnPenHandler ? &popup : nullptr);
        // Turns false when the popup is destroyed, so its end can be checked without touching the
        // dead window.
        const ui::WindowRef<Popup> ref(popup.get());

        ASSERT_EQ(driver.tap({10, 10}).failure, "");
        ASSERT_EQ(driver.expectModal(ui::ModalKind::Popup).failure, "");
        if (by == By::ItsOwnPenHandler) {
            ASSERT_EQ(driver.tap({50, 150}).failure, "");
        } else {
            // The nested loop must also serve timers of windows other than the modal one. This
            // timer is due at 100, exactly where the wait ends.
            killer.timerAction = [&] { popup.reset(); };
            killer.startTimer(1, 100);
            ASSERT_EQ(driver.wait(100).failure, "");
        }
        EXPECT_FALSE(ref);
        EXPECT_EQ(opener.results, std::vector<int>{-2});
        EXPECT_EQ(driver.expectModal(ui::ModalKind::None).failure, "");
        EXPECT_EQ(driver.expectNoText(u"Choice").failure, "");
        // Drops the timer's entry, so that the next check sees the pen messages alone. Those reach
        // K because the capture went with the popup.
        take(log);
        ASSERT_EQ(driver.tap({5, 305}).failure, "");
        EXPECT_EQ(take(log), (Log{"K down 5,5", "K up 5,5"})) << "the program goes on";
    }
}

TEST(EventLoop, QuitEndsEveryNestedLoopAndTheProgram)
{
    Driver driver;
    Log log;
    std::unique_ptr<Popup> popup;
    Opener opener(driver.screen(), {0, 0, 240, 40}, popup);
    Recorder quitter(driver.screen(), {0, 300, 10, 310}, "Q", log);
    popup = std::make_unique<Popup>(driver.screen(), Rect{20, 100, 220, 200});
    ASSERT_EQ(driver.tap({10, 10}).failure, "");

    quitter.timerAction = [&] {
        // The first code counts: the second call changes nothing, and 7 is what the driver
        // reports.
        driver.loop().quit(7);
        driver.loop().quit(8);
    };
    quitter.startTimer(1, 10);
    EXPECT_EQ(driver.wait(10).failure, "the program has ended (exit code 7)");
    // The popup still exists but has no result, so run gives -1 and not -2.
    EXPECT_EQ(opener.results, std::vector<int>{-1});
    EXPECT_EQ(driver.exitCode(), 7);
    EXPECT_EQ(driver.tap({10, 10}).failure, "the program has ended (exit code 7)");
}

} // namespace
