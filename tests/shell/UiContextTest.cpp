// The UI context's resources: pictures decoded once and looked for again while missing, the nine
// fonts, the picture file table, the program directory and the start-up texts.

#include "ShellTesting.h"

#include "platform/sys/Paths.h"
#include "shell/Picture.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>

using namespace qm;
using namespace qm::shell;
using namespace qm::shelltest;

namespace {

// Starts a whole UI context through startShell and checks what it hands out: pictures, fonts, file
// names, start-up texts and the session. Each test calls startShell itself instead of in a set-up
// step, because the environment it needs has to be in place before the context starts. Later calls
// then go to that one context, so the order inside a test matters where an earlier call may leave
// something cached.
class UiContextTest : public ShellTest {};

TEST_F(UiContextTest, APictureIsDecodedOnceAndAMissingOneIsLookedForAgain)
{
    // Taken before the variable is changed, so the copies below come from the folder the program
    // used until then.
    const std::filesystem::path built = qm::sys::programFolder();
    qm::testing::TemporaryFolder folder;
    qm::testing::ScopedEnvironment environment;
    environment.set("QUORVEL_MONEY_PROGRAM_DIR", folder.path().string());
    startShell();
    EXPECT_EQ(context->programDirectory(), folder.path());

    // This miss must not be remembered, since the same name has to succeed once the file is copied
    // in.
    EXPECT_EQ(context->cachedPicture(u"topbar.gif"), nullptr);
    std::filesystem::copy_file(built / "topbar.gif", folder.path() / "topbar.gif");
    const Picture* first = context->cachedPicture(u"topbar.gif");
    ASSERT_NE(first, nullptr) << "the file that has appeared is found";
    EXPECT_EQ(first->width(), 232);
    EXPECT_EQ(first->height(), 18);
    // With the file gone, only a kept picture can answer. Comparing pointers shows it is the same
    // object and not a second decoding.
    std::filesystem::remove(folder.path() / "topbar.gif");
    EXPECT_EQ(context->cachedPicture(u"topbar.gif"), first) << "kept: the file is not read again";

    // The file exists but ends after 20 bytes, too early for a whole image, so a failed decoding
    // gives null just as a missing file does.
    std::filesystem::copy_file(built / "btncmds.gif", folder.path() / "broken.gif");
    std::filesystem::resize_file(folder.path() / "broken.gif", 20);
    EXPECT_EQ(context->cachedPicture(u"broken.gif"), nullptr);
    EXPECT_EQ(context->cachedPicture(u""), nullptr);
}

TEST_F(UiContextTest, NineFontsByIndexAndEightPictureFilesByIndex)
{
    startShell();
    const int pixels[] = {10, 11, 13, 16, 10, 11, 13, 16, 40};
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(context->font(i), nullptr) << i;
        EXPECT_EQ(context->font(i)->pixelSize(), pixels[i]) << i;
    }
    EXPECT_NE(context->font(0)->path(), context->font(4)->path()) << "4 to 7 are bold";
    // An index past either end gives null and is not moved to the nearest font.
    EXPECT_EQ(context->font(9), nullptr);
    EXPECT_EQ(context->font(-1), nullptr);

    EXPECT_EQ(UiContext::pictureFileName(0), u"btncmds.gif");
    EXPECT_EQ(UiContext::pictureFileName(4), u"topinfobar.gif");
    EXPECT_EQ(UiContext::pictureFileName(7), u"unknown.gif");
    EXPECT_EQ(UiContext::pictureFileName(8), u"");
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(context->cachedPicture(UiContext::pictureFileName(i)), nullptr) << "shipped: " << i;
}

TEST_F(UiContextTest, StartUpDropsTheFirstCharacterOfTheCategoryTexts)
{
    startShell();
    EXPECT_EQ(context->startupTexts().expense, u"Expense");
    EXPECT_EQ(context->startupTexts().income, u"Income");
    EXPECT_EQ(context->startupTexts().subCategoryType, u"");
}

} // namespace

namespace {

TEST_F(UiContextTest, TheSessionStartsWithTodaysWindowAndTheAccountSelectionGreysTheAccountCommands)
{
    qm::testing::ScopedEnvironment environment;
    // Set before startShell, because the session works out its window while starting.
    environment.set("QUORVEL_MONEY_NOW", "2004-07-05T15:30");
    qm::testing::ScopedTimeZone zone("UTC");
    startShell();
    SessionState& session = context->session();
    EXPECT_EQ(session.windowEnd % 24, 0u);
    // Times count hours, so dividing by 24 and multiplying again drops the hour of the day. At
    // 15:30 on 5 July the window ends at midnight, where 6 July begins.
    EXPECT_EQ(session.windowEnd - 24, Today() / 24 * 24) << "the start of the day after today";
    EXPECT_EQ(session.currentAccountId(), 0u);

    const ui::PopupMenu& actions = *screenHost().popupMenu(0);
    auto enabledItems = [&] {
        std::vector<int> ids;
        for (const ui::PopupMenu::Item& item : actions.items())
            if (item.enabled && !item.text.empty())
                ids.push_back(item.id);
        return ids;
    };
    const struct {
        RecordId account;
        std::vector<int> enabled;
    } cases[] = {
        {5, {1, 2, 3, 5, 6, 7, 9}},
        {allAccountsId, {1, 2, 3, 5}},
        {12, {1, 2, 3, 5, 6, 7, 9}},
        {0, {1, 2, 3, 5}},
    };
    // One session runs through the cases in turn, so 6, 7 and 9 must go on, off, on and off again.
    for (const auto& c : cases) {
        session.SelectAccount(c.account);
        EXPECT_EQ(enabledItems(), c.enabled) << "account " << c.account;
    }
}

} // namespace
