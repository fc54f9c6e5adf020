// The button strip as a screen uses it: the images of "btncmds.gif" at the seven places, the held
// picture while the pen is down, and acting only on a button the pen went down and came up on.

#include "ShellTesting.h"

#include "platform/gfx/GifDecoder.h"
#include "shell/ButtonStrip.h"

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;
using gfx::Point;
using gfx::Rect;

namespace {

// The screen's part: passes the pen to the strip and acts on the button the strip reports.
class StripUser : public PaneListener {
public:
    explicit StripUser(ButtonStrip& strip)
        : strip_(strip)
    {
    }
    // The strip's answer is handed back unchanged, because a pane that declines the pen-down does
    // not get the pen-up.
    bool penDown(Point p, Pane& pane) override { return strip_.buttonListener().penDown(p, pane); }
    bool penUp(Point p, Pane& pane) override
    {
        // The pen-up goes to the strip before pressedIndex() is read, so the index belongs to this
        // release. A negative index means no button was pressed.
        if (strip_.buttonListener().penUp(p, pane) && strip_.pressedIndex() >= 0)
            acted.push_back(strip_.pressedIndex());
        return true;
    }
    // Holds image indices, not places: a tap at place 0, which shows image 7, adds 7.
    std::vector<int> acted;

private:
    ButtonStrip& strip_;
};

class ButtonStripTest : public ShellTest {
protected:
    void SetUp() override
    {
        startShell();
        strip = std::make_unique<ButtonStrip>();
        // StripUser keeps a reference to the strip, so the strip has to exist first.
        user = std::make_unique<StripUser>(*strip);
        strip->bounds = Rect::fromSize(4, 234, 232, 30);
        strip->setListener(user.get());
        // The arguments are place, then image. Places 2 to 5 stay without a button, and image 25
        // is chosen for place 6 because it has no square of its own.
        strip->showButton(0, 7, Visibility::Shown);
        strip->showButton(1, 1, Visibility::Shown);
        strip->showButton(6, 25, Visibility::Shown);
        showCanvas(0, {0, 0, 240, 268}, {strip.get()});
        rest = gfx::decodeGif(context->programDirectory() / "btncmds.gif");
        held = gfx::decodeGif(context->programDirectory() / "btncmdsd.gif");
        // The tests dereference both pictures. A fatal failure in SetUp keeps the test body from
        // running with an empty one.
        ASSERT_TRUE(rest && held);
    }

    // The device point in the middle of place p.
    static Point place(int p)
    {
        // The steps between places are uneven (34, 34, 34, 36, 32, 32), hence a table. Place 1
        // gives 4 + 34 + 15 = 53 across and 249 down.
        constexpr int x[] = {0, 34, 68, 102, 138, 170, 202};
        return onDevice({4 + x[p] + 15, 234 + 15});
    }

    // Whether place p shows the square of picture at sourceX.
    bool shows(int p, const gfx::Bitmap& picture, int sourceX)
    {
        // Must stay in step with the table in place(), or taps and picture checks would mean
        // different squares.
        constexpr int x[] = {0, 34, 68, 102, 138, 170, 202};
        driver.pixel({0, 0});
        const gfx::Bitmap& screen = driver.screen().bitmap();
        // Screen pixels are device pixels, so 26 is added to the strip's top: its row 0 is device
        // row 260. For place 1 and sourceX 30, columns 38 to 67 are compared with picture columns
        // 30 to 59. One differing pixel is enough for false.
        for (int y = 0; y < 30; ++y)
            for (int dx = 0; dx < 30; ++dx)
                if (screen.pixel(4 + x[p] + dx, 26 + 234 + y) != picture.pixel(sourceX + dx, y))
                    return false;
        return true;
    }

    std::unique_ptr<ButtonStrip> strip;
    std::unique_ptr<StripUser> user;
    std::optional<gfx::Bitmap> rest;
    std::optional<gfx::Bitmap> held;
};

TEST_F(ButtonStripTest, EachPlaceShowsItsImageAndAHeldButtonTheHeldPicture)
{
    EXPECT_TRUE(shows(0, *rest, 7 * 30));
    EXPECT_TRUE(shows(1, *rest, 1 * 30));
    EXPECT_TRUE(shows(6, *rest, 0)) << "images from 22 on show the first square";

    ASSERT_OK(driver.down(place(1)));
    EXPECT_TRUE(shows(1, *held, 30));
    EXPECT_TRUE(shows(0, *rest, 7 * 30));
    ASSERT_OK(driver.up(place(1)));
    EXPECT_TRUE(shows(1, *rest, 30));
    EXPECT_EQ(user->acted, std::vector<int>{1});
}

TEST_F(ButtonStripTest, OnlyAButtonThePenWentDownAndCameUpOnActs)
{
    const struct {
        Point down;
        Point up;
        std::vector<int> acted;
        const char* what;
    } cases[] = {
        {place(0), place(0), {7}, "down and up on the back button"},
        {place(0), place(1), {}, "released over another button"},
        {place(1), onDevice({120, 100}), {}, "released off the strip"},
        {place(3), place(3), {}, "a place without a button"},
        {place(6), place(6), {25}, "an image without a square of its own"},
    };
    for (const auto& c : cases) {
        user->acted.clear();
        // Without the pause, this pen-down could count as the second half of a double tap begun in
        // the previous case.
        ASSERT_OK(driver.wait(1000));
        ASSERT_OK(driver.down(c.down));
        ASSERT_OK(driver.move(c.up));
        ASSERT_OK(driver.up(c.up));
        EXPECT_EQ(user->acted, c.acted) << c.what;
        EXPECT_TRUE(shows(0, *rest, 7 * 30) && shows(1, *rest, 30)) << c.what << ": every button back at rest";
    }
}

TEST_F(ButtonStripTest, HidingEveryButtonLeavesNothingToTap)
{
    strip->hideAll();
    strip->invalidate(Update::Later);
    ASSERT_OK(driver.tap(place(0)));
    EXPECT_TRUE(user->acted.empty());
    EXPECT_FALSE(shows(0, *rest, 7 * 30));
    strip->showButton(9, 7, Visibility::Shown);
    // hitTest takes the coordinates that bounds uses, so the host's origin is taken off the device
    // point again. Place 0 was hidden above, and showing place 9 must not bring a button back
    // there.
    EXPECT_EQ(strip->hitTest(place(0) - hostOrigin), -1) << "place 9 is no place";
}

} // namespace
