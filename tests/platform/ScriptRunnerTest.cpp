// The script runner: scripts in, what the program saw and what the runner reported out.

#include "platform/sys/TextConversion.h"
#include "platform/testing/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace qm;
using gfx::Point;
using qm::testing::Driver;

namespace {

// A window with a few labelled items; it notes the items tapped and the text typed into it.
class Board : public ui::Window {
public:
    explicit Board(ui::Window& parent)
        : Window(parent, {0, 0, 240, 320})
    {
        // This is the colour 123456 that the expect-pixel lines of the scripts read wherever no
        // item is drawn over it.
        setBackground({0x12, 0x34, 0x56});
        // Keys and typed text go to the focused window, so without this the board would note
        // neither.
        setFocus();
    }
    // The Driver finds items by text through this list, so a script can only name what is in it.
    void listItems(std::vector<ui::ScreenItem>& items) const override { items.insert(items.end(), shown.begin(), shown.end()); }
    // Notes each item under the pen, greyed or not, since refusing greyed ones is left to the
    // Driver's search by text. A press between items leaves no trace.
    void onPenDown(Point p) override
    {
        for (const ui::ScreenItem& item : shown)
            if (item.rect.contains(p))
                seen += "tap " + sys::toUtf8(item.text) + ";";
        // The last item ends the program, so "Quit" must stay last and new items go before it. The
        // tap is noted before the loop is told to quit.
        if (shown.back().rect.contains(p))
            loop()->quit(3);
    }
    void onText(std::u16string_view text) override { seen += "text " + sys::toUtf8(text) + ";"; }
    void onKey(ui::Key key) override { seen += "key " + std::to_string(int(key)) + ";"; }

    // The rectangles do not overlap, so one press notes at most one item. The texts hold what is
    // hard to write in a script: quotes, a backslash, a line break and a comment sign.
    const std::vector<ui::ScreenItem> shown{
        {u"OK", {10, 10, 50, 30}, true},
        {u"Greyed", {10, 40, 50, 60}, false},
        {u"Say \"hi\"\\now", {10, 70, 50, 90}, true},
        {u"Line one\rLine two", {10, 100, 50, 120}, true},
        {u"A # B", {10, 130, 50, 150}, true},
        {u"Quit", {10, 160, 50, 180}, true}, // ends the program with exit code 3
    };
    std::string seen;
};

// Holds copies of everything a test compares, because the driver and the board are gone once
// play() returns.
struct Played {
    int exitCode;
    std::string errors;
    std::string seen;
};

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The report up to the list of what is on screen, or its line's end.
std::string firstPart(const std::string& errors) { return errors.substr(0, errors.find_first_of(";\n")); }

// Runs a script against a fresh program and board, so nothing carries over from one script to
// another. The board is made before the script starts, or its texts would not be found, and it
// goes before the driver whose screen it lies on.
Played play(const std::string& script)
{
    Driver driver;
    Board board(driver.screen());
    std::istringstream in(script);
    std::ostringstream errors;
    // The name given here is the one that opens each report, followed by the line number.
    const int exitCode = qm::testing::runScript(in, "test.script", driver, errors);
    return {exitCode, errors.str(), board.seen};
}

TEST(ScriptRunner, PlaysCommandsAndStopsAtTheFirstFailingLine)
{
    // Comment lines and blank lines count: the failing command is on the fifth line, and the
    // report says 5. The blanks before the fourth line's command do no harm.
    const Played run = play("# a comment line\n"
                         "\n"
                         "tap-text OK   # the trailing comment and blanks are not part of the text\n"
                         "  expect-text Greyed\n"
                         "expect-text Missing\n"
                         "tap-text OK\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.seen, "tap OK;") << "nothing after the failing line runs";
    EXPECT_EQ(firstPart(run.errors), "test.script:5: expect-text: no item shows \"Missing\"");
}

TEST(ScriptRunner, QuotedTextsTakeEscapes)
{
    // These literals are escaped twice, once for C++ and once for the script. The first line
    // reaches the runner as "Say \"hi\"\\now", where the doubled backslash gives one backslash
    // followed by "now". The last line ends in a carriage return and a line feed, and the return
    // is not part of the typed text.
    const Played run = play("expect-text \"Say \\\"hi\\\"\\\\now\"\n"
                         "tap-text \"Line one\\rLine two\"  # a comment after the quote\n"
                         "tap-text \"A # B\"\n"
                         "type \"  two blanks first\"\n"
                         "type h\xc3\xa9llo\r\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
    // Quotes keep leading blanks: of the three after "text", one is the board's own and two were
    // typed. The accented letter is two bytes in UTF-8 and comes back unchanged.
    EXPECT_EQ(run.seen, "tap Line one\rLine two;tap A # B;text   two blanks first;text h\xc3\xa9llo;");
}

TEST(ScriptRunner, EveryCommandRunsWithGoodArguments)
{
    // Only the press at (20, 20) falls on an item, "OK", which covers (10, 10) to (50, 30). The
    // taps at (0, 0) and (239, 319) are the corners of the screen, the extreme values accepted,
    // and hit nothing. The pixel at (100, 200) is clear of all items and shows the board's
    // background.
    const Played run = play("down 20 20\nmove 21 21\nup 22 22\ntap 0 0\ndoubletap 239 319\nkey Escape\nwait 500\n"
                         "expect-no-text Missing\nexpect-enabled OK\nexpect-disabled Greyed\nexpect-modal none\n"
                         "expect-pixel 100 200 123456\nexpect-beeps 0\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.seen, "tap OK;key " + std::to_string(int(ui::Key::Escape)) + ";");
}

// How a script ends: its exit code and its report.
TEST(ScriptRunner, ExitsZeroAtItsEndOrWithTheCodeOfTheProgramItEndedAndOneAfterThat)
{
    // After the program has ended, a comment may still follow and the program's code 3 stands, but
    // a further command fails and turns the result into 1. A failure before "Quit" also gives 1,
    // since that line is never reached.
    const struct {
        const char* script;
        int exitCode;
        const char* errors;
    } cases[] = {
        {"tap-text OK\n", 0, ""},
        {"tap-text OK\ntap-text Quit\n", 3, ""},
        {"tap-text Quit\n# nothing more to run\n", 3, ""},
        {"tap-text Quit\nexpect-text OK\n", 1, "test.script:2: expect-text: the program has ended (exit code 3)\n"},
        {"tap-text Missing\ntap-text Quit\n", 1, "test.script:1: tap-text: no enabled item shows \"Missing\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Played run = play(c.script);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Only the beginning is compared, as a report may go on with the list of what is on the
        // screen.
        EXPECT_EQ(run.errors.substr(0, std::string(c.errors).size()), c.errors);
    }
}

TEST(ScriptRunner, ReportsWhatItCannotUnderstandOrWhatFailsWithTheLine)
{
    // A report repeats at most 200 characters of a text it quotes.
    const std::string longWord(100000, 'w');
    // The cut text is the first 200 characters and three dots, so a word of 100000 letters appears
    // as 203 characters.
    const std::string shown = std::string(200, 'w') + "...";
    // Arguments are refused for range, number or form, and known commands for what the board
    // shows: the screen is 240 by 320, so 239 and 319 are the largest coordinates. The last case
    // shows that the cut counts characters and not bytes: of 300 accented letters, 600 bytes in
    // UTF-8, 200 letters or 400 bytes are kept.
    const struct {
        std::string line;
        // Given without the file name and line, which the loop adds. It must not contain a
        // semicolon, because firstPart() cuts the report at the first one.
        std::string error;
    } cases[] = {
        {"frobnicate 1 2", "frobnicate: unknown command (see the script commands in the README)"},
        {"tap 240 0", "tap: X must be a whole number from 0 to 239, not \"240\""},
        {"tap 10 -1", "tap: Y must be a whole number from 0 to 319, not \"-1\""},
        {"tap 10", "tap: Y is missing"},
        {"tap 10 20 30", "tap: unexpected \"30\" after the arguments"},
        {"tap x 20", "tap: X must be a whole number from 0 to 239, not \"x\""},
        {"tap-text", "tap-text: TEXT is missing"},
        {"tap-text # only a comment", "tap-text: TEXT is missing"},
        {"tap-text Greyed", "tap-text: no enabled item shows \"Greyed\""},
        {"tap-text \"OK\"x", "tap-text: unexpected \"x\" after the closing quote"},
        {"tap-text \"OK\" x", "tap-text: unexpected \"x\" after the arguments"},
        {"expect-text \"open", "expect-text: the quoted text has no closing quote"},
        {"expect-text \"a\\nb\"", "expect-text: unknown escape \"\\n\" (the escapes are \\\", \\\\ and \\r)"},
        {"key Return", "key: unknown key \"Return\" (the keys: Enter, Escape, Backspace, Delete, Left, Right, Up, "
                       "Down, Home, End, Tab)"},
        {"key", "key: NAME is missing"},
        {"wait -5", "wait: MS must be a whole number from 0 to 2147483647, not \"-5\""},
        {"expect-enabled Greyed", "expect-enabled: \"Greyed\" is disabled"},
        {"expect-disabled OK", "expect-disabled: \"OK\" is enabled"},
        {"expect-no-text OK", "expect-no-text: an item shows \"OK\" at (10, 10)"},
        {"expect-modal message", "expect-modal: the open modal is none, not message"},
        {"expect-modal sideways", "expect-modal: unknown modal kind \"sideways\" (the kinds: none, message, menu, popup, dialog)"},
        {"expect-message Hello", "expect-message: no message box is open (the open modal is none)"},
        {"expect-pixel 1 1 12345", "expect-pixel: RRGGBB must be six hexadecimal digits, not \"12345\""},
        {"expect-pixel 1 1 FFFFFF", "expect-pixel: the pixel at (1, 1) is 123456, not FFFFFF"},
        {"expect-beeps 2", "expect-beeps: 0 beeps, not 2"},
        {"snapshot /nonexistent-folder/x.png", "snapshot: cannot write the PNG file /nonexistent-folder/x.png"},
        {"type \"ends in a backslash\\", "type: the quoted text has no closing quote"},
        {"tap 10 20 " + longWord, "tap: unexpected \"" + shown + "\" after the arguments"},
        {"tap-text \"OK\"" + longWord, "tap-text: unexpected \"" + shown + "\" after the closing quote"},
        {"expect-text " + longWord, "expect-text: no item shows \"" + shown + "\""},
        {"key " + longWord, "key: unknown key \"" + shown + "\" (the keys: Enter, Escape, Backspace, Delete, Left, Right, Up, "
                                                          "Down, Home, End, Tab)"},
        {longWord, shown + ": unknown command (see the script commands in the README)"},
        {"tap " + repeated("\xc3\xa9", 300) + " 1", "tap: X must be a whole number from 0 to 239, not \"" + repeated("\xc3\xa9", 200) + "...\""},
    };
    for (const auto& c : cases) {
        const Played run = play(std::string("# first\n") + c.line + "\n");
        EXPECT_EQ(run.exitCode, 1) << c.line;
        EXPECT_EQ(firstPart(run.errors), std::string("test.script:2: ") + c.error) << c.line;
    }
}

} // namespace
