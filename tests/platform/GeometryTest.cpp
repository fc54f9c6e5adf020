/*
 * Checks that rectangles are half-open, and that a painter's fill is shifted by its origin and cut
 * by its clip, read back from the bitmap's pixels.
 */
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Painter.h"

#include <gtest/gtest.h>

using namespace qm::gfx;

TEST(Geometry, RightAndBottomEdgesAreExclusive)
{
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_FALSE(r.contains({30, 20}));
    EXPECT_FALSE(r.contains({10, 40}));
    EXPECT_EQ(r.intersected({30, 20, 50, 40}), Rect{});
    EXPECT_EQ(r.united({}), r);
    EXPECT_EQ(r.intersected({25, 0, 100, 25}), (Rect{25, 20, 30, 25}));
}

TEST(Painter, FillRespectsOriginAndClip)
{
    Bitmap b(8, 8, rgb(255, 255, 255));
    Painter p(b);
    p.setOrigin({2, 2});
    p.setClip({0, 0, 3, 3});
    // Clip and fill both count from the origin: clip 0 to 3 moved by 2 covers pixels 2 to 4, so
    // pixel 5 stays white.
    p.fillRect({-5, -5, 10, 10}, rgb(255, 0, 0));
    EXPECT_EQ(b.pixel(1, 1), rgb(255, 255, 255));
    EXPECT_EQ(b.pixel(2, 2), rgb(255, 0, 0));
    EXPECT_EQ(b.pixel(4, 4), rgb(255, 0, 0));
    EXPECT_EQ(b.pixel(5, 5), rgb(255, 255, 255));
    {
        Painter::StateSaver saver(p);
        p.setClip({0, 0, 100, 100});
    }
    EXPECT_EQ(p.clipRect(), (Rect{0, 0, 3, 3}));
}
