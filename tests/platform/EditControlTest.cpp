// The edit controls as a user meets them: typing, deleting and moving the caret in the single-line
// edit, placing the caret and selecting with the pen, and scrolling the read-only text box.

#include "platform/testing/Driver.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/Look.h"
#include "platform/ui/ReadOnlyTextBox.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qm;
using gfx::Point;
using gfx::Rect;
using qm::testing::Driver;
using ui::Key;

namespace {

// A form around the edit that notes the keys the edit passes on.
class Form : public ui::Window {
public:
    using Window::Window;
    void onKey(Key key) override { keys.push_back(key); }
    std::vector<Key> keys;
};

// The members are built in this order and destroyed in reverse, so the edit goes before the form
// it lies on, and the form before the driver's screen. The form starts at 0,0, so its coordinates
// are also screen coordinates.
struct Editing {
    Driver driver;
    Form form{driver.screen(), {0, 0, 240, 320}};
    ui::EditControl edit{form, {10, 40, 160, 58}, 7};

    std::u16string text() const { return edit.text(); }
    // A screen point x pixels right of the edit's left border at 10, halfway down the box, which
    // spans 40 to 58.
    Point inside(int x) const { return {10 + x, 49}; }
};

TEST(EditControl, TypingDeletingAndMovingTheCaretByKeys)
{
    Editing e;
    ASSERT_EQ(e.driver.tap(e.inside(5)).failure, "");
    EXPECT_TRUE(e.edit.hasFocus()) << "a tap gives the edit the focus";

    // Each row goes on from the text and caret the row before left, and its keys are pressed
    // before its string is typed. In roXceri, End and Left put the caret at 6; of the four
    // characters then typed just the exclamation mark is taken, which gives roXcer!i with the
    // caret at 7. Delete at the end and Backspace at the start change nothing.
    const struct {
        std::vector<Key> keys;
        std::u16string typed;
        std::u16string text;
        int caret;
    } steps[] = {
        {{}, u"Groceries", u"Groceries", 9},
        {{Key::Backspace, Key::Backspace}, u"", u"Groceri", 7},
        {{Key::Home, Key::Delete}, u"", u"roceri", 0},
        {{Key::Right, Key::Right}, u"X", u"roXceri", 3},
        {{Key::End, Key::Left}, u"\r\n\t!", u"roXcer!i", 7},
        {{Key::End, Key::Delete}, u"", u"roXcer!i", 8},
        {{Key::Home, Key::Backspace}, u"", u"roXcer!i", 0},
        {{}, u"A&&B ", u"A&&B roXcer!i", 5},
    };
    for (const auto& s : steps) {
        for (Key key : s.keys)
            ASSERT_EQ(e.driver.key(key).failure, "");
        if (!s.typed.empty()) {
            ASSERT_EQ(e.driver.type(s.typed).failure, "");
        }
        EXPECT_EQ(e.text(), s.text);
        EXPECT_EQ(e.edit.caret(), s.caret);
    }
    EXPECT_EQ(e.driver.expectText(u"A&&B roXcer!i").failure, "") << "listed as typed";

    for (Key key : {Key::Enter, Key::Escape, Key::Up})
        ASSERT_EQ(e.driver.key(key).failure, "");
    // The list covers the whole test, so this also shows that no editing key from the table
    // reached the form, not even the Delete and the Backspace that had nothing to remove.
    EXPECT_EQ(e.form.keys, (std::vector<Key>{Key::Enter, Key::Escape, Key::Up})) << "the form gets what the edit does not use";
}

TEST(EditControl, ThePenPlacesTheCaretAndSelectsAndTypingReplacesTheSelection)
{
    Editing e;
    e.edit.setText(u"Payee");
    const int end = ui::look::textWidth(ui::look::systemFont(), u"Payee");
    ASSERT_EQ(e.driver.tap(e.inside(1)).failure, "");
    EXPECT_EQ(e.edit.caret(), 0);
    ASSERT_EQ(e.driver.tap(e.inside(end + 20)).failure, "");
    EXPECT_EQ(e.edit.caret(), 5) << "right of the text is its end";

    ASSERT_EQ(e.driver.down(e.inside(1)).failure, "");
    // The text starts 3 pixels inside the edit, so 3 plus the width of Pay is the boundary after
    // the third letter. Measuring with the system font avoids a fixed pixel position.
    ASSERT_EQ(e.driver.move(e.inside(3 + ui::look::textWidth(ui::look::systemFont(), u"Pay"))).failure, "");
    ASSERT_EQ(e.driver.up(e.inside(3 + ui::look::textWidth(ui::look::systemFont(), u"Pay"))).failure, "");
    EXPECT_EQ(e.edit.selectedText(), u"Pay");
    EXPECT_EQ(e.driver.pixel({e.inside(1).x + 2, 44}), ui::look::highlight) << "the selection is shown";
    ASSERT_EQ(e.driver.type(u"Fr").failure, "");
    EXPECT_EQ(e.text(), u"Free");

    // The drag began at inside(1), 3 pixels from the coming taps and so near enough to pair with
    // them. A second on the driver's clock is longer than the 500 ms within which two pen-downs
    // pair.
    ASSERT_EQ(e.driver.wait(1000).failure, "") << "so that the double tap is one of its own";
    ASSERT_EQ(e.driver.doubleTap(e.inside(4)).failure, "");
    EXPECT_EQ(e.edit.selectedText(), u"Free");
    ASSERT_EQ(e.driver.key(Key::Backspace).failure, "");
    EXPECT_EQ(e.text(), u"");
    EXPECT_EQ(e.driver.items().size(), 0u) << "an empty edit shows nothing to find";
}

TEST(EditControl, TheCaretShowsOnlyWithTheFocusAndAlwaysInView)
{
    Editing e;
    ui::EditControl other(e.form, {10, 80, 160, 98});
    const Point caretAtStart{e.inside(3).x, 49}; // inside the frame and the padding
    EXPECT_EQ(e.driver.pixel(caretAtStart), ui::look::window);
    ASSERT_EQ(e.driver.tap(e.inside(1)).failure, "");
    EXPECT_EQ(e.driver.pixel(caretAtStart), ui::look::text);
    ASSERT_EQ(e.driver.tap({20, 89}).failure, "");
    EXPECT_EQ(e.driver.pixel(caretAtStart), ui::look::window) << "the focus went to the other edit";

    ASSERT_EQ(e.driver.type(u"A long payee name that cannot fit in the box").failure, "");
    // The caret stays inside the box after the text has run past its right edge.
    int caretColumn = -1;
    // Searches leftwards from column 157, just inside the right border at 160, down to 111, and
    // stops at the first hit. Rows 84 and 93 must both have the text colour, which asks for a tall
    // stroke such as the caret's; -1 stays if no column matches.
    for (int x = 10 + 150 - 3; x > 10 + 100 && caretColumn < 0; --x)
        if (e.driver.pixel({x, 84}) == ui::look::text && e.driver.pixel({x, 93}) == ui::look::text)
            caretColumn = x;
    EXPECT_GT(caretColumn, 0) << "a full-height caret near the right edge";
}

TEST(ReadOnlyTextBox, WrapsTheTextAndScrollsItByLineAndPage)
{
    Driver driver;
    ui::Window form(driver.screen(), {0, 0, 240, 320});
    ui::ReadOnlyTextBox box(form, {8, 100, 232, 220});
    std::u16string text;
    // Thirty lines, lettered A to Z and then A to D again. The last has no line break, so the
    // sentence added below belongs to it and wraps, which makes 31 lines.
    for (int i = 1; i <= 30; ++i)
        text += u"Clause " + std::u16string(1, char16_t(u'A' + (i - 1) % 26)) + (i < 30 ? u"\r\n" : u"");
    text += u" and a last sentence long enough to wrap onto a line of its own at this width";
    box.setText(text);
    const int page = box.visibleLines();
    ASSERT_GT(page, 3);
    EXPECT_EQ(box.lineCount(), 31);
    // With this line on top, the last line sits at the bottom of the box.
    EXPECT_EQ(box.scrollBar().maximum(), 31 - page);
    EXPECT_EQ(driver.expectText(u"Clause A").failure, "");
    EXPECT_EQ(driver.expectNoText(u"Clause Z").failure, "");

    const Point down{230, 214};
    ASSERT_EQ(driver.tap(down).failure, "");
    EXPECT_EQ(box.topLine(), 1);
    EXPECT_EQ(driver.expectNoText(u"Clause A").failure, "");
    EXPECT_EQ(driver.expectText(u"Clause B").failure, "");
    ASSERT_EQ(driver.tap({230, 200}).failure, "") << "the page below the thumb";
    EXPECT_EQ(box.topLine(), 1 + page);
    ASSERT_EQ(driver.down({230, 200}).failure, "");
    ASSERT_EQ(driver.wait(5000).failure, "");
    ASSERT_EQ(driver.up({230, 200}).failure, "");
    EXPECT_EQ(box.topLine(), 31 - page) << "no further than the last page";
    const std::vector<ui::ScreenItem> shown = driver.items();
    // One item for each visible line. It is an ASSERT because back() below needs a list that is
    // not empty, and page is known to be above 3.
    ASSERT_EQ(int(shown.size()), page);
    EXPECT_TRUE(shown.back().text.ends_with(u"at this width")) << "the wrapped end is the last line";
}

} // namespace
