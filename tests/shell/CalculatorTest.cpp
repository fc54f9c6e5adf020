// The calculator as the user meets it: it opens beside an amount field, its keys change the field
// at once, "=" formats the amount and closes it, a tap outside closes it as the keys left it.

#include "tests/shell/InputTesting.h"

#include "platform/sys/TextConversion.h"
#include "shell/widgets/CalculatorPopup.h"

#include <algorithm>
#include <sstream>

using namespace qm;
using namespace qm::inputtest;
using gfx::Point;
using gfx::Rect;
using shell::Pane;

namespace {

// The keys by what they show; backspace shows a picture only.
constexpr std::u16string_view keyNames[16]{u"7", u"8", u"9", u"<-", u"4", u"5", u"6", u"C",
                                           u"1", u"2", u"3", u"CE", u"0", u".", u"+/-", u"="};

class CalculatorTest : public InputTest {
protected:
    shell::CalculatorPopup& calculator() { return popup<shell::CalculatorPopup>(shell::screens::calculator); }

    // Opens the keypad on field as an amount field's screen does.
    void open(Pane& field)
    {
        shell::CalculatorPopup& keys = calculator();
        openPopup([&keys, &field] { return keys.edit(field); });
        // Key "7" lies 2 pixels in from the keypad's top left.
        keypad = itemRect(u"7").topLeft() - Point{2, 2};
    }
    Point keyCentre(int key) const { return onDevice(keypad + Point{2 + 21 * (key % 4) + 10, 2 + 21 * (key / 4) + 10}); }
    // Taps the keys named, separated by blanks, each after the double-tap time.
    void press(std::u16string_view keys)
    {
        std::size_t at = 0;
        while (at < keys.size()) {
            const std::size_t end = std::min(keys.find(u' ', at), keys.size());
            const std::u16string_view name = keys.substr(at, end - at);
            const auto key = std::find(std::begin(keyNames), std::end(keyNames), name) - std::begin(keyNames);
            ASSERT_LT(key, 16) << "no such key";
            ASSERT_OK(driver.wait(1000));
            ASSERT_OK(driver.tap(keyCentre(int(key))));
            at = end + 1;
        }
    }

    Point keypad; // its top left, host window coordinates
};

TEST_F(CalculatorTest, KeysEditTheFieldAndEqualsFormatsAndCloses)
{
    struct Case {
        std::u16string_view start;
        std::u16string_view keys;
        std::u16string_view shown;
        bool closed; // by "=", with 1
        int emptyBackspaces;
    };
    const Case cases[]{
        {u"12.50", u"7", u"7", false, 0},          // the first digit replaces the amount
        {u"12.50", u"7 =", u"7.00", true, 0},
        {u"12.50", u"<-", u"12.5", false, 0},      // backspace works on the amount
        {u"12.50", u"<- 0 =", u"12.50", true, 0},
        {u"-5", u"+/-", u"5", false, 0},
        {u"12.50", u"+/-", u"-12.50", false, 0},
        {u"", u"+/-", u"", false, 0},
        {u"3", u"<- <-", u"", false, 1},           // backspace on nothing beeps
        {u"12.50", u"C", u"", false, 0},
        {u"12.50", u"1 CE 4", u"4", false, 0},
        {u"12.50", u"1 2 . 5 =", u"12.50", true, 0},
        {u"12.50", u". =", u"0.00", true, 0},      // no digits: 0
        {u"12.50", u"5 +/- =", u"-5.00", true, 0},
    };
    const Rect fieldRect{100, 40, 200, 56};
    for (const Case& c : cases) {
        std::ostringstream trace;
        trace << "start " << sys::toUtf8(c.start) << ", keys " << sys::toUtf8(c.keys);
        SCOPED_TRACE(trace.str());
        clearFields();
        Pane& field = makeField(fieldRect, std::u16string(c.start));
        showFields();
        const int beepsBefore = driver.beeps();

        open(field);
        press(c.keys);
        EXPECT_EQ(field.text, c.shown);
        EXPECT_TRUE(field.edited);
        if (c.closed) {
            EXPECT_EQ(popupResult, 1);
            EXPECT_EQ(driver.openModal().kind, ui::ModalKind::None);
            EXPECT_OK(driver.expectText(c.shown)) << "the field shows the amount";
            // Opening and choosing beep.
            EXPECT_EQ(driver.beeps() - beepsBefore, 2 + c.emptyBackspaces);
        } else {
            EXPECT_FALSE(popupResult) << "still open";
            EXPECT_EQ(driver.beeps() - beepsBefore, 1 + c.emptyBackspaces);
            ASSERT_OK(driver.tap(onDevice({230, 260})));
            EXPECT_EQ(popupResult, -1);
            EXPECT_EQ(field.text, c.shown) << "a dismissed keypad leaves the field as its keys made it";
        }
        ASSERT_OK(driver.wait(1000));
    }
}

TEST_F(CalculatorTest, OpensBelowOrAboveTheFieldAndRightOrLeftAlignedWithIt)
{
    struct Case {
        Rect field;
        Point keypad;
    };
    const Case cases[]{
        {{100, 40, 200, 56}, {113, 56}},  // room below; right-aligned
        {{100, 184, 200, 200}, {113, 97}}, // 268 - 200 = 68 is too little below: above
        {{100, 165, 200, 181}, {113, 181}}, // 87 below: just fits
        {{10, 40, 60, 56}, {10, 56}},     // right edge at 60: left-aligned
        {{0, 40, 87, 56}, {0, 56}},       // right edge at 87: right-aligned, at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "field " << c.field.left << "," << c.field.top << "," << c.field.right << ","
                                        << c.field.bottom);
        clearFields();
        Pane& field = makeField(c.field, u"1.00");
        showFields();
        open(field);
        EXPECT_EQ(keypad, c.keypad);
        ASSERT_OK(driver.tap(onDevice({239, 0})));
        ASSERT_OK(driver.wait(1000));
    }
}

TEST_F(CalculatorTest, ATapOutsideLeavesAnUntouchedFieldAsItWasWithoutASecondBeep)
{
    Pane& field = makeField({100, 40, 200, 56}, u"12.50");
    showFields();
    const int beepsBefore = driver.beeps();
    open(field);
    ASSERT_OK(driver.tap(onDevice({20, 200})));
    EXPECT_EQ(popupResult, -1);
    EXPECT_EQ(field.text, u"12.50");
    EXPECT_FALSE(field.edited);
    EXPECT_EQ(driver.beeps() - beepsBefore, 1);
    EXPECT_OK(driver.expectNoText(u"+/-"));
}

TEST_F(CalculatorTest, AHeldKeyShowsPressedAndActsWhereverThePenIsLifted)
{
    Pane& field = makeField({100, 40, 200, 56}, u"12.50");
    showFields();
    open(field);
    // A pixel of the key's face away from its label.
    const Point face = keyCentre(1) + Point{-7, -7};
    const gfx::Color atRest = driver.pixel(face);
    ASSERT_OK(driver.down(keyCentre(1)));
    EXPECT_NE(driver.pixel(face), atRest) << "the held-down picture";
    ASSERT_OK(driver.up(keyCentre(6)));
    EXPECT_EQ(driver.pixel(face), atRest);
    EXPECT_EQ(field.text, u"8") << "the key pressed down acts, not the one under the lifted pen";
}

TEST_F(CalculatorTest, ADoubleTapOnAKeyPressesItTwice)
{
    Pane& field = makeField({100, 40, 200, 56}, u"12.50");
    showFields();
    open(field);
    ASSERT_OK(driver.doubleTap(keyCentre(12)));
    EXPECT_EQ(field.text, u"00");
}

TEST_F(CalculatorTest, TakesDigitsPointMinusBackspaceEnterAndEscapeFromTheKeyboard)
{
    Pane& field = makeField({100, 40, 200, 56}, u"12.50");
    showFields();
    open(field);
    ASSERT_OK(driver.type(u"3x4.56"));
    ASSERT_OK(driver.key(ui::Key::Backspace));
    ASSERT_OK(driver.type(u"-"));
    EXPECT_EQ(field.text, u"-34.5");
    ASSERT_OK(driver.key(ui::Key::Enter));
    EXPECT_EQ(popupResult, 1);
    EXPECT_EQ(field.text, u"-34.50");

    ASSERT_OK(driver.wait(1000));
    open(field);
    ASSERT_OK(driver.type(u"9"));
    ASSERT_OK(driver.key(ui::Key::Escape));
    EXPECT_EQ(popupResult, -1);
    EXPECT_EQ(field.text, u"9");
}

TEST_F(CalculatorTest, AMinusTypedOnTheKeyboardSignsTheAmountAsItReads)
{
    const struct {
        std::u16string_view start, typed, shown;
    } cases[] = {
        {u"0.00", u"-350", u"-350.00"},
        {u"12.50", u"-350", u"-350.00"},
        {u"12.50", u"350-", u"-350.00"},
        {u"12.50", u"-", u"0.00"},
        {u"12.50", u"--350", u"350.00"},
        {u"12.50", u"3-5", u"-35.00"},
    };
    Pane& field = makeField({100, 40, 200, 56}, u"");
    showFields();
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.start) + ", typed " + sys::toUtf8(c.typed));
        field.text = c.start;
        ASSERT_OK(driver.wait(1000));
        open(field);
        ASSERT_OK(driver.type(c.typed));
        ASSERT_OK(driver.key(ui::Key::Enter));
        EXPECT_EQ(popupResult, 1);
        EXPECT_EQ(field.text, c.shown);
    }
    // The keypad's own "+/-" first still works on the amount shown.
    field.text = u"12.50";
    ASSERT_OK(driver.wait(1000));
    open(field);
    ASSERT_OK(driver.tap(keyCentre(shell::CalculatorPopup::signKey)));
    EXPECT_EQ(field.text, u"-12.50");
}

} // namespace
