// Fonts, text layout and the painter's text: faces and sizes, line breaking, alignment, clipping.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qm::gfx;

namespace {

// Checks font loading, line layout and painted text by comparing measured widths, line lists and
// bitmap pixels. Most expected values are built from the font's own measurements, so a case sits
// exactly at a fit or one pixel short of it. The painter tests draw black on white, or red on
// green, into small bitmaps and read the result back, either as the box around the ink or pixel by
// pixel. The font is owned by the test and handed to the painter as a plain pointer, so it has to
// outlive the drawing.
constexpr Color white = rgb(255, 255, 255);
constexpr Color black = rgb(0, 0, 0);
constexpr Color green = rgb(0, 255, 0);

// The size is in tenths, so the default 85 means 8.5. A failed load is only recorded here and the
// null pointer still goes back to the caller.
std::unique_ptr<Font> tahoma(int tenths = 85, FontWeight weight = FontWeight::Normal)
{
    auto font = Font::create("Tahoma", tenths, weight);
    EXPECT_TRUE(font);
    return font;
}

// The box around every pixel that is not white; empty when there is none.
Rect inkBox(const Bitmap& b)
{
    // Starts empty and relies on united() ignoring an empty rectangle; otherwise each box would
    // stretch to the origin. Right and bottom are exclusive: a lone pixel at (3, 4) gives {3, 4,
    // 4, 5}.
    Rect box;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != white)
                box = box.united({x, y, x + 1, y + 1});
    return box;
}

} // namespace

TEST(Font, TahomaSizesWeightsAndPixelModes)
{
    struct Case {
        int tenths;
        FontWeight weight;
        int pixels;
        int lineHeight;
        const char* file;
        bool bitmapStrike;
    };
    // The pixel sizes equal tenths * 96 / 720, rounded: 85 gives 11.33 and so 11, 100 gives 13.33
    // and so 13, 300 gives 40. Only the 40 pixel row expects no bitmap strike.
    const Case cases[] = {
        {75, FontWeight::Normal, 10, 12, "tahoma.ttf", true},
        {85, FontWeight::Normal, 11, 13, "tahoma.ttf", true},
        {85, FontWeight::Bold, 11, 13, "tahomabd.ttf", true},
        {100, FontWeight::Normal, 13, 16, "tahoma.ttf", true},
        {120, FontWeight::Bold, 16, 19, "tahomabd.ttf", true},
        {300, FontWeight::Normal, 40, 48, "tahoma.ttf", false},
    };
    for (const Case& c : cases) {
        const auto font = tahoma(c.tenths, c.weight);
        // Stops the test on a null font, which the helper reports but still returns, before the
        // lines below dereference it.
        ASSERT_TRUE(font);
        EXPECT_EQ(font->family(), "Tahoma");
        // The leading slash makes the whole file name match, not just the tail of a longer one.
        EXPECT_TRUE(font->path().ends_with(std::string("/") + c.file)) << font->path();
        EXPECT_EQ(font->pixelSize(), c.pixels) << c.tenths;
        EXPECT_EQ(font->lineHeight(), c.lineHeight) << c.tenths;
        EXPECT_EQ(font->isBitmapStrike(), c.bitmapStrike) << c.tenths;
        // One-bit glyphs hold only ink and none; grey ones have edges in between.
        bool grey = false;
        // The loop runs over the literal's array, so its terminating zero is requested as a glyph
        // as well.
        for (char32_t ch : U"AgW&%")
            for (std::uint8_t v : font->glyph(ch).coverage)
                grey |= v != 0 && v != 255;
        EXPECT_EQ(grey, !c.bitmapStrike) << c.tenths;
    }
}

TEST(Font, FallsBackToDejaVuAndRejectsSizesBelowOnePixel)
{
    const auto fallback = Font::create("No Such Face", 100, FontWeight::Normal);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->family(), "DejaVu Sans");
    EXPECT_GT(fallback->glyph(U'A').advance, 0);
    // By the ratio of the size table, 3 tenths come to 0.4 pixel. Such a size yields null, whereas
    // an unknown face name yields a substitute font.
    EXPECT_FALSE(Font::create("Tahoma", 3, FontWeight::Normal));
}

TEST(Font, GlyphsAreRenderedOnce)
{
    const auto font = tahoma();
    const Glyph& first = font->glyph(U'Q');
    // Comparing addresses shows that the second request returns the same stored glyph, not an
    // equal copy.
    EXPECT_EQ(&first, &font->glyph(U'Q'));
    EXPECT_EQ(font->textWidth(U"QQ"), 2 * first.advance);
}

TEST(TextLayout, DisplayTextJoinsSurrogatesAndHalvesDoubleAmpersands)
{
    // Pairs are taken from the left, so "&&&" becomes one "&" from the first two and keeps the
    // third. D83D and DE00 combine to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600; a half without its
    // partner becomes U+FFFD, whichever half it is.
    const std::pair<std::u16string, std::u32string> cases[] = {
        {u"Save && Exit", U"Save & Exit"},
        {u"R&D", U"R&D"},
        {u"&", U"&"},
        {u"&&&", U"&&"},
        {u"\xD83D\xDE00!", U"\U0001F600!"},
        {u"a\xD83D", U"a\uFFFD"},
        {u"\xDE00z", U"\uFFFDz"},
    };
    for (const auto& [in, shown] : cases)
        EXPECT_EQ(displayText(in), shown);
}

TEST(TextLayout, WrapBreaksAtSpacesAndLineBreaks)
{
    const auto font = tahoma();
    const int oneTwo = font->textWidth(U"one two");
    struct Case {
        std::u32string text;
        int width;
        std::vector<std::u32string> lines;
    };
    // A line exactly as wide as the limit still fits; one pixel less moves "two" down. Spaces at a
    // break vanish, leading ones stay, and a word wider than the limit gets a line to itself,
    // uncut. "\r\n" counts as one break, a final break adds no empty line, and empty text still
    // yields one line.
    const Case cases[] = {
        {U"one two three", oneTwo, {U"one two", U"three"}},
        {U"one two three", oneTwo - 1, {U"one", U"two", U"three"}},
        {U"one   two", font->textWidth(U"one"), {U"one", U"two"}},
        {U"  one two", 1000, {U"  one two"}},
        {U"x incomprehensibilities y", oneTwo, {U"x", U"incomprehensibilities", U"y"}},
        {U"a\r\nb\nc\rd", 1000, {U"a", U"b", U"c", U"d"}},
        {U"a\n\nb", 1000, {U"a", U"", U"b"}},
        {U"a\n", 1000, {U"a"}},
        {U"one ", font->textWidth(U"one"), {U"one"}},
        {U"", 1000, {U""}},
    };
    for (const Case& c : cases) {
        std::vector<std::u32string> lines;
        for (const TextLine& line : wrapText(c.text, *font, c.width)) {
            // begin and end are offsets into the wrapped text, with end exclusive.
            lines.push_back(c.text.substr(line.begin, line.end - line.begin));
            // The reported width must cover just the characters kept, without the spaces dropped
            // at the break.
            EXPECT_EQ(line.width, font->textWidth(lines.back()));
        }
        EXPECT_EQ(lines, c.lines) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(TextLayout, ATextTooWideEndsWithAnEllipsisOnlyWhenAskedAndANumberKeepsItsOwnForm)
{
    const auto font = tahoma();
    const int ellipsis = font->textWidth(U"\u2026");
    // With Cut the text comes back whole even when too wide. In the "CHK 20455" case "CHK 2…" is
    // one pixel too wide, so the 2 goes and then the blank. Below the ellipsis's own width the
    // ellipsis is still returned alone. A number loses its tail without an ellipsis, even when one
    // is asked for.
    const struct {
        std::u32string text;
        int width;
        TextOverflow overflow;
        std::u32string shown;
    } cases[] = {
        {U"Reconciled", font->textWidth(U"Reconciled"), TextOverflow::Ellipsis, U"Reconciled"},
        {U"Reconciled", font->textWidth(U"Reconciled") - 1, TextOverflow::Cut, U"Reconciled"},
        {U"Reconciled", font->textWidth(U"Rec") + ellipsis, TextOverflow::Ellipsis, U"Rec\u2026"},
        // The blank before the cut goes, so the "…" follows the word.
        {U"CHK 20455", font->textWidth(U"CHK 2") + ellipsis - 1, TextOverflow::Ellipsis, U"CHK\u2026"},
        {U"Reconciled", ellipsis - 1, TextOverflow::Ellipsis, U"\u2026"},
        {U"-12345.67", font->textWidth(U"-12345"), TextOverflow::Ellipsis, U"-12345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedLine(c.text, *font, c.width, c.overflow), c.shown)
            << std::string(c.text.begin(), c.text.end()) << " in " << c.width;
}

TEST(PainterText, AlignmentAndVerticalCentring)
{
    const auto font = tahoma();
    const std::u16string text = u"Wide text";
    const Rect r{10, 5, 150, 25};
    std::vector<Rect> ink;
    // The order matters: ink[0], ink[1] and ink[2] below are left, centre and right.
    for (const HorizontalAlign align : {HorizontalAlign::Left, HorizontalAlign::Centre, HorizontalAlign::Right}) {
        Bitmap b(160, 30, white);
        Painter p(b);
        p.setFont(font.get());
        p.setTextColor(black);
        p.drawText(text, r, {align, false});
        ink.push_back(inkBox(b));
    }
    Bitmap plain(160, 30, white);
    Painter p(plain);
    p.setFont(font.get());
    const int width = p.measureText(text).width;
    EXPECT_EQ(p.measureText(text).height, font->lineHeight());
    EXPECT_EQ(width, font->textWidth(U"Wide text"));

    EXPECT_LE(ink[0].left, r.left + 1);
    // Subtracting the left-aligned position cancels the blank columns before the first glyph's
    // ink, leaving only the shift made by the alignment.
    EXPECT_EQ(ink[1].left - ink[0].left, (r.width() - width) / 2);
    EXPECT_EQ(ink[2].left - ink[0].left, r.width() - width);
    EXPECT_GE(ink[2].right, r.right - 1);
    // The line's box is centred in the rectangle; the ink sits where it sits in a line at the top.
    p.setTextColor(black);
    // A rectangle exactly one line high leaves nothing to centre, so this gives the ink's own
    // offset within a line. With a line height of 13, the text in r starts at 5 + (20 - 13) / 2 =
    // 8.
    p.drawText(text, {10, 0, 150, font->lineHeight()}, {HorizontalAlign::Left, false});
    EXPECT_EQ(ink[0].top - inkBox(plain).top, r.top + (r.height() - font->lineHeight()) / 2);
}

TEST(PainterText, NothingLandsOutsideTheRectOrTheClip)
{
    const auto font = tahoma(120);
    const std::u16string text = u"Much too long for its cell, and wrapped: Wg Wg Wg Wg Wg Wg Wg Wg Wg Wg Wg";
    const Rect cell{20, 10, 70, 22};
    struct Case {
        TextFormat format;
        Rect clip;
    };
    // The last two clips cut through the cell, leaving {35, 10, 50, 15} and {20, 14, 40, 22} as
    // the areas that may be painted.
    const Case cases[] = {
        {{HorizontalAlign::Left, false}, {0, 0, 100, 40}},
        {{HorizontalAlign::Right, false}, {0, 0, 100, 40}},
        {{HorizontalAlign::Centre, true}, {0, 0, 100, 40}},
        {{HorizontalAlign::Left, false}, {35, 0, 50, 15}},
        {{HorizontalAlign::Centre, true}, {0, 14, 40, 40}},
    };
    for (const Case& c : cases) {
        // The green background counts as ink for inkBox, so the opaque pass holds the fill to the
        // same limits as the glyphs.
        for (const bool opaque : {false, true}) {
            Bitmap b(100, 40, white);
            Painter p(b);
            p.setFont(font.get());
            p.setTextColor(black);
            if (opaque)
                p.setTextBackground(green);
            p.setClip(c.clip);
            p.drawText(text, cell, c.format);
            const Rect ink = inkBox(b);
            // Needed because an empty box would pass the containment check below without anything
            // having been drawn.
            EXPECT_FALSE(ink.isEmpty());
            // The union equals the allowed area only if the ink adds nothing beyond it.
            EXPECT_EQ(ink.united(cell.intersected(c.clip)), cell.intersected(c.clip));
        }
    }
}

TEST(PainterText, DoubleAmpersandShowsOneAndOpaqueFillsTheLineBox)
{
    const auto font = tahoma();
    const Rect r{0, 0, 80, 20};
    auto draw = [&](std::u16string_view text, std::optional<Color> background) {
        Bitmap b(80, 20, white);
        Painter p(b);
        p.setFont(font.get());
        p.setTextColor(black);
        p.setTextBackground(background);
        p.drawText(text, r, {HorizontalAlign::Centre, false});
        return b;
    };
    EXPECT_EQ(draw(u"Tom && Jerry", {}), draw(u"Tom & Jerry", {}));
    // Rules out that the two drawings above match merely because both lost the ampersand.
    EXPECT_NE(draw(u"Tom & Jerry", {}), draw(u"Tom  Jerry", {}));

    const Bitmap opaque = draw(u"Tom & Jerry", green);
    const Bitmap transparent = draw(u"Tom & Jerry", {});
    const int width = font->textWidth(U"Tom & Jerry");
    // Repeats the painter's centring, with halves rounded down: a 13 pixel line in 20 rows starts
    // at row 3.
    const Rect box = Rect::fromSize((80 - width) / 2, (20 - font->lineHeight()) / 2, width, font->lineHeight());
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Color under = box.contains({x, y}) ? green : white;
            const Color ink = transparent.pixel(x, y);
            // Works because this size has one-bit glyphs: a pixel is either pure text colour or
            // untouched. Blended edges would differ between the green and the white background.
            ASSERT_EQ(opaque.pixel(x, y), ink == white ? under : ink) << x << "," << y;
        }
    }
}

TEST(PainterText, WrappedLinesRunDownFromTheTopEachAligned)
{
    const auto font = tahoma();
    const int lh = font->lineHeight();
    const int width = font->textWidth(U"one two");
    // Three pixels wider than "one two", so that centre and right alignment visibly move the line
    // while "three" still has to wrap.
    const Rect r{4, 3, 4 + width + 3, 60};
    for (const HorizontalAlign align : {HorizontalAlign::Left, HorizontalAlign::Centre, HorizontalAlign::Right}) {
        Bitmap wrapped(80, 64, white);
        Painter pw(wrapped);
        pw.setFont(font.get());
        pw.setTextColor(black);
        pw.drawText(u"one two three", r, {align, true});
        // The measured width is that of the widest line, not the width offered.
        EXPECT_EQ(pw.measureWrappedText(u"one two three", r.width()), (Size{width, 2 * lh}));

        Bitmap lines(80, 64, white);
        Painter pl(lines);
        pl.setFont(font.get());
        pl.setTextColor(black);
        // Each reference rectangle is one line high, so vertical centring of a single line cannot
        // shift it against the wrapped drawing.
        pl.drawText(u"one two", {r.left, r.top, r.right, r.top + lh}, {align, false});
        pl.drawText(u"three", {r.left, r.top + lh, r.right, r.top + 2 * lh}, {align, false});
        EXPECT_EQ(wrapped, lines);
    }
}

TEST(PainterText, OneBitGlyphsSetPixelsAndGreyGlyphsBlend)
{
    // Red on green makes blending easy to check: as one channel rises the other falls, so half
    // coverage gives about 128 + 127. The tolerance of 1 below allows for rounding.
    constexpr Color red = rgb(255, 0, 0);
    for (const int tenths : {85, 300}) {
        const auto font = tahoma(tenths);
        Bitmap b(60, 60, green);
        Painter p(b);
        p.setFont(font.get());
        p.setTextColor(red);
        p.drawText(u"Og", b.rect(), {HorizontalAlign::Left, false});
        int between = 0;
        int inked = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const Color c = b.pixel(x, y);
                // Every pixel lies on the way from the background to the text colour.
                ASSERT_EQ(c.b, 0);
                ASSERT_NEAR(c.r + c.g, 255, 1);
                inked += c == red;
                between += c != red && c != green;
            }
        }
        EXPECT_GT(inked, 0);
        // Intermediate colours must appear for the outline size and must be absent for the bitmap
        // strike; both directions are checked.
        EXPECT_EQ(between > 0, !font->isBitmapStrike()) << tenths;
    }
}
