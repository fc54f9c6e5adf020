// How panes look on a canvas, probed pixel by pixel on the device screen: the frame kinds and edge
// bits, the pre-fill, picture backgrounds at their offsets and the background picture behind a
// pane, the text colours by state, and what the canvas lists of its panes for the Driver.

#include "ShellTesting.h"

#include "platform/gfx/GifDecoder.h"
#include "shell/CompositePane.h"
#include "shell/Pane.h"

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;
using gfx::Color;
using gfx::Point;
using gfx::Rect;

namespace {

constexpr Color white{255, 255, 255};
constexpr Color red{255, 0, 0};
constexpr Color blue{0, 0, 255};
constexpr Color green{0, 160, 0};
constexpr Color light{250, 250, 200};
constexpr Color dark{60, 60, 60};

// A pane drawn highlighted, as the panes that show a selection draw themselves.
class HighlightedPane : public Pane {
public:
    // The state handed in by the canvas is ignored and Highlighted is passed on. Enabled is left
    // alone, so a disabled pane of this type still has to show the disabled colour.
    void draw(gfx::Painter& painter, PaneState) override { Pane::draw(painter, PaneState::Highlighted); }
};

class PaneTest : public ShellTest {
protected:
    // Started without a screen factory, since these tests put their own panes on canvas 0.
    void SetUp() override { startShell(); }

    // Pixel of the canvas shown over the whole host window, after painting.
    Color at(int x, int y) { return driver.pixel(onDevice({x, y})); }

    // How many pixels of rect (host window coordinates) have the colour.
    int count(const Rect& rect, Color colour)
    {
        // The loop reads the screen bitmap directly, which paints nothing itself; without this
        // call it could count pixels of the canvas shown before.
        driver.pixel({0, 0}); // paints what is pending
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += driver.screen().bitmap().pixel(x + hostOrigin.x, y + hostOrigin.y) == colour;
        return n;
    }

    // How many pixels of rect (host window coordinates) differ from picture's pixels from `from` on.
    int differences(const Rect& rect, const gfx::Bitmap& picture, Point from)
    {
        // The top left of rect is matched with `from`. For rect {20, 40, 50, 70} and from {60, 0},
        // window pixel (21, 42) is compared with picture pixel (61, 2). Zero means an exact copy,
        // without scaling or shift.
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += at(x, y) != picture.pixel(from.x + x - rect.left, from.y + y - rect.top);
        return n;
    }

    static std::filesystem::path programDirectory() { return UiContext::current().programDirectory(); }
};

TEST_F(PaneTest, EachFrameKindDrawsItsBackgroundAndFrame)
{
    // Right and bottom are exclusive: the last pixel inside is (49, 29), and (50, 30) already lies
    // outside. The probes sit on both sides of these limits.
    const Rect f{10, 10, 50, 30};
    const struct {
        int kind;
        std::vector<std::pair<Point, Color>> probes;
        const char* what;
    } cases[] = {
        {frame::fill, {{{10, 10}, red}, {{49, 29}, red}, {{50, 30}, white}, {{9, 9}, white}}, "filled"},
        {frame::rectangle, {{{10, 10}, blue}, {{49, 29}, blue}, {{30, 10}, blue}, {{11, 11}, red}, {{50, 20}, white}},
         "outlined"},
        {frame::rounded, {{{10, 10}, white}, {{30, 10}, blue}, {{10, 20}, blue}, {{30, 20}, red}}, "rounded corners"},
        {frame::raised3d,
         {{{10, 10}, red}, {{9, 9}, light}, {{30, 9}, light}, {{9, 20}, light}, {{50, 20}, dark}, {{30, 30}, dark},
          {{50, 30}, dark}, {{51, 31}, white}},
         "3-D frame one pixel outside"},
        {frame::edgeLeft | frame::edgeBottom,
         {{{10, 20}, blue}, {{30, 29}, blue}, {{30, 10}, red}, {{49, 20}, red}, {{30, 20}, red}}, "left and bottom"},
        {frame::edgeTop | frame::edgeRight, {{{30, 10}, blue}, {{49, 20}, blue}, {{10, 20}, red}, {{30, 29}, red}},
         "top and right"},
    };
    for (const auto& c : cases) {
        PaneStyle style;
        style.backgroundColor = red;
        style.lineColor = blue;
        style.frameLightColor = light;
        style.frameDarkColor = dark;
        // Large enough that the corner pixel (10, 10) falls outside the curve and stays white in
        // the rounded case, while the middles of the sides still carry the line colour.
        style.cornerSize = 12;
        style.frameKind = c.kind;
        Pane pane;
        pane.style = &style;
        // Wider than the frame rectangle on all sides, because the 3-D frame is drawn one pixel
        // outside it, at 9 on the left and top and at 50 and 30 on the right and bottom, and must
        // not be cut off by the bounds.
        pane.bounds = {0, 0, 60, 40};
        pane.frameRect = f;
        showCanvas(0, {0, 0, 240, 268}, {&pane});
        for (const auto& [point, colour] : c.probes)
            EXPECT_EQ(at(point.x, point.y), colour) << c.what << " at " << point.x << "," << point.y;
    }
}

TEST_F(PaneTest, PreFillCoversTheBoundsAndAnEmptyFrameRectangleDrawsNoBackground)
{
    PaneStyle style;
    style.preFill = true;
    style.preFillColor = green;
    style.backgroundColor = red;
    Pane framed;
    framed.style = &style;
    framed.bounds = {0, 0, 40, 40};
    framed.frameRect = {10, 10, 30, 30};
    // Its frameRect is left empty, so the pre-fill is painted but the red background is not.
    Pane bare;
    bare.style = &style;
    bare.bounds = {50, 0, 90, 40};
    showCanvas(0, {0, 0, 240, 268}, {&framed, &bare});
    // Point (5, 5) is inside the bounds but outside the frame, so the pre-fill shows; (15, 15) is
    // inside the frame, where the background covers it; (40, 5) is the first column past the
    // exclusive right edge and stays white.
    EXPECT_EQ(at(5, 5), green);
    EXPECT_EQ(at(15, 15), red);
    EXPECT_EQ(at(40, 5), white);
    EXPECT_EQ(count({50, 0, 90, 40}, green), 40 * 40);
}

TEST_F(PaneTest, APictureBackgroundShowsThePictureFromItsOffsetClippedToTheBounds)
{
    const std::optional<gfx::Bitmap> strip = gfx::decodeGif(programDirectory() / "btncmds.gif");
    ASSERT_TRUE(strip);
    PaneStyle style;
    // Without a solid colour the pane's background comes from its picture or, when it has just an
    // offset, from the background picture.
    style.solidBackground = false;
    Pane button;
    button.style = &style;
    button.pictureName = u"btncmds.gif";
    button.pictureOffset = Point{60, 0};
    // The bounds are 30 by 30, so offset 60 starts at the third such square of the strip, 60 / 30
    // = index 2.
    button.bounds = button.frameRect = {20, 40, 50, 70};
    showCanvas(0, {0, 0, 240, 268}, {&button});
    EXPECT_EQ(differences({20, 40, 50, 70}, *strip, {60, 0}), 0) << "the square of image 2";
    EXPECT_EQ(count({50, 40, 80, 70}, white), 30 * 30) << "nothing beyond the bounds";
}

TEST_F(PaneTest, APaneWithOnlyAnOffsetShowsTheBackgroundBehindItAndAMissingPictureShowsNothing)
{
    const std::optional<gfx::Bitmap> background = gfx::decodeGif(programDirectory() / "background.gif");
    ASSERT_TRUE(background);
    PaneStyle style;
    style.solidBackground = false;
    Pane behind;
    behind.style = &style;
    // The offset equals the pane's own position in the host window, so the piece shown lines up
    // with the picture behind it; any other offset would make the pane stand out.
    behind.pictureOffset = Point{20, 100};
    behind.bounds = behind.frameRect = {20, 100, 80, 130};
    Pane missing;
    missing.style = &style;
    // Naming a picture that cannot be found is different from naming none: the pane falls back to
    // neither the background picture nor a colour, and all 40 * 30 pixels stay white.
    missing.pictureName = u"nonexistent.gif";
    missing.bounds = missing.frameRect = {100, 100, 140, 130};
    showCanvas(0, {0, 0, 240, 268}, {&behind, &missing});
    EXPECT_EQ(differences({20, 100, 80, 130}, *background, {20, 100}), 0)
        << "the pane shows the background as if it were not there";
    EXPECT_EQ(count({100, 100, 140, 130}, white), 40 * 30) << "the canvas as it was";
}

TEST_F(PaneTest, TextTakesItsColourFromTheStateAndADisabledPaneAlwaysShowsTheDisabledColour)
{
    PaneStyle style;
    style.font = context->font(6);
    style.textColor = blue;
    style.highlightTextColor = red;
    style.disabledTextColor = green;
    // The last case is the decisive one: the pane draws itself as highlighted while disabled, and
    // green must win over red.
    const struct {
        bool highlighted;
        bool enabled;
        Color shown;
    } cases[] = {{false, true, blue}, {true, true, red}, {false, false, green}, {true, false, green}};
    for (const auto& c : cases) {
        HighlightedPane highlighted;
        Pane normal;
        Pane& pane = c.highlighted ? highlighted : normal;
        pane.style = &style;
        pane.text = u"Wages";
        pane.enabled = c.enabled;
        pane.bounds = pane.textRect = {0, 0, 100, 20};
        showCanvas(0, {0, 0, 240, 268}, {&pane});
        const Rect r{0, 0, 100, 20};
        // The number of inked pixels depends on the font, so a low threshold is enough for the
        // expected colour, while the other two must not occur at all.
        EXPECT_GT(count(r, c.shown), 10) << "highlighted " << c.highlighted << ", enabled " << c.enabled;
        for (const Color other : {blue, red, green}) {
            if (other != c.shown) {
                EXPECT_EQ(count(r, other), 0) << "highlighted " << c.highlighted << ", enabled " << c.enabled;
            }
        }
    }
}

TEST_F(PaneTest, TheTextIsAlignedAsTheStyleSaysAndWrapsOnlyWhenAsked)
{
    PaneStyle style;
    style.font = context->font(1);
    style.textColor = blue;
    // The columns and rows of the rectangle that hold ink.
    auto inkBox = [&](const Rect& r) {
        // Starts inside out, with left and top at the far edges and right and bottom at the near
        // ones, so the first inked pixel sets all four sides. Without ink it stays that way, with
        // left 200 and right 0. The + 1 on x and y keeps right and bottom exclusive.
        Rect box{r.right, r.bottom, r.left, r.top};
        driver.pixel({0, 0});
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) == blue)
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        return box;
    };
    const Rect r{0, 0, 200, 60};
    const struct {
        gfx::HorizontalAlign align;
        bool wrap;
        std::u16string text;
    } cases[] = {
        {gfx::HorizontalAlign::Left, false, u"Rent"},
        {gfx::HorizontalAlign::Centre, false, u"Rent"},
        {gfx::HorizontalAlign::Right, false, u"Rent"},
        {gfx::HorizontalAlign::Left, true, u"Rent and heating for the winter months of the year"},
    };
    std::vector<Rect> boxes;
    for (const auto& c : cases) {
        style.alignment = c.align;
        style.wordWrap = c.wrap;
        Pane pane;
        pane.style = &style;
        pane.text = c.text;
        pane.bounds = pane.textRect = r;
        showCanvas(0, {0, 0, 240, 268}, {&pane});
        // Measured inside the loop because the next case shows another pane on the same canvas.
        boxes.push_back(inkBox(r));
    }
    EXPECT_LT(boxes[0].left, 3);
    // The rectangle runs from 0 to 200, so the middle of the ink should be near 100; the tolerance
    // of 2 allows for rounding and uneven space beside the letters.
    EXPECT_NEAR((boxes[1].left + boxes[1].right) / 2, 100, 2) << "centred";
    EXPECT_GT(boxes[2].right, 197);
    // The rectangle is 60 high, so ink that begins below 20 cannot come from text set at the top.
    EXPECT_GT(boxes[0].top, 20) << "one line is centred vertically";
    EXPECT_LT(boxes[3].top, 5) << "wrapped lines start at the top";
    EXPECT_GT(boxes[3].height(), 20) << "and take more than one line";
}

TEST_F(PaneTest, TheCanvasListsThePanesAndVisibleCellsItShows)
{
    Pane label;
    // The doubled ampersand stands for one literal ampersand, and the Driver is expected to list
    // the text as it appears on screen.
    label.text = u"Edit && Reconcile";
    label.bounds = label.textRect = {0, 0, 120, 20};
    CompositePane form;
    form.bounds = {0, 30, 240, 90};
    // The cells have to exist before cell(i) is dereferenced in the loop.
    form.setCellCount(3);
    const char16_t* texts[] = {u"Payee", u"Memo", u"Hidden"};
    for (int i = 0; i < 3; ++i) {
        Pane& cell = *form.cell(i);
        cell.text = texts[i];
        // Cells are placed in canvas coordinates, not relative to the form: their tops are 30, 50
        // and 70, which fill the form's bounds from 30 to 90.
        cell.bounds = cell.textRect = Rect::fromSize(0, 30 + 20 * i, 100, 20);
    }
    form.cell(1)->enabled = false;
    // Unlike a disabled cell, which stays listed as disabled, an invisible one must drop out of
    // the list altogether.
    form.cell(2)->visible = false;
    showCanvas(0, {0, 0, 240, 268}, {&label, &form});

    EXPECT_OK(driver.expectText(u"Edit & Reconcile"));
    EXPECT_OK(driver.expectEnabled(u"Payee"));
    EXPECT_OK(driver.expectDisabled(u"Memo"));
    EXPECT_OK(driver.expectNoText(u"Hidden"));
    const std::optional<ui::ScreenItem> payee = driver.findItem(u"Payee", qm::testing::Driver::Which::Any);
    ASSERT_TRUE(payee);
    // The cell's top of 30 is moved down by the 26 pixels at which the host window begins, giving
    // 56; the left side stays 0.
    EXPECT_EQ(payee->rect, Rect::fromSize(0, 30 + 26, 100, 20)) << "on the device screen";

    // The panes themselves are unchanged and still visible; hiding their canvas must be enough to
    // remove them from the list.
    screenHost().canvas(0)->hide();
    EXPECT_OK(driver.expectNoText(u"Payee"));
}

} // namespace
