// The scaffolding of a full screen as a screen of its own uses it: its panes placed once and put
// on their canvases whenever it is entered, a strip made from its buttons (one labelled), and the
// cells of more than one pane followed from pen-down to pen-up.

#include "ShellTesting.h"

#include "shell/StripScreen.h"

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;
using gfx::Point;
using gfx::Rect;

namespace {

constexpr Rect bodyPlace = Rect::fromSize(4, 21, 232, 150);

// A screen with a list screen's title bar, two panes of two cells each on one canvas, and a strip
// of three buttons, the first labelled "NW". It notes what it acts on.
class SampleScreen : public StripScreen {
public:
    void build(ScreenHost&) override
    {
        title = &makeMenuTitle(u"Sample", u"Menu");
        form = &cellPane(u"Form", {0, 0, 232, 106});
        notes = &cellPane(u"Notes", {0, 109, 232, 149});
        place(*form, canvases::body, bodyPlace);
        place(*notes, canvases::body, bodyPlace);
        ButtonStrip& strip = makeStrip({{0, 22}, {1, 1}, {6, 7}});
        strip.labelButton(22, u"NW", 5, gfx::rgb(0, 0, 128));
    }
    void activate(Activation activation, int) override
    {
        if (activation == Activation::Enter)
            enter();
        else
            leave();
    }

    struct Cell {
        Pane* pane;
        int cell;
        Point at;
    };
    CompositePane* title = nullptr;
    CompositePane* form = nullptr;
    CompositePane* notes = nullptr;
    std::vector<int> buttons;
    std::vector<Cell> cells;

private:
    CompositePane& cellPane(std::u16string_view name, const Rect& bounds)
    {
        CompositePane& pane = makePane<CompositePane>();
        pane.bounds = bounds;
        pane.setCellCount(2);
        for (int c = 0; c < 2; ++c) {
            Pane& cell = *pane.cell(c);
            cell.bounds = cell.textRect = Rect::fromSize(bounds.left + 10 + 100 * c, bounds.top + 5, 90, 16);
            cell.text = std::u16string(name) + (c == 0 ? u" A" : u" B");
        }
        followCells(pane);
        return pane;
    }
    void actOnButton(int image) override { buttons.push_back(image); }
    void actOnCell(CompositePane& pane, int cell, Point at) override { cells.push_back({&pane, cell, at}); }
};

class StripScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        startShell([this](int index) -> std::unique_ptr<Screen> {
            if (index != screens::accountSummary)
                return nullptr;
            auto made = std::make_unique<SampleScreen>();
            screen = made.get();
            return made;
        });
        ASSERT_OK(driver.runInProgram([this] { screenHost().navigate(screens::accountSummary, NavigationMode::Plain, 0); }));
    }
    // The device point at the centre of what shows text.
    Point centreOf(std::u16string_view text)
    {
        for (const ui::ScreenItem& item : driver.items())
            if (item.text == text)
                return {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
        ADD_FAILURE() << "nothing shows " << sys::toUtf8(text);
        return {};
    }

    SampleScreen* screen = nullptr;
};

TEST_F(StripScreenTest, EnteringPutsEveryPlacedPaneOnItsCanvasAtItsPlace)
{
    EXPECT_EQ(screenHost().canvas(canvases::title)->rect(), titlePlace);
    EXPECT_EQ(screenHost().canvas(canvases::strip)->rect(), stripPlace);
    const Canvas& body = *screenHost().canvas(canvases::body);
    EXPECT_EQ(body.rect(), bodyPlace);
    EXPECT_EQ(body.panes(), (std::vector<Pane*>{screen->form, screen->notes})) << "two panes share the canvas";
    for (const int c : {canvases::title, canvases::strip, canvases::body})
        EXPECT_TRUE(screenHost().canvas(c)->isVisible()) << c;
    EXPECT_OK(driver.expectText(u"Sample"));
    EXPECT_OK(driver.expectText(u"Notes B"));
    EXPECT_FALSE(screenHost().canvas(canvases::lower)->isVisible()) << "a canvas nobody placed stays hidden";

    // Entering again empties the canvases first: nothing is added twice.
    ASSERT_OK(driver.runInProgram([this] { screenHost().refreshCurrent(0); }));
    EXPECT_EQ(body.panes().size(), 2u);
}

TEST_F(StripScreenTest, ACellActsWithItsPaneAndThePointWhenThePenIsLiftedOnTheCellItWentDownOn)
{
    const Point notesB = centreOf(u"Notes B");
    ASSERT_OK(driver.tap(notesB));
    ASSERT_EQ(screen->cells.size(), 1u);
    EXPECT_EQ(screen->cells[0].pane, screen->notes) << "the second pane with cells is followed too";
    EXPECT_EQ(screen->cells[0].cell, 1);
    EXPECT_EQ(screen->cells[0].at, notesB - bodyPlace.topLeft() - hostOrigin) << "in the canvas's coordinates";

    ASSERT_OK(driver.tap(centreOf(u"Form A")));
    ASSERT_EQ(screen->cells.size(), 2u);
    EXPECT_EQ(screen->cells[1].pane, screen->form);
    EXPECT_EQ(screen->cells[1].cell, 0);

    ASSERT_OK(driver.tap(centreOf(u"Menu")));
    ASSERT_EQ(screen->cells.size(), 3u);
    EXPECT_EQ(screen->cells[2].pane, screen->title);
    EXPECT_EQ(screen->cells[2].cell, 1);

    // Down on one cell and up on another, of the same pane or of the other: nothing acts.
    for (const auto& [from, to] : {std::pair{u"Form A", u"Form B"}, std::pair{u"Form B", u"Notes B"}}) {
        const Point down = centreOf(from);
        const Point up = centreOf(to);
        ASSERT_OK(driver.down(down));
        ASSERT_OK(driver.move(up));
        ASSERT_OK(driver.up(up));
    }
    EXPECT_EQ(screen->cells.size(), 3u);
}

TEST_F(StripScreenTest, TheStripShowsItsButtonsOneLabelledAndActsOnTheOneReleasedOn)
{
    EXPECT_OK(driver.expectText(u"NW"));
    ASSERT_OK(driver.tapText(u"NW"));
    const Point place1 = onDevice({4 + 34 + 15, 234 + 15});
    const Point place6 = onDevice({4 + 202 + 15, 234 + 15});
    ASSERT_OK(driver.tap(place1));
    ASSERT_OK(driver.tap(place6));
    ASSERT_OK(driver.down(place1));
    ASSERT_OK(driver.move(place6));
    ASSERT_OK(driver.up(place6));
    EXPECT_EQ(screen->buttons, (std::vector<int>{22, 1, 7}));
}

} // namespace
