// The installer as its user meets it: quorvel-money-install's work with the real installer
// extension, played through the Driver. A package folder of stand-in files (the program a small
// script that notes how it was started) is installed into, and removed from, temporary folders.

#include "platform/sys/Paths.h"
#include "platform/sys/SharedLibrary.h"
#include "platform/sys/TextConversion.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Look.h"
#include "setup/installer/Installer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

using namespace qm;
using qm::testing::Driver;
namespace fs = std::filesystem;

namespace {

// The message is compared whole, so its wording, the blank line made by the two \r and the closing
// sentence all have to match the installer's text exactly.
constexpr const char16_t* tooOld = u"Quorvel Money requires a Pocket PC 2002 or better system.\r\rInstall will now cancel.";
constexpr const char16_t* completionText
    = u"Quorvel Money has been successfully installed.\r\rQuorvel Money can always be found in the Start/Programs menu.";

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file, link and folder below root with its content (folders with none, links with their
// target).
std::map<std::string, std::string> contents(const fs::path& root)
{
    // The map sorts by relative path, so two snapshots compare equal whatever order the directory
    // iterator visits the entries in.
    std::map<std::string, std::string> found;
    // The iterator does not follow links to folders, and root itself is not listed. To have a
    // folder's own presence compared, a test takes the snapshot of its parent.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        // The link test has to come first, because is_directory and readFile follow links. A link
        // to victim would otherwise look like a copy of victim, and a dangling link like an empty
        // file.
        found[name] = e.is_symlink() ? "<link to " + fs::read_symlink(e.path()).string() + ">"
            : e.is_directory()       ? "<folder>"
                                     : readFile(e.path());
    }
    return found;
}

// The failure a Driver call reports when the user's action ended the installer.
constexpr const char* installerEnded = "the program has ended (exit code 0)";

// Whether some pixel of the item showing text has the colour.
bool showsInColour(Driver& driver, std::u16string_view text, gfx::Color colour)
{
    // A text that is not on the screen gives false, just like a text in another colour. A check
    // that expects false therefore needs the text's presence established separately, as the
    // agreement test does through the button list and expectText.
    const std::optional<ui::ScreenItem> item = driver.findItem(text, Driver::Which::Any);
    if (!item)
        return false;
    for (int x = item->rect.left; x < item->rect.right; ++x)
        for (int y = item->rect.top; y < item->rect.bottom; ++y)
            if (driver.pixel({x, y}) == colour)
                return true;
    return false;
}

class Installer : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.unset("QUORVEL_MONEY_PLATFORM_VERSION");
        // The menu entries go to the test's own desktop, never the user's.
        environment.set("XDG_DATA_HOME", desktopData().string());
        fs::create_directory(package());
        for (const std::string& name : setup::packageFiles()) {
            std::ofstream file(package() / name);
            if (name == "quorvel-money")
                file << "#!/bin/sh\nprintf '%s\\n' \"$0\" >> '" << startLog().string() << "'\n";
            else
                file << "the file " << name << '\n';
        }
        fs::permissions(package() / "quorvel-money", fs::perms::owner_exec, fs::perm_options::add);
    }

    fs::path package() const { return scratch.path() / "package"; }
    fs::path desktopData() const { return scratch.path() / "desktop-data"; }
    // The menu entries of the test's desktop, by file name.
    std::map<std::string, std::string> menuEntries() const
    {
        return fs::exists(desktopData() / "applications") ? contents(desktopData() / "applications")
                                                          : std::map<std::string, std::string>{};
    }
    fs::path startLog() const { return scratch.path() / "started.log"; }
    setup::InstallRequest request(const fs::path& folder) const
    {
        return {sys::programFolder() / setup::extensionFile, package(), folder};
    }

    // Starts the installation; it runs until it waits for the user on its first dialog or message.
    std::unique_ptr<Driver> startInstall(const fs::path& folder)
    {
        // Without the reset a second run in the same test could be judged by the first one's
        // outcome. An empty outcome means that install has not returned yet.
        outcome.reset();
        // The folder is captured by value because the program goes on after this function returns,
        // when a caller's temporary path is already gone. The program returns 0 whatever the
        // result, so exitCode shows just that it ended normally; success or failure is in outcome.
        return std::make_unique<Driver>([this, folder](ui::EventLoop& loop) {
            outcome = setup::install(loop, request(folder));
            return 0;
        });
    }
    // A removal, which asks the user nothing.
    setup::InstallOutcome runUninstall(const fs::path& folder)
    {
        // No waiting for the user means that the program can run to its end within this function,
        // so capturing the locals by reference is enough.
        std::optional<setup::InstallOutcome> result;
        Driver driver([&](ui::EventLoop& loop) {
            result = setup::uninstall(loop, request(folder));
            return 0;
        });
        EXPECT_EQ(driver.exitCode(), 0);
        // If uninstall never stored a result, a default outcome is returned instead of reading an
        // empty optional; the check of the exit code above has its say separately.
        return result.value_or(setup::InstallOutcome{});
    }
    // Installs into folder, accepting the agreement and closing the completion dialog.
    void installAccepting(const fs::path& folder)
    {
        // An ASSERT that fails here leaves this helper but not the test that called it, which goes
        // on with its next line. That form of ASSERT is also why the helper returns void.
        const std::unique_ptr<Driver> driver = startInstall(folder);
        ASSERT_EQ(driver->tapText(u"Accept License").failure, "");
        // Closing the last dialog ends the program, and the Driver reports that as a failure text.
        // Here and in the tests, installerEnded is thus the expected answer to the last action,
        // and an empty text the expected one while the installer goes on.
        ASSERT_EQ(driver->tapText(u"Close Window").failure, installerEnded);
        ASSERT_EQ(driver->exitCode(), 0);
        ASSERT_EQ(outcome->result, setup::InstallResult::Done) << outcome->message;
    }

    // The lines the stand-in program has written, once it has written `count` of them.
    std::vector<std::string> startedPrograms(std::size_t count)
    {
        std::vector<std::string> lines;
        // The program runs on its own; give it up to ten seconds to note its start.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            // The whole log is read again on each attempt, so lines of the attempt before must go
            // or they would be counted twice.
            lines.clear();
            std::istringstream log(readFile(startLog()));
            for (std::string line; std::getline(log, line);)
                lines.push_back(line);
            // More lines than asked for are returned too, and after the last attempt fewer, so the
            // caller's comparison shows both an extra start and a missing one.
            if (lines.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

    qm::testing::ScopedEnvironment environment;
    qm::testing::TemporaryFolder scratch;
    // Written when install returns and empty before that, so a test reads it after the installer
    // has ended or after asserting that it is set.
    std::optional<setup::InstallOutcome> outcome;
};

// Refusal and decline both count as Cancelled, not Failed, and neither may leave the folder
// behind. That also lets all cases use the same folder.
TEST_F(Installer, RefusesPlatformsOlderThanPocketPc2002BeforeCopyingAnything)
{
    // The pair 3.0.11000 and 3.0.11001 fixes the boundary. 3.0.9348 needs numbers compared, since
    // as text 9348 sorts after 11001. 3.1.0 is refused although its minor number is higher, and
    // 3.0 without a build number is refused too, while 4.0 and 4.20.0 pass with no high build
    // number.
    const struct {
        const char* version;
        bool refused;
    } cases[] = {
        {"3.0.11000", true},  {"3.0.9348", true}, {"3.1.0", true},  {"3.0", true},
        {"3.0.11001", false}, {"3.0.12000", false}, {"4.0", false}, {"4.20.0", false}, {"5.1.2600", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The version has to be set before startInstall, because the installer runs up to its
        // first dialog or message inside that call.
        environment.set("QUORVEL_MONEY_PLATFORM_VERSION", c.version);
        const fs::path folder = scratch.path() / "Money";
        const std::unique_ptr<Driver> driver = startInstall(folder);
        if (c.refused) {
            EXPECT_EQ(driver->expectMessage(tooOld).failure, "");
            const ui::ModalInfo box = driver->openModal();
            EXPECT_EQ(box.caption, u"Money");
            EXPECT_EQ(box.buttons, std::vector<std::u16string>{u"OK"});
            ASSERT_EQ(driver->tapText(u"OK").failure, installerEnded);
        } else {
            EXPECT_EQ(driver->expectText(u"End-User License Agreement").failure, "");
            // Reaching the agreement is not enough: an accepted version must not have caused a
            // message on the way there either.
            EXPECT_TRUE(driver->messageLog().empty());
            // Declining ends the installer without copying, so the next version again starts with
            // no folder.
            ASSERT_EQ(driver->tapText(u"Decline License").failure, installerEnded);
        }
        ASSERT_EQ(driver->exitCode(), 0);
        EXPECT_EQ(outcome->result, setup::InstallResult::Cancelled);
        EXPECT_FALSE(fs::exists(folder)) << "nothing is copied, no folder made";
    }
}

// Each case ends with the folder gone, by removal after an installation and by nothing having been
// made after a refusal, so the next case starts afresh. Escape counts as declining, the title
// strip's button as accepting.
TEST_F(Installer, ShowsTheAgreementWithItsVersionAndGoesOnOnlyWhenItIsAccepted)
{
    const struct {
        const char16_t* tapped; // null: Escape
        bool installs;
    } cases[] = {
        {u"Accept License", true},
        {u"OK", true}, // the title strip's Done button
        {u"Decline License", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped ? sys::toUtf8(c.tapped) : "Escape");
        const fs::path folder = scratch.path() / "Money";
        const std::unique_ptr<Driver> driver = startInstall(folder);
        const ui::ModalInfo agreement = driver->openModal();
        EXPECT_EQ(agreement.kind, ui::ModalKind::Dialog);
        // The list needs its own parentheses, because the preprocessor would take the commas
        // between its braces for separators of the macro's arguments.
        EXPECT_EQ(agreement.buttons, (std::vector<std::u16string>{u"Accept License", u"Decline License", u"OK"}));
        // The version line and the library's build date, as the compiler writes dates.
        EXPECT_TRUE(std::regex_search(sys::toUtf8(agreement.text),
                                      std::regex("Quorvel Money 1\\.0\r(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] [0-9]{4}")))
            << sys::toUtf8(agreement.text);
        EXPECT_EQ(driver->expectText(u"Please read this agreement carefully").failure, "");
        if (c.installs) {
            // The black line below the heading, at 15 dialog units below the title strip.
            EXPECT_EQ(driver->expectPixel({120, 26 + 24}, {0, 0, 0}).failure, "");
            // With 13 pixels to 8 vertical dialog units, 15 units are 24.4 pixels, hence the black
            // pixel at 26 + 24 = 50. Two pixels lower, at 52, the window's colour is back, so this
            // is a thin line and not a filled area.
            EXPECT_EQ(driver->expectPixel({120, 26 + 26}, ui::look::window).failure, "");
            // The heading is drawn in the highlight colour and the button beside it is not, so the
            // colour belongs to headings and does not cover the whole dialog.
            EXPECT_TRUE(showsInColour(*driver, u"End-User License Agreement", ui::look::highlight));
            EXPECT_FALSE(showsInColour(*driver, u"Accept License", ui::look::highlight));
        }
        ASSERT_EQ((c.tapped ? driver->tapText(c.tapped) : driver->key(ui::Key::Escape)).failure,
                  c.installs ? "" : installerEnded);
        if (c.installs) {
            EXPECT_EQ(driver->expectText(u"Completed Installation").failure, "");
            EXPECT_EQ(driver->expectText(u"Thank you for choosing\rQuorvel Money!").failure, "");
            EXPECT_EQ(driver->expectText(completionText).failure, "");
            EXPECT_TRUE(showsInColour(*driver, u"Completed Installation", ui::look::highlight));
            EXPECT_FALSE(showsInColour(*driver, completionText, ui::look::highlight));
            // This comparison runs while the completion dialog is still open, so the dialog cannot
            // claim success before the copying is done.
            for (const std::string& name : setup::packageFiles())
                EXPECT_EQ(readFile(folder / name), readFile(package() / name)) << name << " is in place before the dialog";
            ASSERT_EQ(driver->tapText(u"Close Window").failure, installerEnded);
            EXPECT_EQ(outcome->result, setup::InstallResult::Done) << outcome->message;
            // Removing the installation brings the folder back to not existing, which the check at
            // the end of the loop and the next case both need.
            EXPECT_EQ(runUninstall(folder).result, setup::InstallResult::Done);
        } else {
            EXPECT_EQ(outcome->result, setup::InstallResult::Cancelled);
        }
        ASSERT_EQ(driver->exitCode(), 0);
        EXPECT_FALSE(fs::exists(folder));
    }
}

TEST_F(Installer, TheAgreementTextComesFromTheCodePageToItsLastLine)
{
    const std::unique_ptr<Driver> driver = startInstall(scratch.path() / "Money");
    // The line must be out of sight at first; otherwise finding it later would say nothing about
    // scrolling.
    EXPECT_EQ(driver->expectNoText(u"\u00A9 Quorvel Software").failure, "") << "below the box's end";
    // The box lies at (5, 69), 151 x 74 dialog units of 6 x 13 pixels a character below the 26
    // pixels of the title strip: pixels 8 to 235 across, 138 to 258 down. A tap on the lower arrow of
    // its scroll bar moves a line down.
    const gfx::Point lineDown{229, 252};
    bool shown = false;
    // The tap comes before each look, and the loop stops at the first sight of the line. The limit
    // of 100 taps turns a text that never appears into a failed test instead of an endless loop.
    for (int line = 0; line < 100 && !shown; ++line) {
        ASSERT_EQ(driver->tap(lineDown).failure, "");
        shown = driver->findItem(u"\u00A9 Quorvel Software", Driver::Which::Any).has_value();
    }
    EXPECT_TRUE(shown) << "the copyright sign is byte A9 of Windows-1252";
    ASSERT_EQ(driver->tapText(u"Decline License").failure, installerEnded);
}

TEST_F(Installer, LaunchStartsTheInstalledProgramByItsPathWithoutAShell)
{
    // A folder name a shell would read as two commands and a substitution.
    const fs::path folder = scratch.path() / "Quorvel Money; touch injected $(id)";
    // The starting case has to stay last, because the log is read just once after the loop. The
    // cases install one over another into the same folder, which is removed at the end.
    const struct {
        const char16_t* tapped; // null: Escape
        bool starts;
    } cases[] = {
        {u"Close Window", false},
        {u"OK", false}, // the title strip's Done button
        {nullptr, false},
        {u"Launch", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped ? sys::toUtf8(c.tapped) : "Escape");
        const std::unique_ptr<Driver> driver = startInstall(folder);
        ASSERT_EQ(driver->tapText(u"Accept License").failure, "");
        // Launch ends the installer like the other choices do, so the started program has to go on
        // by itself and is looked for in the log, not through the Driver.
        ASSERT_EQ((c.tapped ? driver->tapText(c.tapped) : driver->key(ui::Key::Escape)).failure, installerEnded);
        ASSERT_EQ(driver->exitCode(), 0);
        EXPECT_EQ(outcome->result, setup::InstallResult::Done) << outcome->message;
        EXPECT_EQ(driver->expectModal(ui::ModalKind::None).failure, "");
    }
    // Only "Launch" started the program: its case comes last, so a start by any other would
    // already be in the log when the launched program writes its line.
    std::vector<std::string> expected;
    // The expected log comes from the table: one starting row gives one line with the full path.
    for (const auto& c : cases)
        if (c.starts)
            expected.push_back((folder / "quorvel-money").string());
    // The whole path must arrive as a single $0, with its space, semicolon and $(id) unchanged. A
    // shell would have split or replaced parts of it.
    EXPECT_EQ(startedPrograms(expected.size()), expected);
    EXPECT_FALSE(fs::exists(scratch.path() / "injected"));
    // Removal waits until the log has been read, since it deletes the script, which could still be
    // starting before that.
    EXPECT_EQ(runUninstall(folder).result, setup::InstallResult::Done);
}

// Snapshots are taken of the folder's parent, so they tell a removed folder from an empty one. In
// the first case the snapshot before is empty, in the second it holds just Money, and removal has
// to bring back each.
TEST_F(Installer, InstallThenUninstallLeavesTheFolderAsItWas)
{
    const struct {
        const char* what;
        bool folderBefore;
        // A row with a file of the user's needs folderBefore to be true as well, because the file
        // is written into that folder.
        const char* ownFile; // a file of the user's in the folder before, or null
    } cases[] = {
        {"a new folder", false, nullptr},
        {"an empty folder", true, nullptr},
        {"a folder with the user's file", true, "notes.txt"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a root of its own, root1 to root3, so leftovers of a failed case do not
        // reach the next. The root is made beforehand because the installer makes no parent
        // folders.
        const fs::path root = scratch.path() / ("root" + std::to_string(++n));
        fs::create_directory(root);
        const fs::path folder = root / "Money";
        if (c.folderBefore)
            fs::create_directory(folder);
        if (c.ownFile)
            std::ofstream(folder / c.ownFile) << "mine\n";
        const auto before = contents(root);

        installAccepting(folder);
        for (const std::string& name : setup::packageFiles())
            EXPECT_TRUE(fs::exists(folder / name)) << name;
        EXPECT_TRUE(fs::exists(folder / setup::recordFile));
        // The copy has to carry over the execute permission as well as the bytes, or the installed
        // program could not be started.
        EXPECT_NE(fs::status(folder / "quorvel-money").permissions() & fs::perms::owner_exec, fs::perms::none);
        // A second installation over the first changes nothing of what removal leaves.
        installAccepting(folder);

        // For the first case the second installation met a folder that already existed, yet
        // removal must delete it. What the first installation noted about making the folder has to
        // survive the second one.
        const setup::InstallOutcome removed = runUninstall(folder);
        EXPECT_EQ(removed.result, setup::InstallResult::Done) << removed.message;
        const auto after = contents(root);
        EXPECT_EQ(after, before);
    }
}

// The completion dialog says the program "can always be found in the Start/Programs menu": the
// installation puts its entry into the desktop's menu before it says so, pointed at the program
// of the folder (whose name the desktop must take as one path), and removal takes it out again.
TEST_F(Installer, TheCompletionDialogFindsTheProgramInTheDesktopsMenuUntilItIsRemoved)
{
    const fs::path folder = scratch.path() / "My \"Money\" $HOME 100%";
    const std::unique_ptr<Driver> driver = startInstall(folder);
    ASSERT_EQ(driver->tapText(u"Accept License").failure, "");
    ASSERT_EQ(driver->expectText(u"Completed Installation").failure, "");
    const std::map<std::string, std::string> entries = menuEntries();
    ASSERT_EQ(entries.size(), 1u);
    const auto& [name, text] = *entries.begin();
    EXPECT_TRUE(std::regex_match(name, std::regex("quorvel-money-[0-9a-f]{16}\\.desktop"))) << name;
    const std::string program = folder.string() + "/quorvel-money";
    const std::vector<std::string> lines{
        "[Desktop Entry]\n", "\nName=Quorvel Money\n", "\nCategories=Office;Finance;\n",
          "\nExec=\"" + scratch.path().string() + "/My \\\\\"Money\\\\\" \\\\$HOME 100%%/quorvel-money\"\n",
          "\nTryExec=" + program + "\n", "\nIcon=" + folder.string() + "/quorvel-money.png\n"};
    for (const std::string& line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    EXPECT_EQ(text.find("Exec=quorvel-money"), std::string::npos) << "the entry starts the installed program";
    ASSERT_EQ(driver->tapText(u"Close Window").failure, installerEnded);
    ASSERT_EQ(outcome->result, setup::InstallResult::Done) << outcome->message;
    // A second installation into the same folder keeps the one entry.
    installAccepting(folder);
    EXPECT_EQ(menuEntries(), entries);
    // Another folder has an entry of its own.
    installAccepting(scratch.path() / "Other");
    EXPECT_EQ(menuEntries().size(), 2u);

    EXPECT_EQ(runUninstall(folder).result, setup::InstallResult::Done);
    EXPECT_EQ(menuEntries().size(), 1u);
    EXPECT_FALSE(menuEntries().contains(name));

    // An entry the user changed stays, and is named; one of that name the installation did not
    // make is never written over.
    installAccepting(folder);
    const fs::path entry = desktopData() / "applications" / name;
    std::ofstream(entry, std::ios::app) << "NoDisplay=true\n";
    const setup::InstallOutcome removed = runUninstall(folder);
    EXPECT_EQ(removed.result, setup::InstallResult::Done);
    EXPECT_EQ(removed.message, "kept the menu entry " + entry.string() + ", changed since the installation");
    const std::string changed = readFile(entry);
    const std::unique_ptr<Driver> refused = startInstall(folder);
    ASSERT_TRUE(outcome) << "the agreement is not shown";
    EXPECT_EQ(outcome->result, setup::InstallResult::Failed);
    EXPECT_NE(outcome->message.find("the menu entry " + entry.string() + " is not from an installation"), std::string::npos)
        << outcome->message;
    EXPECT_EQ(readFile(entry), changed);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(Installer, RemovesNothingFromAFolderItDidNotInstallInto)
{
    const std::string checksum(64, 'a');
    const std::string outsideThePackage = "existing-folder\n" + checksum + " /etc/passwd\n" + checksum + " ../notes.txt\n";
    for (const std::string& record : {std::string("/etc/passwd\n"), std::string("existing-folder\n"), outsideThePackage}) {
        SCOPED_TRACE(record);
        const qm::testing::TemporaryFolder root;
        const fs::path folder = root.path() / "Money";
        fs::create_directory(folder);
        std::ofstream(folder / "quorvel-money") << "someone else's\n";
        std::ofstream(folder / setup::recordFile) << record;
        const auto before = contents(root.path());
        const setup::InstallOutcome removed = runUninstall(folder);
        EXPECT_EQ(removed.result, setup::InstallResult::Failed);
        EXPECT_NE(removed.message.find("no installation of Quorvel Money"), std::string::npos) << removed.message;
        EXPECT_EQ(contents(root.path()), before);
    }
}

// Files and links of the package's names that the installer did not put there, and installation
// folders that cannot be made: refused before the agreement is shown, and nothing changes.
TEST_F(Installer, NeverInstallsOverAFileOrLinkItDidNotPutThereNorIntoSomethingThatIsNoFolder)
{
    // The victim lies outside the folder being compared, where the snapshot shows a link to it by
    // its target and not by its content. Its own content is therefore checked separately at the
    // end of each case.
    const fs::path victim = scratch.path() / "victim";
    std::ofstream(victim) << "not ours\n";
    const struct {
        const char* what;
        // The rows hold different lambdas, some of which capture victim, so a plain function
        // pointer would not do.
        std::function<void(const fs::path& folder)> prepare; // the folder does not exist yet
        const char* says;
    } cases[] = {
        {"the user's own icon.gif", [](const fs::path& f) { fs::create_directory(f); std::ofstream(f / "icon.gif") << "mine\n"; },
         "icon.gif in"},
        {"a link named icon.gif to a file elsewhere", [&](const fs::path& f) { fs::create_directory(f); fs::create_symlink(victim, f / "icon.gif"); },
         "icon.gif in"},
        {"a dangling link named icon.gif", [&](const fs::path& f) { fs::create_directory(f); fs::create_symlink(f / "gone", f / "icon.gif"); },
         "icon.gif in"},
        {"a planted record beside the user's quorvel-money", [](const fs::path& f) {
             // If this record were believed, the user's own quorvel-money could pass for an
             // installed file and be overwritten, and later removed.
             fs::create_directory(f);
             std::ofstream(f / setup::recordFile) << "existing-folder\n";
             std::ofstream(f / "quorvel-money") << "mine\n";
         }, "is not an installation record"},
        {"a link as the record", [&](const fs::path& f) { fs::create_directory(f); fs::create_symlink(victim, f / setup::recordFile); },
         "is not an installation record"},
        {"a file where the folder would be", [](const fs::path& f) { std::ofstream(f) << "mine\n"; }, "something else of that name"},
        {"a dangling link where the folder would be", [&](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone", f); },
         "something else of that name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qm::testing::TemporaryFolder root;
        const fs::path folder = root.path() / "Money";
        c.prepare(folder);
        const auto before = contents(root.path());
        const std::unique_ptr<Driver> driver = startInstall(folder);
        // startInstall returns at the first dialog or at the end of the program. An outcome that
        // is already set thus proves that install returned without asking, and it has to be
        // asserted before the lines below read it.
        ASSERT_TRUE(outcome) << "the agreement is not shown";
        EXPECT_EQ(outcome->result, setup::InstallResult::Failed);
        EXPECT_NE(outcome->message.find(c.says), std::string::npos) << outcome->message;
        EXPECT_EQ(contents(root.path()), before);
        EXPECT_EQ(readFile(victim), "not ours\n");
    }
}

// What the user changed after the installation, or put in a package file's place, stays.
TEST_F(Installer, UninstallDeletesAFileOnlyWhileItIsWhatWasInstalled)
{
    const fs::path victim = scratch.path() / "victim";
    std::ofstream(victim) << "not ours\n";
    const struct {
        const char* what;
        std::function<void(const fs::path& folder)> change; // after the installation
    } cases[] = {
        {"icon.gif changed by the user", [](const fs::path& f) { std::ofstream(f / "icon.gif") << "mine\n"; }},
        {"a link in icon.gif's place", [&](const fs::path& f) { fs::remove(f / "icon.gif"); fs::create_symlink(victim, f / "icon.gif"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qm::testing::TemporaryFolder root;
        const fs::path folder = root.path() / "Money";
        installAccepting(folder);
        c.change(folder);
        // Taken after the change, this is either the user's text or the link with its target. at
        // throws if icon.gif is missing, so a change that went wrong does not pass unnoticed.
        const auto changed = contents(folder).at("icon.gif");
        const setup::InstallOutcome removed = runUninstall(folder);
        EXPECT_EQ(removed.result, setup::InstallResult::Done) << removed.message;
        EXPECT_EQ(removed.message, "kept icon.gif in " + folder.string() + ", changed since the installation");
        // Just the kept file and the folder that holds it may remain; the other package files and
        // the record are gone. The list is in parentheses because of its commas, which would split
        // the macro's arguments.
        EXPECT_EQ(contents(root.path()), (std::map<std::string, std::string>{{"Money", "<folder>"}, {"Money/icon.gif", changed}}));
        EXPECT_EQ(readFile(victim), "not ours\n");
    }
}

TEST_F(Installer, AReinstallLeavesAPackageFileTheUserChangedAlone)
{
    const fs::path folder = scratch.path() / "Money";
    installAccepting(folder);
    std::ofstream(folder / "icon.gif") << "my own icon\n";
    const auto changed = contents(folder);
    const std::unique_ptr<Driver> driver = startInstall(folder);
    ASSERT_TRUE(outcome) << "refused before the agreement is shown";
    EXPECT_EQ(outcome->result, setup::InstallResult::Failed);
    EXPECT_NE(outcome->message.find("icon.gif in " + folder.string() + " is not from an installation"), std::string::npos)
        << outcome->message;
    EXPECT_EQ(contents(folder), changed);
}

// A failed copy over an earlier installation leaves it whole and removable, whereas a failed first
// installation is taken back, as the next test shows.
TEST_F(Installer, AReinstallWhoseCopyFailsKeepsTheEarlierInstallation)
{
    const fs::path folder = scratch.path() / "Money";
    installAccepting(folder);
    const auto earlier = contents(folder);
    // The new package: one file changed, a later one missing.
    std::ofstream(package() / "topbar.gif") << "the new topbar.gif\n";
    // With this file gone the copying fails after topbar.gif has been replaced. The test depends
    // on topbar.gif coming before icon16.gif in the package's order.
    fs::remove(package() / "icon16.gif");
    const std::unique_ptr<Driver> driver = startInstall(folder);
    ASSERT_EQ(driver->tapText(u"Accept License").failure, installerEnded) << "no completion dialog";
    EXPECT_EQ(outcome->result, setup::InstallResult::Failed);
    EXPECT_NE(outcome->message.find("icon16.gif"), std::string::npos) << outcome->message;
    // Files copied before the failure keep their new content and the others their old one.
    // icon16.gif also stays as it was installed, although the new package lacks it.
    for (const std::string& name : setup::packageFiles())
        EXPECT_EQ(readFile(folder / name), name == "topbar.gif" ? "the new topbar.gif\n" : earlier.at(name)) << name;
    // The record knows the file that was replaced, so removal takes all of it.
    const setup::InstallOutcome removed = runUninstall(folder);
    EXPECT_EQ(removed.result, setup::InstallResult::Done) << removed.message;
    // An empty message means that no file was kept. Had the record still described the old
    // topbar.gif, the new one would have counted as changed by the user and stayed behind.
    EXPECT_EQ(removed.message, "");
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(Installer, APackageFileThatCannotBeCopiedTakesTheInstallationBack)
{
    fs::remove(package() / "icon16.gif");
    // What was copied goes, and the folder too when the installer made it; a folder that was
    // there before stays, empty as it was.
    for (const bool folderBefore : {false, true}) {
        SCOPED_TRACE(folderBefore ? "an empty folder that was there" : "a folder the installer made");
        const qm::testing::TemporaryFolder root;
        const fs::path folder = root.path() / "Money";
        if (folderBefore)
            fs::create_directory(folder);
        const std::unique_ptr<Driver> driver = startInstall(folder);
        ASSERT_EQ(driver->tapText(u"Accept License").failure, installerEnded) << "no completion dialog";
        EXPECT_EQ(outcome->result, setup::InstallResult::Failed);
        EXPECT_NE(outcome->message.find("icon16.gif"), std::string::npos) << outcome->message;
        EXPECT_EQ(fs::exists(folder), folderBefore);
        if (folderBefore) {
            EXPECT_TRUE(fs::is_empty(folder));
        }
    }
}

// The missing parent is found before a dialog opens, so outcome is already set when startInstall
// returns, and no part of the path is created.
TEST_F(Installer, MakesOnlyTheInstallationFolderItself)
{
    const fs::path folder = scratch.path() / "Programs" / "Money";
    const std::unique_ptr<Driver> driver = startInstall(folder);
    EXPECT_EQ(outcome->result, setup::InstallResult::Failed) << "before the agreement is shown";
    EXPECT_NE(outcome->message.find("does not exist"), std::string::npos) << outcome->message;
    EXPECT_FALSE(fs::exists(scratch.path() / "Programs"));
}

TEST_F(Installer, TakesTheFolderWithAClosingSeparatorOrDotStepsAsTheFolderItself)
{
    const fs::path folder = scratch.path() / "Money";
    // A closing separator leaves a path with an empty last name, and a closing dot gives the name
    // ".". For both, parent_path is the Money folder, which does not exist yet, so without tidying
    // the path the check for an existing parent would refuse it.
    for (const fs::path& given : {fs::path(folder.string() + "/"), scratch.path() / "." / "Money" / "."}) {
        SCOPED_TRACE(given.string());
        installAccepting(given);
        EXPECT_TRUE(fs::exists(folder / "quorvel-money"));
        // Removal gets the same spelling as the installation, while the checks use the plain path,
        // so both calls must have meant the same folder.
        const setup::InstallOutcome removed = runUninstall(given);
        EXPECT_EQ(removed.result, setup::InstallResult::Done) << removed.message;
        EXPECT_FALSE(fs::exists(folder));
    }
}

// The library is opened directly, without the fixture, and asked for symbols by name. Finding the
// four under their plain names shows that they are exported without C++ name mangling.
TEST(InstallerExtension, ExportsItsFourEntryPointsAndNothingElse)
{
    sys::SharedLibrary library(sys::programFolder() / setup::extensionFile);
    ASSERT_TRUE(library.isLoaded()) << library.error();
    for (const char* name : {"Install_Init", "Install_Exit", "Uninstall_Init", "Uninstall_Exit"})
        EXPECT_NE(library.symbol(name), nullptr) << name;
    // The platform code linked into it stays its own.
    EXPECT_EQ(library.symbol("_ZN2qm3sys15platformVersionEv"), nullptr);
    // C++ functions are looked up by their mangled names, which contain the parameter types. If
    // the signature of startProgram or platformVersion changes, its string here has to change too,
    // or the lookup finds nothing whether or not the function is exported.
    EXPECT_EQ(library.symbol("_ZN2qm3sys12startProgramERKNSt10filesystem7__cxx114pathE"), nullptr);
}

} // namespace
