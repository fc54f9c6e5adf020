// The in-place editor as the user meets it: it opens over a field with the field's text, takes
// what is typed, and commits the trimmed text into the field (telling the field's listener) when a
// command button is tapped, when another field is edited, or when a popup takes the focus.

#include "tests/shell/InputTesting.h"

#include "platform/ui/InputPanel.h"
#include "platform/ui/Look.h"
#include "shell/ButtonStrip.h"
#include "shell/Canvas.h"
#include "shell/InPlaceEditor.h"
#include "shell/widgets/CalculatorPopup.h"

using namespace qm;
using namespace qm::inputtest;
using gfx::Point;
using shell::Pane;

namespace {

// A screen's handling of its strip: the pen goes on to the strip, and a button acts when the pen
// is lifted over the button it went down on.
class StripListener : public shell::PaneListener {
public:
    explicit StripListener(shell::ButtonStrip& strip)
        : strip_(strip)
    {
    }
    bool penDown(Point p, Pane& pane) override { return strip_.buttonListener().penDown(p, pane); }
    // The strip's own listener must handle the lift first; only then does pressedIndex tell
    // whether a button acts, with a negative value for none. The strip's answer is passed on
    // unchanged.
    bool penUp(Point p, Pane& pane) override
    {
        const bool up = strip_.buttonListener().penUp(p, pane);
        if (up && strip_.pressedIndex() >= 0)
            acted.push_back(strip_.pressedIndex());
        return up;
    }
    // Holds image numbers, not positions on the strip: the button at position 0 is noted as 8.
    std::vector<int> acted;

private:
    shell::ButtonStrip& strip_;
};

// Adds a command strip with one button to the base fixture. Editing starts inside the program,
// while fields are arranged and results read on the test's side.
class InPlaceEditorTest : public InputTest {
protected:
    InPlaceEditorTest()
    {
        strip.bounds = gfx::Rect::fromSize(4, 234, 232, 30);
        strip.showButton(0, saveImage, shell::Visibility::Shown);
        strip.setListener(&stripListener);
    }
    // The strip and its listener die before the base destructor runs, so the program must be ended
    // and the canvas emptied here. The base calls takeDown again, which then finds nothing left to
    // do.
    ~InPlaceEditorTest() override { takeDown(); }

    shell::InPlaceEditor& editor() { return *host().inPlaceEditor(); }
    void beginEdit(Pane& field)
    {
        ASSERT_OK(driver.runInProgram([&] { editor().beginEdit(field); }));
    }
    static constexpr int saveImage = 8;
    // Declared before the listener, which binds a reference to it.
    shell::ButtonStrip strip;
    StripListener stripListener{strip};

    // Gives the panes in the order their edits ended, and checks the point of each activation on
    // the way.
    std::vector<Pane*> activatedPanes() const
    {
        std::vector<Pane*> panes;
        for (const FieldListener::Activation& a : fieldListener.activations) {
            EXPECT_EQ(a.at, Point{}) << "an edit ends with activate at (0, 0)";
            panes.push_back(a.pane);
        }
        return panes;
    }
};

TEST_F(InPlaceEditorTest, ATapOnACommandButtonCommitsTheTrimmedTextAndTheButtonStillActs)
{
    Pane& payee = makeField({10, 40, 150, 56}, u"Old");
    showFields();
    // Comes after showFields, which empties the canvas and would take the strip off again.
    host().canvas(fieldCanvas)->addPane(strip);

    beginEdit(payee);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().rect(), payee.textRect) << "exactly over the field's text";
    EXPECT_EQ(editor().text(), u"Old");
    EXPECT_EQ(editor().font(), context->font(0)) << "the field's font";
    EXPECT_EQ(ui::requestedInputPanel(), ui::InputPanel::Up);

    // One Backspace for each letter of "Old", so that only the newly typed text is left.
    for (int i = 0; i < 3; ++i)
        ASSERT_OK(driver.key(ui::Key::Backspace));
    // Spaces at both ends and a tab, to show that the commit trims more than plain trailing
    // blanks.
    ASSERT_OK(driver.type(u"  Lunch \t "));
    EXPECT_EQ(payee.text, u"Old") << "the field changes only when the edit ends";
    EXPECT_TRUE(fieldListener.activations.empty());

    // The middle of the first button: the strip starts at (4, 234) and is 30 high, so 15 is added
    // each way.
    ASSERT_OK(driver.tap(onDevice({19, 249})));
    EXPECT_EQ(payee.text, u"Lunch");
    EXPECT_TRUE(payee.edited);
    EXPECT_EQ(activatedPanes(), std::vector<Pane*>{&payee});
    EXPECT_EQ(stripListener.acted, std::vector<int>{saveImage});
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(editor().font(), ui::look::systemFont()) << "the editor's own font again";
    EXPECT_OK(driver.expectText(u"Lunch"));
}

// The activations pile up over the whole test, so the later checks expect payee and then memo,
// once each.
TEST_F(InPlaceEditorTest, EditingAnotherFieldOrOpeningAPopupCommitsTheFieldBeingEdited)
{
    Pane& payee = makeField({10, 40, 150, 56}, u"");
    Pane& memo = makeField({10, 60, 150, 76}, u"note");
    Pane& amount = makeField({10, 80, 150, 96}, u"1.00");
    showFields();

    beginEdit(payee);
    ASSERT_OK(driver.type(u"Bakery"));
    beginEdit(memo);
    EXPECT_EQ(payee.text, u"Bakery");
    EXPECT_EQ(activatedPanes(), std::vector<Pane*>{&payee});
    EXPECT_EQ(editor().text(), u"note");
    EXPECT_EQ(editor().rect(), memo.textRect);

    // The letter lands behind the existing text, turning "note" into "notes"; memo itself gets it
    // only when the popup opens.
    ASSERT_OK(driver.type(u"s"));
    auto& calculator = popup<shell::CalculatorPopup>(shell::screens::calculator);
    // The amount field may be captured by reference although the popup outlives this call, because
    // the fixture's fields keep it until takeDown.
    openPopup([&calculator, &amount] { return calculator.edit(amount); });
    EXPECT_EQ(memo.text, u"notes") << "the keypad took the focus";
    EXPECT_EQ(activatedPanes(), (std::vector<Pane*>{&payee, &memo}));
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(ui::requestedInputPanel(), ui::InputPanel::Down) << "the keypad needs no input panel";

    // A tap outside closes the keypad with -1 and leaves the amount as it was.
    ASSERT_OK(driver.tap(onDevice({230, 260})));
    EXPECT_EQ(popupResult, -1);
    EXPECT_EQ(amount.text, u"1.00");
    EXPECT_EQ(activatedPanes().size(), 2u) << "nothing was being edited any more";
}

} // namespace
