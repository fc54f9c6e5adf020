// Message boxes as a user meets them: the caption, text and buttons shown and read by the Driver,
// the answer returned and logged, taps beside the buttons ignored, and closing by keys or quit.

#include "platform/testing/Driver.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qm;
using gfx::Rect;
using qm::testing::Driver;
using ui::MessageAnswer;
using ui::MessageButtons;
using ui::MessageIcon;

namespace {

// Asks a question and hands control back to the test while the box is still open. The answer stays
// empty until a later tap, key or quit lets the box return.
struct Asking {
    Driver driver;
    std::optional<MessageAnswer> answer;

    qm::testing::Outcome ask(std::u16string text, MessageButtons buttons, MessageIcon icon = MessageIcon::None,
                         std::u16string caption = u"Quorvel Money")
    {
        // Clears the previous case's answer, so that a stale one cannot pass for the new box's.
        answer.reset();
        // The lambda is still waiting inside the box after ask has returned, so it copies the
        // parameters; references to them would dangle. Through this it also writes to answer, so
        // the Asking must outlive the open box.
        return driver.runInProgram([this, text, buttons, icon, caption] {
            answer = ui::showMessageBox(driver.loop(), {caption, text, icon, buttons, nullptr});
        });
    }
};

TEST(MessageBox, EachButtonSetShowsItsButtonsAndReturnsAndLogsTheOneTapped)
{
    const struct {
        MessageButtons buttons;
        std::vector<std::u16string> texts;
        const char16_t* tapped;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::Ok, {u"OK"}, u"OK", MessageAnswer::Ok},
        {MessageButtons::OkCancel, {u"OK", u"Cancel"}, u"OK", MessageAnswer::Ok},
        {MessageButtons::OkCancel, {u"OK", u"Cancel"}, u"Cancel", MessageAnswer::Cancel},
        {MessageButtons::YesNo, {u"Yes", u"No"}, u"Yes", MessageAnswer::Yes},
        {MessageButtons::YesNo, {u"Yes", u"No"}, u"No", MessageAnswer::No},
    };
    // One Asking serves all five cases, so the message log grows by one entry per box and can be
    // counted at the end.
    Asking a;
    for (const auto& c : cases) {
        const std::u16string text = u"Are you sure to delete this category?";
        ASSERT_EQ(a.ask(text, c.buttons, MessageIcon::Error, u"Quorvel Plus").failure, "");
        // ask came back without an answer, which shows that the box is open and waiting.
        EXPECT_FALSE(a.answer);
        const ui::ModalInfo modal = a.driver.openModal();
        EXPECT_EQ(modal.kind, ui::ModalKind::Message);
        EXPECT_EQ(modal.caption, u"Quorvel Plus");
        EXPECT_EQ(modal.buttons, c.texts);
        EXPECT_EQ(a.driver.expectMessage(text).failure, "");
        EXPECT_EQ(a.driver.expectText(u"Quorvel Plus").failure, "");
        ASSERT_EQ(a.driver.tapText(c.tapped).failure, "");
        // The failure text takes the first two characters of the button, since the shortest texts,
        // OK and No, have just two.
        EXPECT_EQ(a.answer, c.answer) << std::string(c.tapped, c.tapped + 2);
        EXPECT_EQ(a.driver.expectModal(ui::ModalKind::None).failure, "");
        // The log holds the answer as the button's text, whereas the program gets a MessageAnswer.
        EXPECT_EQ(a.driver.messageLog().back().answer, std::u16string(c.tapped));
        EXPECT_EQ(a.driver.messageLog().back().buttons, c.texts);
    }
    EXPECT_EQ(a.driver.messageLog().size(), std::size(cases));
    EXPECT_EQ(a.driver.beeps(), 0) << "a box makes no sound of its own; the program beeps where it should";
}

TEST(MessageBox, TapsBesideTheButtonsAndAPressLiftedElsewhereDoNotAnswer)
{
    Asking a;
    ASSERT_EQ(a.ask(u"Please select an account to import into.", MessageButtons::OkCancel).failure, "");
    const Rect ok = a.driver.findItem(u"OK", Driver::Which::Any)->rect;
    const Rect cancel = a.driver.findItem(u"Cancel", Driver::Which::Any)->rect;
    ASSERT_EQ(a.driver.tap({5, 5}).failure, "");
    // Twenty pixels above OK is clear of the button's rectangle.
    ASSERT_EQ(a.driver.tap({ok.left + 5, ok.top - 20}).failure, "");
    ASSERT_EQ(a.driver.down({ok.left + 5, ok.top + 5}).failure, "");
    // Pressed on OK and lifted on Cancel: neither may answer, since press and lift must meet on
    // the same button.
    ASSERT_EQ(a.driver.up({cancel.left + 5, cancel.top + 5}).failure, "");
    EXPECT_FALSE(a.answer);
    EXPECT_EQ(a.driver.expectModal(ui::ModalKind::Message).failure, "");
    // The box still works after the ignored taps: a proper tap answers it.
    ASSERT_EQ(a.driver.tapText(u"Cancel").failure, "");
    EXPECT_EQ(a.answer, MessageAnswer::Cancel);
}

TEST(MessageBox, ACarriageReturnBreaksTheLineAndLongTextWrapsInsideTheBox)
{
    Asking a;
    const std::u16string oneLine = u"Install will now cancel.";
    const std::u16string twoLines = u"Quorvel Money requires a Pocket PC 2002 or better system.\r\rInstall will now cancel.";
    const std::u16string longText = u"There are transactions modified on handheld and they have not been exported yet. "
                                    u"Do you want to keep them?";
    std::vector<Rect> textRects;
    for (const std::u16string& text : {oneLine, twoLines, longText}) {
        ASSERT_EQ(a.ask(text, MessageButtons::Ok, MessageIcon::Warning).failure, "");
        // The text is found whole, carriage returns included, so its rectangle spans all its lines
        // and the height can be compared.
        textRects.push_back(a.driver.findItem(text, Driver::Which::Any)->rect);
        const Rect ok = a.driver.findItem(u"OK", Driver::Which::Any)->rect;
        EXPECT_GT(ok.top, textRects.back().bottom) << "the button lies below the text";
        EXPECT_LE(textRects.back().right, 240);
        ASSERT_EQ(a.driver.tapText(u"OK").failure, "");
    }
    // The first text serves as the measure of one line, so it has to be short enough not to wrap.
    const int line = textRects[0].height();
    // Four lines: the first sentence wraps into at least two, the doubled carriage return leaves
    // one blank, and the last sentence takes one.
    EXPECT_GE(textRects[1].height(), 4 * line) << "two lines at least and the blank line between";
    EXPECT_GE(textRects[2].height(), 2 * line) << "the long text wraps";
}

TEST(MessageBox, EnterTakesTheFirstButtonEscapeTheOneThatChangesNothingAndQuitClosesUnanswered)
{
    Asking a;
    // Enter gives Yes, the first button. Escape gives No or Cancel where there is one, and Ok when
    // that is the only button.
    const struct {
        MessageButtons buttons;
        ui::Key key;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::YesNo, ui::Key::Enter, MessageAnswer::Yes},
        {MessageButtons::YesNo, ui::Key::Escape, MessageAnswer::No},
        {MessageButtons::OkCancel, ui::Key::Escape, MessageAnswer::Cancel},
        {MessageButtons::Ok, ui::Key::Escape, MessageAnswer::Ok},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(a.ask(u"Continue?", c.buttons).failure, "");
        ASSERT_EQ(a.driver.key(c.key).failure, "");
        EXPECT_EQ(a.answer, c.answer);
    }

    ASSERT_EQ(a.ask(u"All data will be lost, are you sure to reset database?", MessageButtons::OkCancel).failure, "");
    // Here a failure text is expected: quitting ends the program while the box is open, and the
    // driver reports that with the exit code.
    ASSERT_EQ(a.driver.runInProgram([&] { a.driver.loop().quit(0); }).failure, "the program has ended (exit code 0)");
    // The waiting caller still gets a value, Cancel, so the reset it asked about would not go
    // ahead. The log keeps the difference: its answer is empty, unlike after a tap on Cancel.
    EXPECT_EQ(a.answer, MessageAnswer::Cancel);
    EXPECT_FALSE(a.driver.messageLog().back().answer) << "nobody answered it";
}

} // namespace
