/*
 * Runs a text script against the Driver, one command a line, and stops at the first failure.
 * runScript() splits off the command word, runLine() finds it in the table, and the entry reads
 * its arguments through Arguments before it calls the Driver, so a line with a bad argument does
 * nothing to the program. Arguments holds a view into the current line and the first error found.
 * Both kinds of failure come back as an Outcome, which runScript() reports with the script's name
 * and line number.
 */
#include "platform/testing/ScriptRunner.h"

#include "platform/sys/TextConversion.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace qm::testing {

namespace {

// Names match exactly, capitals included. The error text of the key command lists them by hand, so
// a new key has to be added there too.
constexpr std::array<std::pair<std::string_view, ui::Key>, 11> keyNames{{
    {"Enter", ui::Key::Enter},
    {"Escape", ui::Key::Escape},
    {"Backspace", ui::Key::Backspace},
    {"Delete", ui::Key::Delete},
    {"Left", ui::Key::Left},
    {"Right", ui::Key::Right},
    {"Up", ui::Key::Up},
    {"Down", ui::Key::Down},
    {"Home", ui::Key::Home},
    {"End", ui::Key::End},
    {"Tab", ui::Key::Tab},
}};

// Keeps MS and N within 32 bits, so that the conversion to int for expect-beeps loses nothing.
constexpr long long maxCount = std::numeric_limits<std::int32_t>::max();

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The arguments of one line, taken from the left. The first problem is kept and makes every later
// call do nothing, so a command reads all its arguments and then asks complete().
class Arguments {
public:
    // Only a view is kept: the line must outlive this object and the words taken from it.
    explicit Arguments(std::string_view rest)
        : rest_(rest)
    {
    }

    // The next word; empty (and nothing is reported) at the end of the line or at a comment.
    std::string_view nextWord()
    {
        skipBlanks();
        if (atEnd())
            return {};
        std::size_t n = 0;
        // A "#" inside a word does not end it; only one at the start of a word begins a comment.
        while (n < rest_.size() && !isBlank(rest_[n]))
            ++n;
        const std::string_view word = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return word;
    }

    // An empty result means that an error is set, now or earlier, so callers can return at once
    // without overwriting it.
    std::string_view word(std::string_view name)
    {
        if (!error_.empty())
            return {};
        const std::string_view w = nextWord();
        if (w.empty())
            error_ = std::string(name) + " is missing";
        return w;
    }

    // Both bounds are allowed values. After a failure the result means nothing, and complete()
    // must be asked before it is used.
    long long number(std::string_view name, long long min, long long max)
    {
        const std::string_view w = word(name);
        if (w.empty())
            return 0;
        long long value = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        // The end test refuses a partly read word such as "12a". A number too large for long long
        // is caught by ec, as value then stays 0 and could pass the range test.
        if (ec != std::errc{} || end != w.data() + w.size() || value < min || value > max)
            error_ = std::string(name) + " must be a whole number from " + std::to_string(min) + " to "
                + std::to_string(max) + ", not \"" + reportedText(w) + "\"";
        return value;
    }

    // X is taken before Y, as each call uses up a word. The upper bounds are one below the
    // screen's size: a width of 240 allows 0 to 239.
    gfx::Point point()
    {
        const int x = int(number("X", 0, ui::DeviceScreen::width - 1));
        const int y = int(number("Y", 0, ui::DeviceScreen::height - 1));
        return {x, y};
    }

    gfx::Color color()
    {
        const std::string_view w = word("RRGGBB");
        if (w.empty())
            return {};
        std::uint32_t value = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value, 16);
        // from_chars would also take fewer digits, so the length is tested as well: "FFF" is
        // refused, "FF8000" gives 0xFF8000.
        if (w.size() != 6 || ec != std::errc{} || end != w.data() + w.size())
            error_ = "RRGGBB must be six hexadecimal digits, not \"" + reportedText(w) + "\"";
        return gfx::Color::fromPixel(value);
    }

    // TEXT, in UTF-8: a quoted string, or the rest of the line up to a comment.
    std::string text()
    {
        if (!error_.empty())
            return {};
        skipBlanks();
        if (atEnd()) {
            error_ = "TEXT is missing";
            return {};
        }
        // A quoted text may be empty or hold " #" and outer blanks; an unquoted one cannot.
        if (rest_.front() == '"')
            return quotedText();
        std::size_t n = 0;
        // A comment needs a blank before its "#": Item#3 is kept whole, while Item #3 gives
        // "Item". The text does not start with "#", which atEnd() has ruled out, so n - 1 is not
        // reached at 0.
        while (n < rest_.size() && !(rest_[n] == '#' && isBlank(rest_[n - 1])))
            ++n;
        std::string_view t = rest_.substr(0, n);
        // The first character is not blank, so this stops before the text is empty.
        while (isBlank(t.back()))
            t.remove_suffix(1);
        rest_.remove_prefix(n);
        return std::string(t);
    }

    // True when everything was understood and nothing but a comment is left.
    bool complete()
    {
        if (!error_.empty())
            return false;
        // Taking the next word uses it up, so this is asked once, after the last argument.
        const std::string_view extra = nextWord();
        if (!extra.empty())
            error_ = "unexpected \"" + reportedText(extra) + "\" after the arguments";
        return error_.empty();
    }

    // An empty error would read as success, so this is for use after complete() gave false.
    Outcome failure() const { return {error_}; }

private:
    void skipBlanks()
    {
        while (!rest_.empty() && isBlank(rest_.front()))
            rest_.remove_prefix(1);
    }
    bool atEnd() const { return rest_.empty() || rest_.front() == '#'; }

    // Expects the opening quote at the front and starts behind it. An error returns an empty text,
    // which is told from a real empty one only by error_.
    std::string quotedText()
    {
        std::string out;
        for (std::size_t i = 1; i < rest_.size(); ++i) {
            const char c = rest_[i];
            if (c == '"') {
                // The rest moves past the closing quote, so that complete() sees what follows it.
                rest_.remove_prefix(i + 1);
                // A blank or the line's end must follow the quote; even a comment needs a blank
                // before its "#".
                if (!rest_.empty() && !isBlank(rest_.front()))
                    error_ = "unexpected \"" + reportedText(rest_) + "\" after the closing quote";
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i + 1 == rest_.size())
                break; // a backslash that ends the line escapes nothing: the quote is still open
            // The index moves on to the escaped character, so an escaped quote is not taken for
            // the closing one.
            const char escaped = rest_[++i];
            if (escaped == '"' || escaped == '\\')
                out += escaped;
            else if (escaped == 'r')
                out += '\r';
            else {
                error_ = "unknown escape \"\\" + std::string(1, escaped) + "\" (the escapes are \\\", \\\\ and \\r)";
                return {};
            }
        }
        error_ = "the quoted text has no closing quote";
        return {};
    }

    std::string_view rest_;
    std::string error_;
};

using Run = Outcome (*)(Arguments&, Driver&);

// The commands that take a point or a TEXT and hand it to the Driver function of their name.
template <typename DriverFunction>
Outcome withPoint(Arguments& a, Driver& d, DriverFunction f)
{
    // Read before complete() is asked, since complete() takes any word still left for a surplus
    // one.
    const gfx::Point p = a.point();
    return a.complete() ? std::invoke(f, d, p) : a.failure();
}

template <typename DriverFunction>
Outcome withText(Arguments& a, Driver& d, DriverFunction f)
{
    // The converted text is held in a local because the Driver function gets only a view of it.
    // After an error it is empty and goes unused.
    const std::u16string text = sys::fromUtf8(a.text());
    return a.complete() ? std::invoke(f, d, std::u16string_view(text)) : a.failure();
}

// Lambdas without captures convert to the plain function pointer Run, so the table can be
// constexpr. A new command needs only an entry here; names are compared exactly.
constexpr std::pair<std::string_view, Run> commands[] = {
    {"tap", [](Arguments& a, Driver& d) { return withPoint(a, d, &Driver::tap); }},
    {"down", [](Arguments& a, Driver& d) { return withPoint(a, d, &Driver::down); }},
    {"move", [](Arguments& a, Driver& d) { return withPoint(a, d, &Driver::move); }},
    {"up", [](Arguments& a, Driver& d) { return withPoint(a, d, &Driver::up); }},
    {"doubletap", [](Arguments& a, Driver& d) { return withPoint(a, d, &Driver::doubleTap); }},
    {"tap-text", [](Arguments& a, Driver& d) { return withText(a, d, &Driver::tapText); }},
    {"type", [](Arguments& a, Driver& d) { return withText(a, d, &Driver::type); }},
    {"expect-text", [](Arguments& a, Driver& d) { return withText(a, d, &Driver::expectText); }},
    {"expect-no-text", [](Arguments& a, Driver& d) { return withText(a, d, &Driver::expectNoText); }},
    {"expect-enabled", [](Arguments& a, Driver& d) { return withText(a, d, &Driver::expectEnabled); }},
    {"expect-disabled", [](Arguments& a, Driver& d) { return withText(a, d, &Driver::expectDisabled); }},
    {"expect-message", [](Arguments& a, Driver& d) { return withText(a, d, &Driver::expectMessage); }},
    {"key",
     [](Arguments& a, Driver& d) {
         const std::string_view name = a.word("NAME");
         // Asked before the lookup, so a surplus word is reported ahead of an unknown key.
         if (!a.complete())
             return a.failure();
         for (const auto& [keyName, key] : keyNames)
             if (keyName == name)
                 return d.key(key);
         return Outcome{"unknown key \"" + reportedText(name)
                        + "\" (the keys: Enter, Escape, Backspace, Delete, Left, Right, Up, Down, Home, End, Tab)"};
     }},
    {"wait", [](Arguments& a, Driver& d) { const long long ms = a.number("MS", 0, maxCount); return a.complete() ? d.wait(ms) : a.failure(); }},
    {"snapshot",
     [](Arguments& a, Driver& d) {
         // Read as TEXT rather than as a word, so a path may contain blanks.
         const std::string file = a.text();
         return a.complete() ? d.snapshot(file) : a.failure();
     }},
    {"expect-modal",
     [](Arguments& a, Driver& d) {
         const std::string_view name = a.word("KIND");
         if (!a.complete())
             return a.failure();
         // The names come from the ui code, so a kind added to that list is accepted here; the
         // error text below names the kinds by hand.
         for (const ui::ModalKind kind : ui::allModalKinds)
             if (ui::modalKindName(kind) == name)
                 return d.expectModal(kind);
         return Outcome{"unknown modal kind \"" + reportedText(name) + "\" (the kinds: none, message, menu, popup, dialog)"};
     }},
    {"expect-pixel",
     [](Arguments& a, Driver& d) {
         const gfx::Point p = a.point();
         const gfx::Color color = a.color();
         return a.complete() ? d.expectPixel(p, color) : a.failure();
     }},
    {"expect-beeps",
     [](Arguments& a, Driver& d) { const long long n = a.number("N", 0, maxCount); return a.complete() ? d.expectBeeps(int(n)) : a.failure(); }},
};

Outcome runLine(std::string_view command, Arguments& arguments, Driver& driver)
{
    for (const auto& [name, run] : commands)
        if (name == command)
            return run(arguments, driver);
    return {"unknown command (see the script commands in the README)"};
}

} // namespace

// Gives an empty string on success and otherwise the reason. For "-" the file is left unopened,
// and the caller has to read the script from another stream.
std::string openScript(const std::string& path, std::ifstream& file)
{
    if (path == "-")
        return {};
    // A folder opens as a file on Linux and then reads as an empty script.
    std::error_code error;
    // A path that does not exist gives false here as well; its error is ignored because opening
    // the file then reports the reason.
    if (std::filesystem::is_directory(path, error))
        return "it is a folder";
    file.open(path);
    if (!file)
        return std::strerror(errno);
    return {};
}

// Returns 1 for a failed command, 2 when reading breaks off, and otherwise the program's exit
// code, or 0 while it still runs.
int runScript(std::istream& script, const std::string& scriptName, Driver& driver, std::ostream& errors)
{
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        // getline removes only the line feed. The carriage return of a CRLF script is no blank
        // here and would stick to the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Arguments arguments(line);
        const std::string_view command = arguments.nextWord();
        // Blank lines and comments are passed over even after the program has ended, but they
        // still count in the line number.
        if (command.empty())
            continue;
        const std::optional<int> endedBefore = driver.exitCode();
        Outcome outcome = endedBefore ? Outcome{"the program has ended (exit code " + std::to_string(*endedBefore) + ")"}
                                      : runLine(command, arguments, driver);
        // A script may end the program (Reset Database's OK, say): only a command after that fails.
        if (!outcome.ok() && !endedBefore && driver.exitCode())
            outcome = {};
        if (!outcome.ok()) {
            errors << scriptName << ':' << number << ": " << reportedText(command) << ": " << outcome.failure << std::endl;
            return 1;
        }
    }
    // The loop stops both at the script's end and on a read error; only bad() tells the error
    // apart.
    if (script.bad()) {
        errors << scriptName << ": the script cannot be read further" << std::endl;
        return 2;
    }
    return driver.exitCode().value_or(0);
}

} // namespace qm::testing
