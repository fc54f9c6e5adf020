// Template dialogs as a user meets them: laid out from dialog units below the title strip,
// answered by their buttons and the strip's OK, filled in and coloured by the program's subclass.

#include "platform/gfx/GifEncoder.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Look.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qm;
using gfx::Point;
using gfx::Rect;
using qm::testing::Driver;
using ui::Dialog;
using ui::DialogItemKind;

namespace {

// The template has no button of its own, so the OK that the test finds and taps is the one in the
// title strip. The 80 is the font size in tenths of a point.
ui::DialogTemplate aboutBox()
{
    return {u"About Quorvel Money",
            "Tahoma",
            80,
            {
                {DialogItemKind::Picture, 0, 15, 18, 21, 20, {}, "icon.gif"},
                {DialogItemKind::CentredText, 0, 7, 49, 119, 8, u"Quorvel Money 1.0", {}},
                {DialogItemKind::CentredText, 0, 7, 65, 119, 8, u"Our own notice", {}},
            }};
}

TEST(Dialog, LaysItsItemsOutInDialogUnitsOfItsFontBelowTheTitleStrip)
{
    Driver driver;
    Dialog about(driver.loop(), aboutBox());
    EXPECT_EQ(about.baseUnits(), (gfx::Size{6, 13})) << "Tahoma 8 pt";
    EXPECT_EQ(driver.expectNoText(u"Quorvel Money 1.0").failure, "") << "hidden until it runs";

    // It stays empty until run() returns, which tells a dialog still open from one that has ended.
    // The program writes to it through a reference, so it must outlive the run.
    std::optional<int> result;
    // runInProgram comes back while run() is still waiting for input inside its modal loop, which
    // lets the test inspect the open dialog.
    ASSERT_EQ(driver.runInProgram([&] { result = about.run(); }).failure, "");
    const ui::ModalInfo modal = driver.openModal();
    EXPECT_EQ(modal.kind, ui::ModalKind::Dialog);
    EXPECT_EQ(modal.caption, u"About Quorvel Money");
    // The text items are joined with a carriage return in template order; the picture adds
    // nothing.
    EXPECT_EQ(modal.text, u"Quorvel Money 1.0\rOur own notice");
    EXPECT_EQ(modal.buttons, std::vector<std::u16string>{u"OK"});
    // (7, 49) 119 x 8 units: x 7 * 6 / 4, y 49 * 13 / 8 below the strip, both rounded.
    EXPECT_EQ(driver.findItem(u"Quorvel Money 1.0", Driver::Which::Any)->rect, (Rect{11, 26 + 80, 11 + 179, 26 + 80 + 13}));
    EXPECT_EQ(driver.findItem(u"About Quorvel Money", Driver::Which::Any)->rect.top, 0) << "the caption is in the strip";
    EXPECT_EQ(driver.pixel({120, 300}), ui::look::window) << "full screen, over the menu bar's place";

    ASSERT_EQ(driver.tapText(u"OK").failure, "");
    EXPECT_EQ(result, Dialog::okId);
    EXPECT_EQ(driver.expectModal(ui::ModalKind::None).failure, "");
    EXPECT_EQ(driver.expectNoText(u"Quorvel Money 1.0").failure, "");
}

// The installer's agreement dialog as the installer builds it on the template.
class Agreement : public Dialog {
public:
    using Dialog::Dialog;
    // The ids tie the template to the code: title is matched in staticColors, while version and
    // text are filled by onInit. The picture keeps 0 because no code here looks it up.
    static constexpr int title = 1048;
    static constexpr int version = 1009;
    static constexpr int text = 1001;
    static ui::DialogTemplate form()
    {
        return {u"Quorvel Money Setup",
                "Tahoma",
                80,
                {
                    {DialogItemKind::LeftText, title, 5, 3, 135, 8, u"End-User License Agreement", {}},
                    {DialogItemKind::CentredPicture, 0, 5, 20, 46, 43, {}, "logo.gif"},
                    {DialogItemKind::LeftText, version, 60, 18, 95, 23, u"Version", {}},
                    {DialogItemKind::ReadOnlyText, text, 5, 69, 151, 74, {}, {}},
                    {DialogItemKind::PushButton, okId, 5, 146, 68, 14, u"Accept License", {}},
                    {DialogItemKind::PushButton, cancelId, 88, 146, 68, 14, u"Decline License", {}},
                }};
    }

    // Turns the buttons into the installer's results, 0 for accepted and 1 for declined, and
    // reports whether the id was one of the two. The test expects the strip's OK and Escape to
    // give these same results.
    bool onCommand(int id) override
    {
        if (id == okId)
            end(0);
        else if (id == cancelId)
            end(1);
        return id == okId || id == cancelId;
    }
    ui::StaticColors staticColors(int id) const override
    {
        // Only the heading gets its own colours; other ids keep those of the base class.
        return id == title ? ui::StaticColors{ui::look::highlight, ui::look::window} : Dialog::staticColors(id);
    }

protected:
    void onInit() override
    {
        setItemText(version, u"Quorvel Money 1.0\rJul  7 2004");
        setItemText(text, u"You may use this program.\r\nYou may not blame us.");
    }
};

TEST(Dialog, AProgramsSubclassFillsItemsInColoursStaticsAndMapsItsButtons)
{
    qm::testing::TemporaryFolder folder;
    qm::testing::ScopedEnvironment environment;
    // The folder is named and the picture written before the dialog is built, so that the
    // template's logo.gif can be found there.
    environment.set("QUORVEL_MONEY_PROGRAM_DIR", folder.path().string());
    ASSERT_TRUE(gfx::writeGif(gfx::Bitmap(10, 10, {200, 0, 0}), folder.path() / "logo.gif"));

    Driver driver;
    Agreement agreement(driver.loop(), Agreement::form());
    // Each case sets either a key or a text to tap, never both; the loop taps when there is no
    // key.
    const struct {
        const char* how;
        std::optional<ui::Key> key;
        const char16_t* tapped;
        int result;
    } cases[] = {
        {"Accept License", std::nullopt, u"Accept License", 0},
        {"Decline License", std::nullopt, u"Decline License", 1},
        {"the strip's OK", std::nullopt, u"OK", 0},
        {"Escape", ui::Key::Escape, nullptr, 1},
    };
    // One dialog object serves all the cases, so this also checks that it can run again after it
    // has ended. The result is declared inside the loop, so an earlier answer cannot pass for a
    // new one.
    for (const auto& c : cases) {
        std::optional<int> result;
        ASSERT_EQ(driver.runInProgram([&] { result = agreement.run(); }).failure, "") << c.how;
        EXPECT_EQ(driver.expectText(u"Quorvel Money 1.0\rJul  7 2004").failure, "");
        EXPECT_EQ(driver.expectText(u"You may use this program.").failure, "") << "the text box shows its lines";
        EXPECT_EQ(agreement.itemText(Agreement::text), u"You may use this program.\r\nYou may not blame us.");
        if (c.key)
            ASSERT_EQ(driver.key(*c.key).failure, "");
        else
            ASSERT_EQ(driver.tapText(c.tapped).failure, "");
        EXPECT_EQ(result, c.result) << c.how;
    }

    std::optional<int> result;
    // This last run is left open for the pixel checks and is ended by quitting, not by a button.
    ASSERT_EQ(driver.runInProgram([&] { result = agreement.run(); }).failure, "");
    const Rect title = driver.findItem(u"End-User License Agreement", Driver::Which::Any)->rect;
    int highlighted = 0;
    for (int x = title.left; x < title.right; ++x)
        for (int y = title.top; y < title.bottom; ++y)
            highlighted += driver.pixel({x, y}) == ui::look::highlight;
    // A minimum count is used instead of exact positions, so the check does not depend on the
    // shape of the letters.
    EXPECT_GT(highlighted, 20) << "the heading is drawn in the highlight colour";
    // The numbers repeat the template's picture item and must change with it. toPixels measures
    // from below the strip, hence the shift by 26. The place is 69 x 70 pixels, so the 10 x 10
    // picture covers its middle and leaves its corner in the window colour.
    const Rect logo = agreement.toPixels({DialogItemKind::CentredPicture, 0, 5, 20, 46, 43, {}, {}}).translated(0, 26);
    const Point middle{logo.left + logo.width() / 2, logo.top + logo.height() / 2};
    EXPECT_EQ(driver.pixel(middle), (gfx::Color{200, 0, 0})) << "the picture is centred in its place";
    EXPECT_EQ(driver.pixel({logo.left + 1, logo.top + 1}), ui::look::window);

    ASSERT_EQ(driver.runInProgram([&] { driver.loop().quit(0); }).failure, "the program has ended (exit code 0)");
    // -1 differs from both of the subclass's results, so quitting cannot be taken for an accepted
    // or declined agreement.
    EXPECT_EQ(result, -1) << "ended by quitting";
}

} // namespace
