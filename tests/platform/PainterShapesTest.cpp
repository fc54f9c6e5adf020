// The painter's shapes, pixel by pixel, where the panes and charts depend on exact placement.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace qm::gfx;

namespace {

constexpr Color white = rgb(255, 255, 255);
constexpr Color black = rgb(0, 0, 0);
constexpr Color red = rgb(255, 0, 0);
constexpr Color green = rgb(0, 255, 0);

// One character a pixel: '.' white, '#' black, 'r' red, 'g' green, '?' anything else.
std::string picture(const Bitmap& b)
{
    // Ends each row with a newline, so a failed comparison prints both bitmaps as readable rows.
    // The match is on exact colour values: a blended edge pixel would show as '?' and fail the
    // case.
    std::string out;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Color c = b.pixel(x, y);
            out += c == white ? '.' : c == black ? '#' : c == red ? 'r' : c == green ? 'g' : '?';
        }
        out += '\n';
    }
    return out;
}

// Gathers coordinates as (x, y) pairs by exact colour. Callers use the size as a pixel count and
// the entries to compare one bitmap with another.
std::set<std::pair<int, int>> pixelsOf(const Bitmap& b, Color c)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) == c)
                out.insert({x, y});
    return out;
}

struct ShapeCase {
    const char* name;
    Size size;
    // Sets its own pen, brush and origin, since each case starts with a new painter.
    std::function<void(Painter&)> draw;
    const char* expected;
};

} // namespace

TEST(PainterShapes, DrawExactPixels)
{
    // Rectangles are given as left, top, right, bottom, with right and bottom excluded: {1, 1, 6,
    // 4} covers columns 1 to 5 and rows 1 to 3. A wider pen grows inwards, so with 2 pixels {1, 1,
    // 7, 7} keeps its 6 by 6 extent and only a 2 by 2 fill remains. In the 3-D frame the dark
    // colour owns the top right and bottom left corners.
    const std::vector<ShapeCase> cases = {
        {"rectangle: outline inside, right and bottom edges excluded", {7, 5},
         [](Painter& p) { p.setPen(black); p.setBrush(red); p.drawRect({1, 1, 6, 4}); },
         ".......\n"
         ".#####.\n"
         ".#rrr#.\n"
         ".#####.\n"
         ".......\n"},
        {"rectangle with a 2-pixel pen", {8, 7},
         [](Painter& p) { p.setPen(black, 2); p.setBrush(red); p.drawRect({1, 1, 7, 7}); },
         "........\n"
         ".######.\n"
         ".######.\n"
         ".##rr##.\n"
         ".##rr##.\n"
         ".######.\n"
         ".######.\n"},
        {"rectangle without pen fills it whole; without brush only the outline", {7, 4},
         [](Painter& p) {
             // Without a pen the fill takes the whole box, columns 0 to 2 and rows 0 to 2. The
             // second box starts at column 3, so the two meet without sharing a pixel.
             p.setNoPen(); p.setBrush(red); p.drawRect({0, 0, 3, 3});
             p.setPen(black); p.setNoBrush(); p.drawRect({3, 0, 7, 4});
         },
         "rrr####\n"
         "rrr#..#\n"
         "rrr#..#\n"
         "...####\n"},
        {"rounded rectangle: corners cut by the corner ellipse", {10, 7},
         [](Painter& p) { p.setPen(black); p.setBrush(red); p.drawRoundRect({0, 0, 10, 7}, 6, 6); },
         ".########.\n"
         "#rrrrrrrr#\n"
         "#rrrrrrrr#\n"
         "#rrrrrrrr#\n"
         "#rrrrrrrr#\n"
         "#rrrrrrrr#\n"
         ".########.\n"},
        {"rounded rectangle with large corners", {12, 8},
         [](Painter& p) { p.setPen(black); p.setBrush(red); p.drawRoundRect({0, 0, 12, 8}, 8, 8); },
         "..########..\n"
         ".#rrrrrrrr#.\n"
         "#rrrrrrrrrr#\n"
         "#rrrrrrrrrr#\n"
         "#rrrrrrrrrr#\n"
         "#rrrrrrrrrr#\n"
         ".#rrrrrrrr#.\n"
         "..########..\n"},
        {"ellipse fills its box and touches all four sides", {13, 9},
         [](Painter& p) { p.setPen(black); p.setBrush(red); p.drawEllipse({1, 1, 12, 8}); },
         ".............\n"
         "....#####....\n"
         "..##rrrrr##..\n"
         ".#rrrrrrrrr#.\n"
         ".#rrrrrrrrr#.\n"
         ".#rrrrrrrrr#.\n"
         "..##rrrrr##..\n"
         "....#####....\n"
         ".............\n"},
        {"small circle of the trend line's points", {4, 4},
         [](Painter& p) { p.setNoPen(); p.setBrush(red); p.drawEllipse({0, 0, 4, 4}); },
         ".rr.\n"
         "rrrr\n"
         "rrrr\n"
         ".rr.\n"},
        {"one-pixel lines leave out their last point", {6, 4},
         [](Painter& p) {
             p.setPen(black);
             p.drawLine({0, 0}, {5, 0});
             // Steps along x, the longer direction. The exact rows at columns 1 and 3 are 1.5 and
             // 2.5, and these ties go to the larger y, giving (0,1), (1,2), (2,2), (3,3). The end
             // (4,3) stays white.
             p.drawLine({0, 1}, {4, 3});
             // A line whose start is also its end draws nothing, because that one point is the
             // last point left out.
             p.drawLine({5, 1}, {5, 1});
         },
         "#####.\n"
         "#.....\n"
         ".##...\n"
         "...#..\n"},
        {"polyline leaves out only its final point", {5, 4},
         [](Painter& p) {
             // Each corner is the left-out end of one segment but the start of the next, so (4,0)
             // and (4,3) are painted. Only (0,3) has no following segment and stays white.
             const Point pts[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
             p.setPen(black);
             p.drawPolyline(pts);
         },
         "#####\n"
         "....#\n"
         "....#\n"
         ".####\n"},
        {"filled triangle: left edge in, right edge out, bottom row out", {7, 6},
         [](Painter& p) {
             // Row y holds 6 - y pixels: row 0 fills columns 0 to 5 and leaves the vertex at
             // column 6 white, row 5 keeps one pixel, and row 6 would be empty.
             const Point pts[] = {{0, 0}, {6, 0}, {0, 6}};
             p.setNoPen(); p.setBrush(red); p.drawPolygon(pts);
         },
         "rrrrrr.\n"
         "rrrrr..\n"
         "rrrr...\n"
         "rrr....\n"
         "rr.....\n"
         "r......\n"},
        {"polygon outline runs through every vertex, on the fill's edge", {8, 6},
         [](Painter& p) {
             // Unlike drawRect, the outline passes through the vertices themselves, so it reaches
             // column 6 and row 5, where a fill without a pen would stop at column 5 and row 4.
             const Point pts[] = {{1, 1}, {6, 1}, {6, 5}, {1, 5}};
             p.setPen(black); p.setBrush(red); p.drawPolygon(pts);
         },
         "........\n"
         ".######.\n"
         ".#rrrr#.\n"
         ".#rrrr#.\n"
         ".#rrrr#.\n"
         ".######.\n"},
        {"3-D frame: light top and left, dark right and bottom", {5, 4},
         [](Painter& p) { p.draw3dFrame({0, 0, 5, 4}, green, black); },
         "gggg#\n"
         "g...#\n"
         "g...#\n"
         "#####\n"},
        {"origin moves every shape", {6, 4},
         [](Painter& p) { p.setOrigin({2, 1}); p.setPen(black); p.setBrush(red); p.drawRect({0, 0, 3, 3}); },
         "......\n"
         "..###.\n"
         "..#r#.\n"
         "..###.\n"},
    };
    for (const ShapeCase& c : cases) {
        // A new white bitmap per case keeps one shape's pixels out of the next. It is read while
        // the painter still exists, so drawing has to reach the bitmap at once.
        Bitmap b(c.size.width, c.size.height, white);
        Painter p(b);
        c.draw(p);
        EXPECT_EQ(picture(b), c.expected) << c.name;
    }
}

// Tries every box from 1 by 1 to 24 by 24, so odd and even widths and heights occur in all
// pairings. Rounding that favours one side would show as a pixel without its mirror image.
TEST(PainterShapes, EllipseIsSymmetricAndFillsItsBox)
{
    for (int w = 1; w <= 24; ++w) {
        for (int h = 1; h <= 24; ++h) {
            // The box sits inside a one-pixel white margin, so a shape that is too large by one
            // paints a pixel that can be seen instead of being cut off by the bitmap's border.
            Bitmap b(w + 2, h + 2, white);
            Painter p(b);
            p.setPen(black);
            p.setBrush(red);
            p.drawEllipse({1, 1, w + 1, h + 1});
            bool touchesTop = false, touchesBottom = false, touchesLeft = false, touchesRight = false;
            for (int y = 0; y < h + 2; ++y) {
                for (int x = 0; x < w + 2; ++x) {
                    const Color c = b.pixel(x, y);
                    // Columns 1 and w swap places under w + 1 - x, as do the margins 0 and w + 1.
                    // For w = 4, column 2 is compared with column 3. An assertion that ends the
                    // test keeps one bad size from reporting hundreds of pixels.
                    ASSERT_EQ(c, b.pixel(w + 1 - x, y)) << w << "x" << h << " at " << x << "," << y;
                    ASSERT_EQ(c, b.pixel(x, h + 1 - y)) << w << "x" << h << " at " << x << "," << y;
                    if (c == white)
                        continue;
                    ASSERT_TRUE(x >= 1 && x <= w && y >= 1 && y <= h) << w << "x" << h << " outside its box";
                    touchesTop |= y == 1;
                    touchesBottom |= y == h;
                    touchesLeft |= x == 1;
                    touchesRight |= x == w;
                }
            }
            // A two-pixel-thin ellipse has no pixel centre near its far ends.
            if (w > 2 && h > 2) {
                EXPECT_TRUE(touchesTop && touchesBottom && touchesLeft && touchesRight) << w << "x" << h;
            }
        }
    }
}

TEST(PainterShapes, LinePixelsDoNotDependOnDirection)
{
    // The pairs include flat, steep, horizontal, vertical and diagonal lines, some running
    // leftwards or upwards. The last one, (1,8) to (7,5), passes exactly between two rows, as at x
    // = 2 where y is 7.5, so both directions must break the tie the same way.
    const std::pair<Point, Point> lines[] = {
        {{0, 0}, {9, 3}}, {{0, 0}, {3, 9}}, {{9, 0}, {0, 4}}, {{2, 7}, {8, 1}}, {{0, 5}, {9, 5}}, {{4, 0}, {4, 9}},
        {{0, 0}, {6, 6}}, {{1, 8}, {7, 5}},
    };
    for (const auto& [a, b] : lines) {
        Bitmap forward(10, 10, white);
        Bitmap backward(10, 10, white);
        Painter pf(forward);
        Painter pb(backward);
        pf.setPen(black);
        pb.setPen(black);
        pf.drawLine(a, b);
        pb.drawLine(b, a);
        // Each direction leaves out a different end: b when drawn from a, a when drawn from b.
        // Both gaps are checked first and then filled in, so that the comparison below covers the
        // whole line.
        EXPECT_EQ(forward.pixel(b.x, b.y), white);
        EXPECT_EQ(backward.pixel(a.x, a.y), white);
        pf.setPixel(b, black);
        pb.setPixel(a, black);
        EXPECT_EQ(picture(forward), picture(backward)) << a.x << "," << a.y << " - " << b.x << "," << b.y;
        // An 8-connected run: as many pixels as steps along the main direction.
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        // For (0,0) to (9,3) there are 9 steps and so 10 pixels. The end point added above is
        // included in the count.
        EXPECT_EQ(int(pixelsOf(forward, black).size()), steps + 1);
    }
}

TEST(PainterShapes, WidePenLineCoversPenWidthAcross)
{
    Bitmap b(8, 5, white);
    Painter p(b);
    p.setPen(black, 3);
    // Width 3 adds one row on either side of row 2. The length does not grow: columns 1 to 5 are
    // painted, and the end column 6 is still left out.
    p.drawLine({1, 2}, {6, 2});
    // A wide pen leaves no dot for a line of no length either, so the top right corner stays
    // white.
    p.drawLine({7, 0}, {7, 0});
    EXPECT_EQ(picture(b),
              "........\n"
              ".#####..\n"
              ".#####..\n"
              ".#####..\n"
              "........\n");
}

// Neighbouring polygons without a pen: every pixel of the whole is covered exactly once.
TEST(PainterShapes, PolygonsSharingEdgesNeitherGapNorOverlap)
{
    // The parts must make up exactly the area of the whole, sharing vertices along their common
    // edges.
    struct Tiling {
        const char* name;
        std::vector<Point> whole;
        std::vector<std::vector<Point>> parts;
    };
    // A pie of uneven slices around (20, 15), as the pie chart builds them from arc points.
    std::vector<Point> ring;
    const int rim[][2] = {{38, 15}, {36, 7}, {29, 1}, {20, 0}, {9, 2}, {3, 9}, {2, 16}, {6, 24},
                          {14, 29}, {24, 30}, {33, 26}, {37, 21}};
    for (const auto& r : rim)
        ring.push_back({r[0], r[1]});
    std::vector<std::vector<Point>> slices;
    // Positions in the ring where one slice ends and the next begins. Both ends are included
    // below, so neighbours share that rim point, and 12 wraps round to point 0 to close the pie.
    // The first slice is the centre with points 0 and 1.
    const std::size_t cuts[] = {0, 1, 4, 5, 9, 12};
    for (std::size_t s = 0; s + 1 < std::size(cuts); ++s) {
        std::vector<Point> slice{{20, 15}};
        for (std::size_t i = cuts[s]; i <= cuts[s + 1]; ++i)
            slice.push_back(ring[i % ring.size()]);
        slices.push_back(slice);
    }
    // A 3-D bar: front, top and side faces with depth 4.
    const int x1 = 5, y1 = 10, x2 = 12, y2 = 30, d = 4;
    // The square's cuts meet at (8, 6), not at its true middle (8.5, 6.5), so the edges that meet
    // there have different slopes.
    const std::vector<Tiling> tilings = {
        {"pie slices", ring, slices},
        {"bar faces",
         {{x1, y1}, {x1 + d, y1 - d}, {x2 + d, y1 - d}, {x2 + d, y2 - d}, {x2, y2}, {x1, y2}},
         {{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}},
          {{x1, y1}, {x2, y1}, {x2 + d, y1 - d}, {x1 + d, y1 - d}},
          {{x2, y1}, {x2 + d, y1 - d}, {x2 + d, y2 - d}, {x2, y2}}}},
        {"square cut along both diagonals",
         {{0, 0}, {17, 0}, {17, 13}, {0, 13}},
         {{{0, 0}, {17, 0}, {8, 6}}, {{17, 0}, {17, 13}, {8, 6}}, {{17, 13}, {0, 13}, {8, 6}}, {{0, 13}, {0, 0}, {8, 6}}}},
    };
    for (const Tiling& t : tilings) {
        // The 40 by 32 size must hold every point of the tilings and agree with the index y * 40 +
        // x used for the counts.
        Bitmap whole(40, 32, white);
        Painter pw(whole);
        pw.setNoPen();
        pw.setBrush(red);
        pw.drawPolygon(t.whole);
        std::vector<int> count(40 * 32, 0);
        // Each part gets its own bitmap, because overlaps would vanish if all were painted red
        // into one. A count of 2 then means an overlap and 0 inside the whole means a gap.
        for (const auto& part : t.parts) {
            Bitmap b(40, 32, white);
            Painter p(b);
            p.setNoPen();
            p.setBrush(red);
            p.drawPolygon(part);
            for (const auto& [x, y] : pixelsOf(b, red))
                ++count[std::size_t(y * 40 + x)];
        }
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 40; ++x) {
                const int expected = whole.pixel(x, y) == red ? 1 : 0;
                ASSERT_EQ(count[std::size_t(y * 40 + x)], expected) << t.name << " at " << x << "," << y;
            }
        }
    }
}

// Outlined neighbours: the later polygon's fill never eats into the shared edge, because it draws
// the same edge again.
TEST(PainterShapes, OutlinedNeighboursKeepTheirSharedEdge)
{
    const std::vector<Point> left{{2, 2}, {12, 2}, {6, 14}};
    // The shared edge runs from (12,2) to (6,14) in the left triangle and the opposite way when
    // this one closes. The outlines coincide only because line pixels do not depend on direction.
    const std::vector<Point> right{{12, 2}, {14, 14}, {6, 14}};
    Bitmap edge(16, 16, white);
    Painter pe(edge);
    pe.setPen(black);
    pe.drawLine({12, 2}, {6, 14});
    // drawLine leaves out its last point, but the polygons' outlines include that vertex, so the
    // reference edge needs it too.
    pe.setPixel({6, 14}, black);

    Bitmap b(16, 16, white);
    Painter p(b);
    p.setPen(black);
    p.setBrush(red);
    p.drawPolygon(left);
    p.setBrush(green);
    p.drawPolygon(right);
    for (const auto& [x, y] : pixelsOf(edge, black))
        EXPECT_EQ(b.pixel(x, y), black) << x << "," << y;
    // No white pixel is left enclosed between the two.
    for (int y = 3; y < 14; ++y) {
        // The scans look for the outermost painted pixels and rely on the row having some. Rows 3
        // to 13 qualify, as both triangles cross them.
        int first = 0, last = 15;
        while (b.pixel(first, y) == white)
            ++first;
        while (b.pixel(last, y) == white)
            --last;
        for (int x = first; x <= last; ++x)
            EXPECT_NE(b.pixel(x, y), white) << x << "," << y;
    }
}

// Clipping is the same as masking: inside the clip every shape draws what it draws unclipped, and
// nothing changes outside.
TEST(PainterShapes, EveryShapeKeepsToTheClip)
{
    const std::vector<std::pair<const char*, std::function<void(Painter&)>>> shapes = {
        {"rectangle", [](Painter& p) { p.drawRect({-5, 2, 30, 19}); }},
        {"rounded rectangle", [](Painter& p) { p.drawRoundRect({1, -3, 22, 18}, 9, 7); }},
        {"ellipse", [](Painter& p) { p.drawEllipse({-4, -2, 25, 21}); }},
        {"polygon", [](Painter& p) { const Point pts[] = {{-6, 3}, {12, -4}, {27, 10}, {9, 24}}; p.drawPolygon(pts); }},
        {"lines", [](Painter& p) { p.drawLine({-3, -2}, {26, 17}); p.drawLine({20, -5}, {0, 25}); p.drawLine({-9, 8}, {40, 8}); }},
        // The clip's rows and columns and those just outside it (clip 5..14 x 4..11).
        {"lines along the clip's edges", [](Painter& p) {
             // Rows 4 and 11 are the first and last inside the clip, 3 and 12 the nearest outside.
             // The slanted lines after them pass from one side of a clip edge to the other
             // part-way, where clipping must not shift the remaining pixels.
             for (int y : {3, 4, 11, 12})
                 p.drawLine({-9, y}, {40, y});
             p.drawLine({0, 10}, {19, 14});
             p.drawLine({0, 5}, {19, 1});
             for (int x : {4, 5, 14, 15})
                 p.drawLine({x, -5}, {x, 25});
             p.drawLine({3, 0}, {6, 16});
             p.drawLine({16, 0}, {13, 16});
         }},
        {"wide lines", [](Painter& p) { p.setPen(black, 3); p.drawLine({-3, 1}, {26, 12}); p.drawLine({6, -5}, {9, 25}); }},
        {"fill", [](Painter& p) { p.fillRect({-9, -9, 99, 99}, green); }},
        {"3-D frame", [](Painter& p) { p.draw3dFrame({2, 2, 20, 16}, green, black); }},
    };
    const Rect clip{5, 4, 15, 12};
    for (const auto& [name, draw] : shapes) {
        Bitmap full(20, 16, white);
        Painter pf(full);
        pf.setPen(black);
        pf.setBrush(red);
        draw(pf);

        Bitmap clipped(20, 16, white);
        Painter pc(clipped);
        pc.setPen(black);
        pc.setBrush(red);
        // setClip takes coordinates relative to the origin in force: (4, 3, 14, 11) at origin (1,
        // 1) is the clip (5, 4, 15, 12) of the bitmap. Moving the origin back must leave the clip
        // in place, and it has to happen before drawing so that both painters place the shape
        // alike.
        pc.setOrigin({1, 1});
        pc.setClip(clip.translated(-1, -1));
        pc.setOrigin({0, 0});
        draw(pc);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(clipped.pixel(x, y), clip.contains({x, y}) ? full.pixel(x, y) : white) << name << " at " << x << "," << y;
    }
}

TEST(PainterBitmaps, StretchAndScroll)
{
    Bitmap source(2, 2, white);
    source.setPixel(0, 0, red);
    source.setPixel(1, 1, black);
    Bitmap b(6, 5, white);
    Painter p(b);
    // Each source pixel becomes a 2 by 2 block: red fills columns 1 and 2 of rows 1 and 2, black
    // columns 3 and 4 of rows 3 and 4.
    p.stretchFrom(source, source.rect(), {1, 1, 5, 5});
    EXPECT_EQ(picture(b),
              "......\n"
              ".rr...\n"
              ".rr...\n"
              "...##.\n"
              "...##.\n");
    // Up by one and left by one inside (1, 1, 6, 5): the strip uncovered keeps its pixels.
    p.scrollRect({1, 1, 6, 5}, -1, -1);
    EXPECT_EQ(picture(b),
              "......\n"
              ".r....\n"
              "..##..\n"
              "..##..\n"
              "...##.\n");
}
