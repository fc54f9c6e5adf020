// The scroll bar as a user meets it: its arrows, page areas and thumb tapped, held and dragged
// through the Driver, and the scroll codes its parent hears.

#include "platform/testing/Driver.h"
#include "platform/ui/ScrollBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qm;
using gfx::Point;
using gfx::Rect;
using qm::testing::Driver;
using ui::ScrollBar;
using ui::ScrollCode;
using ui::ScrollOrientation;

namespace {

// A parent that notes what its bar tells it and moves the bar the way a list would: one line,
// one page, or to the thumb.
class Listener : public ui::Window {
public:
    using Window::Window;
    // Notes the code and position as they arrive and moves the bar only afterwards. A line down
    // from 0 is therefore heard as "1@0", and the end of the scroll that follows it as "8@1". The
    // bar does not move by itself for arrows and pages: the parent has to set the new position.
    void onScroll(Window& bar, ScrollOrientation, ScrollCode code, int position) override
    {
        heard.push_back(std::to_string(int(code)) + "@" + std::to_string(position));
        auto& b = static_cast<ScrollBar&>(bar);
        switch (code) {
        case ScrollCode::LineUp:
            // No limit is checked here. At the minimum this asks for one less, and the bar stays
            // where it is, as the last tap case below expects.
            b.setPosition(b.position() - 1);
            break;
        case ScrollCode::LineDown:
            b.setPosition(b.position() + 1);
            break;
        case ScrollCode::PageUp:
            b.setPosition(b.position() - b.page());
            break;
        case ScrollCode::PageDown:
            b.setPosition(b.position() + b.page());
            break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack:
            // For the thumb the position sent is where the pen has taken it, so it is used
            // directly and not added to the present one.
            b.setPosition(position);
            break;
        case ScrollCode::Top:
            b.setPosition(b.minimum());
            break;
        case ScrollCode::Bottom:
            b.setPosition(b.maximum());
            break;
        case ScrollCode::EndScroll:
            break;
        }
    }
    // Empties the list as it returns it, so each expectation covers only what was heard since the
    // one before.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

struct Bars {
    Driver driver;
    Listener parent{driver.screen(), {0, 0, 240, 320}};
    // Vertical at x 220..236, y 20..220 (arrows 16 high); horizontal at y 250..266, x 20..220.
    ScrollBar vertical{parent, {220, 20, 236, 220}, ScrollOrientation::Vertical, 3};
    ScrollBar horizontal{parent, {20, 250, 220, 266}, ScrollOrientation::Horizontal, 4};
    Bars()
    {
        // Both bars get the same range and page, and they are the same length, so one list of
        // expected codes serves both.
        for (ScrollBar* bar : {&vertical, &horizontal}) {
            bar->setRange(0, 10);
            bar->setPage(5);
        }
    }
};

TEST(ScrollBar, ArrowsAndPageAreasSendTheirCodesThenEndScroll)
{
    Bars b;
    // The cases run in order and each starts where the last one left the bar: 0, 1, 6, 5, 0 and 0
    // again. They cannot be reordered without changing the numbers. Each bar keeps its own
    // position, so the horizontal one goes through the same steps.
    const struct {
        const char* what;
        Point vertical;
        Point horizontal;
        Heard heard;
    } cases[] = {
        {"line down", {228, 212}, {212, 258}, {"1@0", "8@1"}},
        {"page down, below the thumb", {228, 200}, {200, 258}, {"3@1", "8@6"}},
        {"line up", {228, 25}, {25, 258}, {"0@6", "8@5"}},
        {"page up, above the thumb", {228, 40}, {40, 258}, {"2@5", "8@0"}},
        {"line up at the top: the parent keeps the position", {228, 25}, {25, 258}, {"0@0", "8@0"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(b.driver.tap(c.vertical).failure, "");
        EXPECT_EQ(b.parent.take(), c.heard) << "vertical, " << c.what;
        ASSERT_EQ(b.driver.tap(c.horizontal).failure, "");
        EXPECT_EQ(b.parent.take(), c.heard) << "horizontal, " << c.what;
    }
}

TEST(ScrollBar, TheDraggedThumbTracksAndStopsAtBothEndsOfTheRange)
{
    Bars b;
    // The track is 168 long and the page a third of range and page: the thumb is 56 long, at 36..92.
    ASSERT_EQ(b.driver.down({228, 60}).failure, "");
    // The thumb can travel 168 - 56 = 112 pixels for 10 positions, or 11.2 each. A drag of 60
    // pixels is 5.4 positions, which is heard as 5.
    ASSERT_EQ(b.driver.move({228, 120}).failure, "");
    EXPECT_EQ(b.parent.take(), (Heard{"5@5"}));
    ASSERT_EQ(b.driver.move({228, 319}).failure, "");
    ASSERT_EQ(b.driver.up({228, 319}).failure, "");
    // Moving sends code 5 for each new place, and lifting sends code 4 with the final one before
    // the closing 8.
    EXPECT_EQ(b.parent.take(), (Heard{"5@10", "4@10", "8@10"})) << "beyond the end stops at the maximum";
    EXPECT_EQ(b.vertical.position(), 10);

    // The thumb now lies at 148..204.
    ASSERT_EQ(b.driver.down({228, 170}).failure, "");
    ASSERT_EQ(b.driver.move({228, 0}).failure, "");
    ASSERT_EQ(b.driver.up({228, 0}).failure, "");
    EXPECT_EQ(b.parent.take(), (Heard{"5@0", "4@0", "8@0"})) << "beyond the start stops at the minimum";

    // The thumb is back at 36..92, so the press lands on it. With no move in between there is no
    // code 5.
    ASSERT_EQ(b.driver.down({228, 60}).failure, "");
    ASSERT_EQ(b.driver.up({228, 60}).failure, "");
    EXPECT_EQ(b.parent.take(), (Heard{"4@0", "8@0"})) << "a thumb tapped in place reports where it stands";
}

TEST(ScrollBar, AHeldPressRepeatsWhileThePenStaysOnItsPart)
{
    Bars b;
    ASSERT_EQ(b.driver.down({228, 212}).failure, "");
    EXPECT_EQ(b.parent.take(), (Heard{"1@0"}));
    ASSERT_EQ(b.driver.wait(ScrollBar::repeatDelayMs - 1).failure, "");
    EXPECT_EQ(b.parent.take(), Heard{});
    // The first repeat comes when the delay is complete, one millisecond from here, and two more
    // follow a period apart. With the step made at the press, the bar has moved four times and
    // stands at 4.
    ASSERT_EQ(b.driver.wait(1 + 2 * ScrollBar::repeatPeriodMs).failure, "");
    EXPECT_EQ(b.parent.take(), (Heard{"1@1", "1@2", "1@3"}));
    // The pen leaves the arrow sideways but stays down. The hold is not over, so code 8 is sent
    // only when the pen is lifted.
    ASSERT_EQ(b.driver.move({100, 212}).failure, "");
    ASSERT_EQ(b.driver.wait(3 * ScrollBar::repeatPeriodMs).failure, "");
    EXPECT_EQ(b.parent.take(), Heard{}) << "off the arrow it pauses";
    ASSERT_EQ(b.driver.up({100, 212}).failure, "");
    EXPECT_EQ(b.parent.take(), (Heard{"8@4"}));

    // A held page area stops once the thumb has come to the pen.
    ASSERT_EQ(b.driver.down({228, 30}).failure, "");
    ASSERT_EQ(b.driver.wait(ScrollBar::repeatDelayMs + 3 * ScrollBar::repeatPeriodMs).failure, "");
    ASSERT_EQ(b.driver.up({228, 30}).failure, "");
    // At y 30 the pen is on the upper arrow, which covers 20..36, so line codes are heard. The
    // press sends one at 4, and the delay with three periods gives four repeats, the last at 0.
    EXPECT_EQ(b.parent.take(), (Heard{"0@4", "0@3", "0@2", "0@1", "0@0", "8@0"}));
}

TEST(ScrollBar, KeysOfAFocusedBarAndAnEmptyRange)
{
    Bars b;
    // The bar receives keys only while it has the focus, and the focus is set inside the running
    // program.
    ASSERT_EQ(b.driver.runInProgram([&] { b.vertical.setFocus(); }).failure, "");
    for (ui::Key key : {ui::Key::End, ui::Key::Up, ui::Key::Home, ui::Key::Down})
        ASSERT_EQ(b.driver.key(key).failure, "");
    // The keys take the bar from 0 to 10, 9, 0 and 1. Each key sends its own code with the
    // position before the move, then code 8 with the position after it.
    EXPECT_EQ(b.parent.take(), (Heard{"7@0", "8@10", "0@10", "8@9", "6@9", "8@0", "1@0", "8@1"}));

    b.vertical.setRange(0, 0);
    // The three points are the upper arrow, the track and the lower arrow. With minimum and
    // maximum equal, not even the closing code 8 is sent.
    for (Point p : {Point{228, 25}, Point{228, 100}, Point{228, 212}})
        ASSERT_EQ(b.driver.tap(p).failure, "");
    ASSERT_EQ(b.driver.key(ui::Key::Down).failure, "");
    EXPECT_EQ(b.parent.take(), Heard{}) << "nothing to scroll";
}

} // namespace
