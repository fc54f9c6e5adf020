// The open and save dialogs as a user meets them: the documents folder's files listed by type,
// folders gone into and left up to the home folder, names tapped and typed (in the folder shown,
// or as paths of their own), the default extension added, a missing file or folder refused saying
// which, a replaced file asked about, and the path chosen given back.

#include "platform/testing/Driver.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/FileDialog.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

using namespace qm;
using gfx::Rect;
using qm::testing::Driver;
using ui::FileDialogKind;
using ui::FileDialogOption;

namespace {

// Pairs of label and pattern separated by bars, closed by a double bar. The first pair is the type
// in force when the dialog opens, and the labels are the texts the tests tap.
constexpr const char16_t* qifFilter = u"Quicken File (*.QIF)|*.QIF|QIF Format Text File (*.TXT)|*.TXT||";

// What showFileDialog returned; none while it runs.
using Returned = std::optional<std::optional<std::filesystem::path>>;
// The outer optional is set and the inner one empty: the dialog has returned, without a path. A
// plain Returned() would instead mean that it is still open.
const Returned cancelled{std::optional<std::filesystem::path>()};

// A home folder with the documents folder in it, and a downloads folder beside that.
struct Documents {
    // The order of the members matters: folder is built from home, and the driver, declared after
    // them, is destroyed before the folders and the environment it works with.
    qm::testing::TemporaryFolder home;
    std::filesystem::path folder = home.path() / "Documents";
    qm::testing::ScopedEnvironment environment;
    Driver driver;
    // Set when showFileDialog returns, so the tests take an empty value as proof that the dialog
    // is still open.
    Returned chosen;

    Documents()
    {
        // The driver already exists here, but the variables are in place before any dialog opens.
        // Tests may set them again before open() to start in another folder.
        environment.set("HOME", home.path().string());
        // Named with a trailing separator, as a user may set it.
        environment.set("QUORVEL_MONEY_DOCUMENTS", folder.string() + "/");
        // The mixed cases, the second type, the hidden file and the subfolder each give the
        // listing something to match or leave out. Creating the parent of the first name also
        // makes the documents folder itself.
        for (const char* name : {"Checking.QIF", "savings.qif", "notes.TXT", "Backup.UQIF", ".hidden.QIF", "Archive/Old.QIF"}) {
            std::filesystem::create_directories((folder / name).parent_path());
            std::ofstream(folder / name) << "!Type:Bank\n";
        }
        std::filesystem::create_directories(home.path() / "Downloads");
        std::ofstream(home.path() / "Downloads" / "bank.qif") << "!Type:Bank\n";
        std::ofstream(home.path() / "home.qif") << "!Type:Bank\n";
    }

    // The path of a name in the documents folder, as the dialog gives it back.
    Returned path(const char* inDocuments) const { return std::optional<std::filesystem::path>(folder / inDocuments); }

    qm::testing::Outcome open(ui::FileDialogRequest request)
    {
        // Clears the result of an earlier dialog, so that a test opening several cannot mistake an
        // old path for a new one.
        chosen.reset();
        // The request is captured by value because this call returns while the dialog still waits
        // for input, and showFileDialog goes on using it after the parameter here is gone.
        return driver.runInProgram([this, request] { chosen = ui::showFileDialog(driver.loop(), request); });
    }

    // The names the list shows, top to bottom.
    std::vector<std::u16string> listed() const
    {
        std::vector<std::u16string> names;
        // The rows are told by their place, between y 96 and 292, since the driver also gives the
        // name field, the folder label and the buttons, whose texts can equal a row's.
        for (const ui::ScreenItem& item : driver.items())
            if (item.rect.top >= 96 && item.rect.bottom <= 292)
                names.push_back(item.text);
        return names;
    }
};

TEST(FileDialog, ListsTheFolderByTypeAndGoesIntoFoldersAndBack)
{
    Documents d;
    // The program's own name for the documents folder leads to the one set in the environment, and
    // the trailing separator given there does not show in the label.
    ASSERT_EQ(d.open({FileDialogKind::Open, u"QIF", u"\\My Documents\\", FileDialogOption::FileMustExist, qifFilter}).failure, "");
    const ui::ModalInfo modal = d.driver.openModal();
    EXPECT_EQ(modal.kind, ui::ModalKind::Dialog);
    EXPECT_EQ(modal.caption, u"Open");
    EXPECT_EQ(modal.text, u"~/Documents");
    EXPECT_EQ(d.driver.expectText(u"~/Documents").failure, "") << "the folder's label";
    EXPECT_EQ(d.listed(), (std::vector<std::u16string>{u"Archive", u"Checking.QIF", u"savings.qif"}))
        << "folders first; hidden files and other types left out; case does not matter";

    // The type field shows the current type's label; tapping it opens a menu, and the next tap
    // picks from that menu.
    ASSERT_EQ(d.driver.tapText(u"Quicken File (*.QIF)").failure, "");
    EXPECT_EQ(d.driver.expectModal(ui::ModalKind::Menu).failure, "");
    ASSERT_EQ(d.driver.tapText(u"QIF Format Text File (*.TXT)").failure, "");
    EXPECT_EQ(d.listed(), (std::vector<std::u16string>{u"Archive", u"notes.TXT"}));

    // The chosen type stays in force on entering a folder, so Old.QIF is left out until the type
    // is changed back.
    ASSERT_EQ(d.driver.tapText(u"Archive").failure, "");
    EXPECT_EQ(d.driver.expectText(u"~/Documents/Archive").failure, "");
    EXPECT_EQ(d.listed(), std::vector<std::u16string>{}) << "no text file in there";
    ASSERT_EQ(d.driver.tapText(u"QIF Format Text File (*.TXT)").failure, "");
    ASSERT_EQ(d.driver.tapText(u"Quicken File (*.QIF)").failure, "");
    EXPECT_EQ(d.listed(), std::vector<std::u16string>{u"Old.QIF"});
    ASSERT_EQ(d.driver.tapText(u"Up").failure, "");
    EXPECT_EQ(d.driver.openModal().text, u"~/Documents");
    ASSERT_EQ(d.driver.tapText(u"Cancel").failure, "");
    // Cancel gives back an empty path, which is different from not having returned.
    EXPECT_EQ(d.chosen, cancelled);
}

TEST(FileDialog, UpClimbsToTheHomeFolderAndAnyFolderBelowItCanBeOpened)
{
    Documents d;
    ASSERT_EQ(d.open({FileDialogKind::Open, u"QIF", u"\\My Documents\\", FileDialogOption::FileMustExist, qifFilter}).failure, "");
    EXPECT_EQ(d.driver.expectEnabled(u"Up").failure, "");
    ASSERT_EQ(d.driver.tapText(u"Up").failure, "");
    EXPECT_EQ(d.driver.openModal().text, u"~");
    // Folders come first even though the type filter matches neither of them, then home.qif,
    // matched to *.QIF without regard to case.
    EXPECT_EQ(d.listed(), (std::vector<std::u16string>{u"Documents", u"Downloads", u"home.qif"}));
    // Up is disabled here, so tapping cannot lead above the home folder.
    EXPECT_EQ(d.driver.expectDisabled(u"Up").failure, "") << "the home folder is the top";
    ASSERT_EQ(d.driver.tapText(u"Downloads").failure, "");
    EXPECT_EQ(d.driver.expectText(u"~/Downloads").failure, "");
    ASSERT_EQ(d.driver.tapText(u"bank.qif").failure, "");
    // The tap on the name only selected the file; OK is what returns it.
    ASSERT_EQ(d.driver.tapText(u"OK").failure, "");
    EXPECT_EQ(d.chosen, Returned(d.home.path() / "Downloads" / "bank.qif"));
}

TEST(FileDialog, ATypedPathOfItsOwnIsTakenAndARefusalSaysWhy)
{
    Documents d;
    // A file without an extension, to show that an existing name is taken as typed and not turned
    // into plain.QIF.
    std::ofstream(d.home.path() / "Downloads" / "plain") << "!Type:Bank\n";
    const std::string downloads = (d.home.path() / "Downloads").string();
    // Relative paths start from the folder shown, so "..\Downloads" leads from Documents to its
    // neighbour, and both kinds of slash are accepted. A missing file is named alone in its
    // message, but a bad folder with its path from "~", so the user can see which part was wrong.
    const struct {
        std::u16string typed;
        std::optional<std::filesystem::path> chosen; // none: refused with the message
        std::u16string message;
    } cases[] = {
        {sys::fromUtf8(downloads + "/bank.qif"), d.home.path() / "Downloads" / "bank.qif", u""},
        {u"~/Downloads/bank.qif", d.home.path() / "Downloads" / "bank.qif", u""},
        {u"..\\Downloads\\bank.qif", d.home.path() / "Downloads" / "bank.qif", u""},
        {u"~/Downloads/plain", d.home.path() / "Downloads" / "plain", u""},
        {u"~/Downloads/gone.qif", std::nullopt, u"gone.qif\rThe file cannot be found. Check the name and try again."},
        {u"~/Nowhere/bank.qif", std::nullopt, u"~/Nowhere\rThe folder cannot be found. Check the name and try again."},
        {u"~/home.qif/bank.qif", std::nullopt, u"~/home.qif\rThis is a file, not a folder. Check the name and try again."},
        {u"\\Windows\\bank.qif", std::nullopt, u"\\Windows\\bank.qif\rThe file name is not valid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.typed));
        ASSERT_EQ(d.open({FileDialogKind::Open, u"QIF", u"\\My Documents\\", FileDialogOption::FileMustExist, qifFilter}).failure, "");
        // Typed without tapping the name field first: the dialog takes text as soon as it opens.
        ASSERT_EQ(d.driver.type(c.typed).failure, "");
        ASSERT_EQ(d.driver.key(ui::Key::Enter).failure, "");
        if (c.chosen) {
            EXPECT_EQ(d.chosen, Returned(*c.chosen));
            continue;
        }
        EXPECT_EQ(d.driver.expectMessage(c.message).failure, "");
        // The dialog beneath has an OK of its own; the message box is on top, so its button gets
        // the tap.
        ASSERT_EQ(d.driver.tapText(u"OK").failure, "");
        EXPECT_FALSE(d.chosen) << "the dialog stays open";
        // A refusal leaves the dialog running, and it must be closed before the next case opens
        // another.
        ASSERT_EQ(d.driver.tapText(u"Cancel").failure, "");
    }
}

TEST(FileDialog, ADocumentsFolderThatIsTheHomeFolderShowsAsIt)
{
    Documents d;
    // Replaces the value set by the constructor; it counts because the dialog has not been opened
    // yet.
    d.environment.set("QUORVEL_MONEY_DOCUMENTS", d.home.path().string());
    ASSERT_EQ(d.open({FileDialogKind::Save, u"UQIF", u"\\My Documents\\", FileDialogOption::None,
                      u"Backup File (*.UQIF)|*.UQIF||"})
                  .failure,
              "");
    EXPECT_EQ(d.driver.openModal().text, u"~");
    // Starting in the home folder disables Up from the outset, just as climbing to it does.
    EXPECT_EQ(d.driver.expectDisabled(u"Up").failure, "");
    ASSERT_EQ(d.driver.type(u"Monday").failure, "");
    ASSERT_EQ(d.driver.key(ui::Key::Enter).failure, "");
    // The request's default extension is added to the bare name, giving Monday.UQIF in the home
    // folder.
    EXPECT_EQ(d.chosen, Returned(d.home.path() / "Monday.UQIF"));
}

TEST(FileDialog, AFolderPathTooLongForItsLabelKeepsItsEnd)
{
    Documents d;
    const std::filesystem::path deep = d.folder / "Household papers of every kind" / "Bank statements 2026";
    std::filesystem::create_directories(deep);
    d.environment.set("QUORVEL_MONEY_DOCUMENTS", deep.string());
    ASSERT_EQ(d.open({FileDialogKind::Open, u"QIF", u"\\My Documents\\", FileDialogOption::FileMustExist, qifFilter}).failure, "");
    // The modal's text keeps the full path; only the label on the screen is shortened.
    EXPECT_EQ(d.driver.openModal().text, u"~/Documents/Household papers of every kind/Bank statements 2026");
    std::u16string label;
    // Found by its place, x 46 and y 74, because how much of the path survives the shortening is
    // not known here.
    for (const ui::ScreenItem& item : d.driver.items())
        if (item.rect.top == 74 && item.rect.left == 4 + 42)
            label = item.text;
    // The cut is at the front and marked with an ellipsis, since the last folder's name tells the
    // user most about where they are.
    EXPECT_TRUE(label.starts_with(u"\u2026")) << sys::toUtf8(label);
    EXPECT_TRUE(label.ends_with(u"/Bank statements 2026")) << sys::toUtf8(label);
}

TEST(FileDialog, AFolderOfMoreFilesThanRowsScrolls)
{
    Documents d;
    // Twenty files, File10 to File29. With Archive, Checking.QIF and savings.qif that makes 23
    // entries, and the two-digit numbers keep their order by name the same as by number.
    for (int i = 10; i < 30; ++i)
        std::ofstream(d.folder / ("File" + std::to_string(i) + ".QIF")) << "!Type:Bank\n";
    ASSERT_EQ(d.open({FileDialogKind::Open, u"QIF", u"\\My Documents\\", FileDialogOption::FileMustExist, qifFilter}).failure, "");
    const std::vector<std::u16string> first = d.listed();
    ASSERT_EQ(first.size(), 12u) << "twelve rows";
    EXPECT_EQ(first.front(), u"Archive");
    // Rows scrolled out of view are not on the screen for the driver, so they can be neither found
    // nor tapped by text.
    EXPECT_EQ(d.driver.expectNoText(u"savings.qif").failure, "");
    ASSERT_EQ(d.driver.tap({230, 286}).failure, "") << "the scroll bar's down arrow";
    // The arrow moves by one row: Archive leaves at the top and the second entry becomes the
    // first.
    EXPECT_EQ(d.listed().front(), u"Checking.QIF");
    // Twelve of 23 entries fit, so the top row can go no further than index 11. Paging down from
    // index 1 stops there, with savings.qif in the bottom row.
    ASSERT_EQ(d.driver.tap({230, 250}).failure, "") << "a page down";
    ASSERT_EQ(d.driver.tap({230, 250}).failure, "");
    EXPECT_EQ(d.listed().back(), u"savings.qif") << "23 entries: the last page";
    ASSERT_EQ(d.driver.tapText(u"savings.qif").failure, "");
    ASSERT_EQ(d.driver.tapText(u"OK").failure, "");
    EXPECT_EQ(d.chosen, d.path("savings.qif"));
}

TEST(FileDialog, OpenChoosesATappedFileAndRefusesAMissingOne)
{
    Documents d;
    const ui::FileDialogRequest request{FileDialogKind::Open, u"QIF", u"\\My Documents\\", FileDialogOption::FileMustExist,
                                        qifFilter};
    ASSERT_EQ(d.open(request).failure, "");
    ASSERT_EQ(d.driver.tapText(u"Checking.QIF").failure, "");
    EXPECT_FALSE(d.chosen) << "the first tap selects";
    // The name now stands in two places, so the check looks for the one above y 50, where the name
    // field is and no row can be.
    const std::vector<ui::ScreenItem> items = d.driver.items();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const ui::ScreenItem& i) { return i.text == u"Checking.QIF" && i.rect.top < 50; }))
        << "the name field shows it";
    ASSERT_EQ(d.driver.tapText(u"Checking.QIF").failure, "");
    // With the name on the screen twice, its text no longer tells the row from the field, so the
    // row is tapped by its place. The list starts at 96 with one pixel of border and rows 16 high:
    // Archive fills the first, and 8 more reaches the middle of the second, y 121.
    ASSERT_EQ(d.driver.tap({120, 96 + 1 + 16 + 8}).failure, "") << "the second tap on the row chooses it";
    EXPECT_EQ(d.chosen, d.path("Checking.QIF"));

    ASSERT_EQ(d.open(request).failure, "");
    ASSERT_EQ(d.driver.type(u"Missing").failure, "");
    ASSERT_EQ(d.driver.tapText(u"OK").failure, "");
    // The extension is added before the file is looked for, so the message names Missing.QIF and
    // not what was typed.
    EXPECT_EQ(d.driver.expectMessage(u"Missing.QIF\rThe file cannot be found. Check the name and try again.").failure, "");
    ASSERT_EQ(d.driver.tapText(u"OK").failure, "");
    EXPECT_FALSE(d.chosen) << "the dialog stays open";
    EXPECT_EQ(d.driver.expectModal(ui::ModalKind::Dialog).failure, "");

    // Escape does the same as the Cancel button.
    ASSERT_EQ(d.driver.key(ui::Key::Escape).failure, "");
    EXPECT_EQ(d.chosen, cancelled);

    ASSERT_EQ(d.open({FileDialogKind::Open, u"QIF", u"\\My Documents\\Archive\\Old.QIF", FileDialogOption::FileMustExist,
                      qifFilter})
                  .failure,
              "");
    EXPECT_EQ(d.driver.openModal().text, u"~/Documents/Archive") << "an initial file name starts in its folder";
    // The initial file name already stands in the name field, so Enter accepts it with nothing
    // typed.
    ASSERT_EQ(d.driver.key(ui::Key::Enter).failure, "");
    EXPECT_EQ(d.chosen, d.path("Archive/Old.QIF"));
}

TEST(FileDialog, SaveAddsTheExtensionAsksBeforeReplacingAndRefusesWhatCannotBe)
{
    Documents d;
    // What extension a saved name gets: one typed by the user stays, with the spaces around the
    // name dropped; otherwise the chosen type gives it, so "export" becomes export.TXT although
    // the default is UQIF; and a type of *.* has none to give, so "all" falls back to the default.
    // The cases do not interfere, because the dialog only gives back a path and creates no file.
    const struct {
        const char* what;
        const char16_t* filter;
        bool textType; // choose the second type first
        const char16_t* typed;
        const char16_t* message; // the box that stops it, or null
        const char* chosen;      // the path given back (in the documents folder), or null while the dialog stays open
    } cases[] = {
        {"default extension", u"Backup File (*.UQIF)|*.UQIF||", false, u"Monday", nullptr, "Monday.UQIF"},
        {"the chosen type's extension", qifFilter, true, u"export", nullptr, "export.TXT"},
        {"an extension of its own", qifFilter, false, u"  export.txt ", nullptr, "export.txt"},
        {"a type without an extension of its own", u"All (*.*)|*.*||", false, u"all", nullptr, "all.UQIF"},
        {"into a subfolder", u"Backup File (*.UQIF)|*.UQIF||", false, u"Archive\\Tuesday", nullptr, "Archive/Tuesday.UQIF"},
        {"up out of the documents folder", u"Backup File (*.UQIF)|*.UQIF||", false, u"..\\Downloads\\x", nullptr,
         "../Downloads/x.UQIF"},
        {"a folder that is not there", u"Backup File (*.UQIF)|*.UQIF||", false, u"Nowhere\\x",
         u"~/Documents/Nowhere\rThe folder cannot be found. Check the name and try again.", nullptr},
    };
    for (const auto& c : cases) {
        // The overwrite prompt is on for these cases too, but none of the resulting names exists,
        // so no question interrupts them.
        ASSERT_EQ(d.open({FileDialogKind::Save, u"UQIF", u"\\My Documents\\",
                          FileDialogOption::OverwritePrompt | FileDialogOption::PathMustExist, c.filter})
                      .failure,
                  "")
            << c.what;
        EXPECT_EQ(d.driver.openModal().caption, u"Save As");
        // The menu is opened by the label of the first type, so this works only for cases using
        // qifFilter.
        if (c.textType) {
            ASSERT_EQ(d.driver.tapText(u"Quicken File (*.QIF)").failure, "");
            ASSERT_EQ(d.driver.tapText(u"QIF Format Text File (*.TXT)").failure, "");
        }
        ASSERT_EQ(d.driver.tap({100, 39}).failure, "") << "the name field";
        ASSERT_EQ(d.driver.type(c.typed).failure, "");
        ASSERT_EQ(d.driver.key(ui::Key::Enter).failure, "");
        if (c.message) {
            EXPECT_EQ(d.driver.expectMessage(c.message).failure, "") << c.what;
            ASSERT_EQ(d.driver.tapText(u"OK").failure, "");
            EXPECT_FALSE(d.chosen) << c.what;
            ASSERT_EQ(d.driver.tapText(u"Cancel").failure, "");
        } else {
            // The dialog gives back a path with its ".." worked out. The expected one must be
            // normalised the same way, or Documents/../Downloads/x.UQIF would differ from
            // Downloads/x.UQIF.
            EXPECT_EQ(d.chosen, Returned((d.folder / c.chosen).lexically_normal())) << c.what;
        }
    }

    ASSERT_EQ(d.open({FileDialogKind::Save, u"UQIF", u"\\My Documents\\", FileDialogOption::OverwritePrompt,
                      u"Backup File (*.UQIF)|*.UQIF||"})
                  .failure,
              "");
    // Becomes Backup.UQIF, which the fixture has created, so the question is asked about the
    // completed name.
    ASSERT_EQ(d.driver.type(u"Backup").failure, "");
    ASSERT_EQ(d.driver.tapText(u"OK").failure, "");
    EXPECT_EQ(d.driver.expectMessage(u"Backup.UQIF already exists.\rDo you want to replace it?").failure, "");
    ASSERT_EQ(d.driver.tapText(u"No").failure, "");
    EXPECT_FALSE(d.chosen) << "No keeps the dialog open";
    // The name is still in the field after No, so OK asks the same question again and nothing
    // needs retyping.
    ASSERT_EQ(d.driver.tapText(u"OK").failure, "");
    ASSERT_EQ(d.driver.tapText(u"Yes").failure, "");
    EXPECT_EQ(d.chosen, d.path("Backup.UQIF"));

    ASSERT_EQ(d.open({FileDialogKind::Save, u"UQIF", u"\\My Documents\\", FileDialogOption::None,
                      u"Backup File (*.UQIF)|*.UQIF||"})
                  .failure,
              "");
    // Archive is an existing folder, so the name opens it and is not completed to Archive.UQIF;
    // the dialog goes on waiting for a file name.
    ASSERT_EQ(d.driver.type(u"Archive").failure, "");
    ASSERT_EQ(d.driver.key(ui::Key::Enter).failure, "");
    EXPECT_EQ(d.driver.openModal().text, u"~/Documents/Archive") << "a folder's name goes into it";
    EXPECT_FALSE(d.chosen);
}

} // namespace
