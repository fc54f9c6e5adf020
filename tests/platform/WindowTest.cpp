// The window tree without a running loop: repainting what was invalidated (and only that), the
// order of windows for hit-testing and for the Driver's items, and what destroying a window does.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/EventLoop.h"

#include <gtest/gtest.h>

using namespace qm;
using gfx::Point;
using gfx::Rect;
using ui::Erase;
using ui::Window;

namespace {

constexpr gfx::Color red{255, 0, 0};
constexpr gfx::Color green{0, 255, 0};
constexpr gfx::Color blue{0, 0, 255};
constexpr gfx::Color white{255, 255, 255};

// Fills everything it may paint with its colour (far beyond its own rectangle, so that any missing
// clip shows) and counts its paints.
class Swatch : public Window {
public:
    Swatch(Window& parent, const Rect& rect, gfx::Color color)
        : Window(parent, rect)
        , color(color)
    {
    }
    void onPaint(gfx::Painter& painter, const Rect& clip) override
    {
        ++paints;
        lastClip = clip;
        painter.fillRect({-1000, -1000, 1000, 1000}, color);
    }
    // Changing the colour does not invalidate the window, so old pixels keep the old colour until
    // a repaint reaches them. The tests use this to tell painted areas from untouched ones.
    gfx::Color color;
    int paints = 0;
    Rect lastClip;
};

class Labels : public Window {
public:
    using Window::Window;
    // The rectangles are in the window's own coordinates; moving them to the screen, clipping them
    // and dropping covered ones is left to the screen's items().
    void listItems(std::vector<ui::ScreenItem>& items) const override { items.insert(items.end(), shown.begin(), shown.end()); }
    std::vector<ui::ScreenItem> shown;
};

class WindowTest : public ::testing::Test {
protected:
    // The order of these members matters: the loop is built on the backend and the screen belongs
    // to the loop, so they are created in this order and destroyed in reverse.
    backend::HeadlessBackend backend;
    ui::EventLoop loop{backend};
    ui::DeviceScreen& screen = loop.screen();

    gfx::Color at(int x, int y) const { return screen.bitmap().pixel(x, y); }
};

TEST_F(WindowTest, RepaintPaintsOnlyTheInvalidatedArea)
{
    Swatch w(screen, {10, 10, 110, 110}, red);
    // A new window needs no invalidate call: its whole area is painted by the first repaint.
    screen.repaint();
    EXPECT_EQ(w.paints, 1);
    EXPECT_EQ(at(10, 10), red);
    EXPECT_EQ(at(9, 9), white);
    EXPECT_EQ(at(110, 110), white);

    w.color = blue;
    w.invalidate({20, 20, 30, 40}, Erase::No);
    w.invalidate({25, 25, 35, 30}, Erase::No);
    screen.repaint();
    EXPECT_EQ(w.paints, 2) << "one repaint for everything invalidated since the last";
    // The two areas are joined into the box around both: {20, 20, 30, 40} and {25, 25, 35, 30}
    // give {20, 20, 35, 40}.
    EXPECT_EQ(w.lastClip, (Rect{20, 20, 35, 40}));
    EXPECT_EQ(at(30, 30), blue);
    // This is (34, 39) in the window, which lies in neither invalidated area but inside their
    // common box.
    EXPECT_EQ(at(44, 49), blue);
    EXPECT_EQ(at(29, 30), red);
    EXPECT_EQ(at(45, 30), red);
    EXPECT_EQ(at(30, 50), red);

    screen.repaint();
    EXPECT_EQ(w.paints, 2) << "nothing invalidated, nothing painted";
}

TEST_F(WindowTest, AChildPaintsThroughATranslatedPainterClippedToItsParent)
{
    Swatch parent(screen, {50, 50, 100, 100}, green);
    // On the screen the child spans (90, 40) to (130, 70), and the parent leaves (90, 50) to (100,
    // 70) of it. Less the child's origin (90, 40), that is the clip {0, 10, 10, 30}.
    Swatch child(parent, {40, -10, 80, 20}, red);
    screen.repaint();
    EXPECT_EQ(at(90, 50), red);
    EXPECT_EQ(at(99, 69), red);
    EXPECT_EQ(at(89, 50), green);
    EXPECT_EQ(at(90, 70), green);
    EXPECT_EQ(at(100, 50), white) << "clipped to the parent";
    EXPECT_EQ(at(90, 49), white);
    EXPECT_EQ(child.lastClip, (Rect{0, 10, 10, 30})) << "the clip in the child's own coordinates";
}

TEST_F(WindowTest, WhatAWindowRepaintsIsPaintedAgainByTheWindowsAboveItButNotBelow)
{
    // Siblings stack in the order they are created, the latest on top.
    Swatch below(screen, {0, 0, 60, 60}, blue);
    Swatch middle(screen, {20, 20, 120, 120}, green);
    Swatch above(screen, {100, 100, 200, 200}, red);
    Swatch apart(screen, {0, 200, 50, 250}, blue);
    screen.repaint();

    middle.color = white;
    middle.invalidate(Erase::No);
    screen.repaint();
    EXPECT_EQ(middle.paints, 2);
    EXPECT_EQ(above.paints, 2);
    // The middle window ends at 120 and this one starts at 100, so 20 pixels each way are shared.
    // They must be painted again, or the middle window's white would show through.
    EXPECT_EQ(above.lastClip, (Rect{0, 0, 20, 20})) << "only where the middle window overlaps it";
    EXPECT_EQ(below.paints, 1);
    EXPECT_EQ(apart.paints, 1);
    EXPECT_EQ(at(110, 110), red) << "the window above stays on top";
    EXPECT_EQ(at(30, 30), white);
    EXPECT_EQ(at(10, 10), blue);
}

TEST_F(WindowTest, ErasingFillsTheInvalidatedAreaWithTheBackgroundFirst)
{
    // A plain Window paints nothing itself, so any change of pixels here comes from erasing.
    Window plain(screen, {0, 0, 50, 50});
    plain.setBackground(red);
    plain.invalidate(Erase::Yes);
    screen.repaint();
    EXPECT_EQ(at(10, 10), red);

    plain.setBackground(blue);
    plain.invalidate(Erase::No);
    screen.repaint();
    EXPECT_EQ(at(10, 10), red) << "without erase the old pixels stay where the window paints nothing";

    plain.invalidate({0, 0, 20, 20}, Erase::Yes);
    screen.repaint();
    EXPECT_EQ(at(10, 10), blue);
    EXPECT_EQ(at(30, 30), red);
}

TEST_F(WindowTest, HidingMovingAndRaisingRepaintWhatTheyUncover)
{
    Swatch back(screen, {0, 0, 100, 100}, green);
    Swatch front(screen, {20, 20, 60, 60}, red);
    screen.repaint();
    EXPECT_EQ(at(30, 30), red);

    front.hide();
    screen.repaint();
    EXPECT_EQ(at(30, 30), green);
    EXPECT_EQ(back.lastClip, (Rect{20, 20, 60, 60}));
    // A hidden window is not painted, though the repainted area is exactly where it stood.
    EXPECT_EQ(front.paints, 1);

    front.show();
    // Both changes come before a single repaint, so the window appears only at its new place and
    // leaves no trace at the old one.
    front.setRect({50, 50, 90, 90});
    screen.repaint();
    EXPECT_EQ(at(30, 30), green);
    EXPECT_EQ(at(70, 70), red);

    back.raise();
    screen.repaint();
    EXPECT_EQ(at(70, 70), green);
    EXPECT_EQ(at(95, 95), green);
}

TEST_F(WindowTest, HitTestingFindsTheDeepestTopmostVisibleWindow)
{
    Window a(screen, {0, 0, 100, 100});
    Window b(screen, {50, 50, 150, 150});
    Window inB(b, {0, 0, 20, 20});
    const struct {
        // The point (60, 60) lies in a, b and inB at once; a point that no window covers gives the
        // screen itself.
        Point point;
        const Window* expected;
    } cases[] = {
        {{60, 60}, &inB}, {{80, 80}, &b}, {{10, 10}, &a}, {{200, 10}, &screen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screen.windowAt(c.point), c.expected) << c.point.x << "," << c.point.y;

    a.raise();
    // Order among siblings comes before depth: inB is nested deeper, but its parent b now lies
    // below a.
    EXPECT_EQ(screen.windowAt({60, 60}), &a);
    a.hide();
    EXPECT_EQ(screen.windowAt({60, 60}), &inB);
    inB.hide();
    EXPECT_EQ(screen.windowAt({60, 60}), &b);
}

TEST_F(WindowTest, ItemsComeTopmostFirstClippedAndWithoutThoseCoveredWhole)
{
    Labels under(screen, {0, 0, 100, 100});
    // The first item lies wholly under the window added next, the second sticks out by 20 pixels,
    // the third is entirely outside. The last is disabled, which does not keep it from being
    // listed.
    under.shown = {
        {u"Covered", {10, 10, 30, 20}, true},
        {u"Edge", {90, 0, 120, 10}, true},
        {u"Beyond", {150, 150, 160, 160}, true},
        {u"Greyed", {0, 90, 20, 100}, false},
    };
    Labels over(screen, {0, 0, 50, 50});
    Labels inOver(over, {10, 30, 50, 50});
    over.shown = {{u"Over", {0, 0, 10, 10}, true}};
    inOver.shown = {{u"Inner", {0, 0, 10, 10}, true}};

    auto texts = [&] {
        std::vector<std::u16string> t;
        for (const ui::ScreenItem& item : screen.items())
            t.push_back(item.text);
        return t;
    };
    // A child's items precede its parent's because it lies above it; items of one window keep the
    // order in which they were given.
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"Inner", u"Over", u"Edge", u"Greyed"}));
    const std::vector<ui::ScreenItem> items = screen.items();
    EXPECT_EQ(items[0].rect, (Rect{10, 30, 20, 40})) << "on the device screen";
    EXPECT_EQ(items[2].rect, (Rect{90, 0, 100, 10})) << "clipped to its window";
    EXPECT_FALSE(items[3].enabled);

    over.hide();
    // No repaint is needed in between: the list is worked out from the tree as it stands at the
    // call.
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"Covered", u"Edge", u"Greyed"}));
}

TEST_F(WindowTest, DestroyingAWindowUncoversItsAreaAndTakesItsChildrenOffTheScreen)
{
    // The parent is on the heap so that it can be destroyed while the child, a local object it
    // does not own, lives on.
    auto parent = std::make_unique<Swatch>(screen, Rect{0, 0, 100, 100}, red);
    Swatch child(*parent, {10, 10, 20, 20}, blue);
    const ui::WindowRef<Swatch> ref(parent.get());
    screen.repaint();
    EXPECT_EQ(at(15, 15), blue);

    parent.reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(screen.children().empty());
    // The child is detached, not destroyed: its links to parent and loop are cleared, so it holds
    // no pointer to the dead window, and it is painted no more.
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(child.loop(), nullptr);
    EXPECT_FALSE(child.isShown());
    screen.repaint();
    EXPECT_EQ(at(15, 15), white);
    EXPECT_EQ(child.paints, 1);
}

} // namespace

TEST_F(WindowTest, AWindowMovedToAnotherParentShowsAndHitTestsThereAndKeepsTheCapture)
{
    Swatch left(screen, {0, 0, 100, 100}, green);
    Swatch right(screen, {100, 0, 200, 100}, blue);
    Swatch bar(left, {10, 10, 20, 20}, red);
    bar.setCapture();
    screen.repaint();

    // The rectangle is kept and now counts from the new parent: {10, 10, 20, 20} inside a window
    // starting at x = 100 begins at (110, 10) on the screen.
    bar.setParent(right);
    screen.repaint();
    EXPECT_EQ(at(15, 15), green) << "its old place is uncovered";
    EXPECT_EQ(at(115, 15), red);
    EXPECT_EQ(screen.windowAt({115, 15}), &bar);
    EXPECT_EQ(bar.parent(), &right);
    EXPECT_TRUE(bar.hasCapture());

    // A window taken off the screen with its parent comes back with a new one.
    auto doomed = std::make_unique<Window>(screen, Rect{0, 0, 50, 50});
    Swatch orphan(*doomed, {0, 0, 10, 10}, red);
    doomed.reset();
    ASSERT_EQ(orphan.loop(), nullptr);
    orphan.setParent(left);
    EXPECT_EQ(orphan.loop(), &loop);
    screen.repaint();
    EXPECT_EQ(at(5, 5), red);
}

// Paints row y in a colour that depends on y + offset, like a list showing records from offset on.
class Rows : public Window {
public:
    using Window::Window;
    // The channels wrap at 256, but 7 is odd, so red alone repeats only after 256 rows. The rows
    // shown here stay below that, and a row in the wrong place always shows.
    static gfx::Color colorOf(int row) { return {std::uint8_t(row * 7), std::uint8_t(row * 13), 90}; }
    void onPaint(gfx::Painter& painter, const Rect& clip) override
    {
        clips.push_back(clip);
        // Only the clip is painted, so rows outside it show the right colour only if scrolling
        // really moved their pixels.
        for (int y = clip.top; y < clip.bottom; ++y)
            painter.fillRect({clip.left, y, clip.right, y + 1}, colorOf(y + offset));
    }
    int offset = 0;
    std::vector<Rect> clips;
};

TEST_F(WindowTest, ScrollingMovesThePixelsAndPaintsOnlyTheUncoveredStripUnlessCovered)
{
    Rows rows(screen, {20, 30, 120, 130});
    const Rect area{0, 10, 100, 90};
    // A failed ASSERT leaves just this lambda, not the test; the text passed in tells which step
    // failed.
    auto expectRowsShown = [&](const char* when) {
        for (int y = area.top; y < area.bottom; ++y)
            ASSERT_EQ(at(50, 30 + y), Rows::colorOf(y + rows.offset)) << when << ", row " << y;
        EXPECT_EQ(at(50, 30 + 5), Rows::colorOf(5)) << when << ": outside the area nothing moved";
    };
    screen.repaint();

    // Going 3 records on moves the pixels up and uncovers the last 3 rows; going 5 back uncovers
    // the first 5. A step of 80 is the full height of the area, so no pixel can be reused and all
    // of it is painted.
    const struct {
        int by;
        Rect painted;
    } steps[] = {{3, {0, 87, 100, 90}}, {-5, {0, 10, 100, 15}}, {80, {0, 10, 100, 90}}};
    for (const auto& step : steps) {
        // The offset has to change before the repaint, which paints the uncovered strip from it.
        // The pixels move against the records, hence the opposite sign in the scroll.
        rows.offset += step.by;
        rows.clips.clear();
        rows.scroll(area, 0, -step.by);
        screen.repaint();
        ASSERT_EQ(rows.clips.size(), 1u);
        EXPECT_EQ(rows.clips[0], step.painted) << "scrolled by " << step.by;
        expectRowsShown("after the scroll");
    }

    // In the coordinates of rows this window covers (80, 70) to (90, 80), inside the area; moving
    // the screen's pixels would drag its picture along.
    Window over(screen, {100, 100, 110, 110});
    // The new window's own first paint is done here, so that the clips recorded below come from
    // the scroll alone.
    screen.repaint();
    rows.offset += 1;
    rows.clips.clear();
    rows.scroll(area, 0, -1);
    screen.repaint();
    ASSERT_EQ(rows.clips.size(), 1u);
    EXPECT_EQ(rows.clips[0], area) << "a window over the area: the whole area is painted";
    expectRowsShown("under another window");
}
