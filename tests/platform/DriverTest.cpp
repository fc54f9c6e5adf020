// The Driver as tests use it: finding and tapping items by their text, reading the open modal and
// the message-box log, beeps, pixels and screenshots, and failing instead of hanging.

#include "platform/sys/Beep.h"
#include "platform/testing/Driver.h"
#include "platform/testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace qm;
using gfx::Point;
using gfx::Rect;
using qm::testing::Driver;
using ui::Window;

namespace {

// Shows labelled buttons; tapping one notes its text (and beeps, as the program's buttons do).
class Buttons : public Window {
public:
    using Window::Window;
    // Both this and onPenDown() use the rects in shown as they stand, in the window's own
    // coordinates, so a place the driver works out from an item is one the pen handler recognises.
    void listItems(std::vector<ui::ScreenItem>& items) const override { items.insert(items.end(), shown.begin(), shown.end()); }
    void onPenDown(Point p) override
    {
        // The loop does not stop at the first hit: overlapping items would each be noted and each
        // beep, so the tests keep their rects apart.
        for (const ui::ScreenItem& item : shown)
            if (item.rect.contains(p)) {
                tapped.push_back(item.text);
                sys::beep();
            }
    }
    std::vector<ui::ScreenItem> shown;
    std::vector<std::u16string> tapped;
};

TEST(Driver, TapTextTapsTheTopmostEnabledItemShowingExactlyTheText)
{
    // The window built later lies on top. Upper starts at y 50, so its "Open" at local y 0 to 20
    // is on the screen at 50 to 70, while lower's buttons at 0 to 20 stay uncovered and can still
    // be tapped.
    Driver driver;
    Buttons lower(driver.screen(), {0, 0, 240, 100});
    lower.shown = {{u"Save", {0, 0, 50, 20}, true}, {u"Open", {60, 0, 110, 20}, true}};
    Buttons upper(driver.screen(), {0, 50, 240, 100});
    upper.shown = {{u"Save", {0, 0, 50, 20}, false}, {u"Open", {60, 0, 110, 20}, true}, {u"Open file", {0, 30, 50, 50}, true}};

    ASSERT_EQ(driver.tapText(u"Open").failure, "");
    ASSERT_EQ(driver.tapText(u"Save").failure, "");
    EXPECT_EQ(upper.tapped, std::vector<std::u16string>{u"Open"});
    EXPECT_EQ(lower.tapped, std::vector<std::u16string>{u"Save"}) << "the greyed Save above is passed over";
    // One beep for each of the two taps that reached a button; the expectations below only read
    // the count and do not reset it.
    EXPECT_EQ(driver.beeps(), 2);
    EXPECT_EQ(driver.expectBeeps(2).failure, "");
    EXPECT_EQ(driver.expectBeeps(3).failure, "2 beeps, not 3");

    // "Open f" begins "Open file" but is not the whole text, so nothing is tapped. The failure
    // lists the topmost window's items first.
    EXPECT_EQ(driver.tapText(u"Open f").failure,
              "no enabled item shows \"Open f\"; on screen: \"Save\" (disabled), \"Open\", \"Open file\", \"Save\", \"Open\"");
    // Unlike tapText(), which passes over a disabled item to reach an enabled one below, these two
    // judge the topmost item with the text and ignore lower's enabled "Save".
    EXPECT_EQ(driver.expectDisabled(u"Save").failure, "") << "the topmost Save decides";
    EXPECT_EQ(driver.expectEnabled(u"Save").failure, "\"Save\" is disabled");
    // The screen's columns run from 0 to 239, so x 240 is the first one outside.
    EXPECT_EQ(driver.tap({240, 10}).failure, "(240, 10) is off the 240 x 320 screen");
}

// A message box as the message-box control will be: it logs itself, shows its text and buttons,
// and runs a nested loop until a button is tapped.
class MessageBox : public Window {
public:
    MessageBox(Window& parent, std::u16string text)
        : Window(parent, {20, 100, 220, 200})
        , text_(std::move(text))
    {
        // Hidden from the start, since the tests build the box long before anything calls run().
        hide();
    }
    void run()
    {
        // Logged before the loop starts, so a test can see the entry while the box is still open.
        // The index is kept to fill in the answer on that same entry later.
        const std::size_t entry = loop()->messageLog().opened({u"Quorvel Plus", text_, buttons_, std::nullopt});
        show();
        setCapture();
        // An answer left from an earlier run would satisfy the loop's condition at once and close
        // the box with it.
        answer_.reset();
        // The nested loop handles pen events until onPenDown() sets answer_. Any other end than
        // Done returns here, because answer_ may then be empty and must not be read.
        if (loop()->runModal(*this, [this] { return answer_.has_value(); }) != ui::EventLoop::ModalEnd::Done)
            return;
        loop()->messageLog().answered(entry, *answer_);
        releaseCapture();
        hide();
    }
    void listItems(std::vector<ui::ScreenItem>& items) const override
    {
        items.push_back({text_, {0, 0, 200, 50}, true});
        // Drawn from the same buttonRect() that onPenDown() tests, so the listed place and the
        // place that answers cannot drift apart.
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            items.push_back({buttons_[i], buttonRect(i), true});
    }
    ui::ModalInfo modalInfo() const override { return {ui::ModalKind::Message, u"Quorvel Plus", text_, buttons_}; }
    void onPenDown(Point p) override
    {
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (buttonRect(i).contains(p))
                answer_ = buttons_[i];
    }

private:
    // Button 0 spans x 20 to 90 and button 1 x 110 to 180, both below the text's 50 rows. The box
    // is 200 wide, so a third button, starting at x 200, would fall outside it.
    static Rect buttonRect(std::size_t i) { return Rect::fromSize(20 + 90 * int(i), 60, 70, 30); }
    std::u16string text_;
    std::vector<std::u16string> buttons_{u"Yes", u"No"};
    // Empty until a button is tapped; having a value is what ends the loop in run().
    std::optional<std::u16string> answer_;
};

// Opens the box from pen up, so the nested loop starts once the pen down of the same tap has been
// handled. The handler does not return until the box is answered.
class Asker : public Window {
public:
    Asker(Window& parent, MessageBox& box)
        : Window(parent, {0, 0, 240, 40})
        , box_(box)
    {
    }
    void onPenUp(Point) override { box_.run(); }

private:
    MessageBox& box_;
};

TEST(Driver, ReadsTheOpenMessageBoxAndLogsHowItWasAnswered)
{
    Driver driver;
    MessageBox box(driver.screen(), u"Are you sure?\rReally?");
    Asker asker(driver.screen(), box);
    EXPECT_EQ(driver.expectMessage(u"Are you sure?").failure, "no message box is open (the open modal is none)");

    // The tap returns although onPenUp() is still inside run(): the nested loop waiting for input
    // counts as the program waiting.
    ASSERT_EQ(driver.tap({10, 10}).failure, "");
    const ui::ModalInfo open = driver.openModal();
    EXPECT_EQ(open.kind, ui::ModalKind::Message);
    EXPECT_EQ(open.caption, u"Quorvel Plus");
    EXPECT_EQ(open.buttons, (std::vector<std::u16string>{u"Yes", u"No"}));
    EXPECT_EQ(driver.expectMessage(u"Are you sure?\rReally?").failure, "");
    // The whole text is compared, not its beginning, and the carriage return is written as \r in
    // the failure so that it stays on one line.
    EXPECT_EQ(driver.expectMessage(u"Are you sure?").failure,
              "the message box shows \"Are you sure?\\rReally?\", not \"Are you sure?\"");
    EXPECT_EQ(driver.expectModal(ui::ModalKind::Menu).failure, "the open modal is message, not menu");
    ASSERT_EQ(driver.messageLog().size(), 1u);
    EXPECT_FALSE(driver.messageLog()[0].answer) << "not answered yet";

    ASSERT_EQ(driver.tapText(u"No").failure, "");
    EXPECT_EQ(driver.expectModal(ui::ModalKind::None).failure, "");
    // Still one entry: the answer completes the entry made on opening and adds none.
    ASSERT_EQ(driver.messageLog().size(), 1u);
    EXPECT_EQ(driver.messageLog()[0].text, u"Are you sure?\rReally?");
    EXPECT_EQ(driver.messageLog()[0].answer, u"No");
}

class Paint : public Window {
public:
    Paint(Window& parent, const Rect& rect, gfx::Color color)
        : Window(parent, rect)
        , color_(color)
    {
    }
    // Fills the whole window whatever part is asked for, so the colour does not depend on how
    // painting is divided up.
    void onPaint(gfx::Painter& painter, const Rect&) override { painter.fillRect(localRect(), color_); }

private:
    gfx::Color color_;
};

// Gives an empty bitmap when the file cannot be read, which then fails the comparison with the
// screen.
gfx::Bitmap readPng(const std::string& path)
{
    png_image image;
    // libpng's simplified API needs the structure zeroed and its version set before the read
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it. libpng then converts to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return {};
    gfx::Bitmap bitmap(int(image.width), int(image.height));
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            // Row stride 0 above means rows without padding, so at width 240 the pixel (2, 1)
            // starts at byte (240 + 2) * 3 = 726.
            const std::uint8_t* p = &rgb[(std::size_t(y) * image.width + std::size_t(x)) * 3];
            bitmap.setPixel(x, y, {p[0], p[1], p[2]});
        }
    return bitmap;
}

TEST(Driver, PixelsAndSnapshotsShowWhatTheTestBuiltOncePainted)
{
    Driver driver;
    Paint paint(driver.screen(), {10, 20, 30, 40}, {0x12, 0x34, 0x56});
    EXPECT_EQ(driver.pixel({10, 20}), (gfx::Color{0x12, 0x34, 0x56}));
    // Right and bottom edges are excluded: (30, 40) is still background, and (29, 39) is the last
    // painted pixel.
    EXPECT_EQ(driver.expectPixel({30, 40}, {255, 255, 255}).failure, "");
    EXPECT_EQ(driver.expectPixel({29, 39}, {255, 255, 255}).failure, "the pixel at (29, 39) is 123456, not FFFFFF");

    const qm::testing::TemporaryFolder folder;
    const std::string path = (folder.path() / "driver-snapshot.png").string();
    ASSERT_EQ(driver.snapshot(path).failure, "");
    EXPECT_EQ(readPng(path), driver.screen().bitmap());
    EXPECT_EQ(driver.snapshot("/nonexistent-folder/x.png").failure, "cannot write the PNG file /nonexistent-folder/x.png");
}

TEST(DriverDeathTest, AProgramThatNeverWaitsAgainFailsTheCallAndEndsTheProcess)
{
    // The threadsafe style runs the test program afresh for the child instead of only forking,
    // which matters because the driver runs the program on a thread of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    class Spinner : public Window {
    public:
        using Window::Window;
        void onPenDown(Point) override
        {
            // Never returns to the event loop, so the driver's wait must run out; the sleep only
            // keeps the endless loop from using up a processor.
            for (;;)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // The pattern also fixes the order: the driver reports the time-out, tap() still returns its
    // failure to the caller, and only afterwards does the process end with code 1.
    EXPECT_EXIT(
        {
            Driver driver(Driver::runLoopOnly, std::chrono::milliseconds(200));
            Spinner spinner(driver.screen(), {0, 0, 240, 320});
            const qm::testing::Outcome outcome = driver.tap({5, 5});
            std::fprintf(stderr, "tap: %s\n", outcome.failure.c_str());
        },
        ::testing::ExitedWithCode(1),
        "Driver: the program did not wait for input again within 200 ms \\(is it in an endless loop\\?\\)\n"
        "tap: the program did not wait for input again within 200 ms \\(is it in an endless loop\\?\\)\n"
        "Driver: the program's thread cannot be stopped; ending the process");
}

} // namespace
