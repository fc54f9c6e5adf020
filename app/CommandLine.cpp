/*
 * Turns the argument vector into a CommandLine and composes the help text around the command
 * table's own part. Parsing runs left to right and stops at the first error or at the first word
 * without a leading dash, which starts a command and takes all later words with it. Errors are
 * only stored in the result, so the caller must look at error before it uses the other fields.
 */
#include "app/CommandLine.h"

#include "app/CommandLineCommands.h"

#include <charconv>
#include <string_view>

namespace qm::app {

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        // Takes the next word whatever it looks like and moves i past it, so "--script --mute"
        // gives the path "--mute" and leaves the sound on. With no word left it sets error and
        // does not touch out.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                line.error = "option " + std::string(arg) + " needs a value";
            else
                out = argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            line.showHelp = true;
        } else if (arg == "--version") {
            line.showVersion = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--mute") {
            line.mute = true;
        } else if (arg == "--script") {
            value(line.scriptPath);
        } else if (arg == "--data-dir") {
            value(line.dataDir);
            // An empty name would quietly fall back to the default folder.
            if (line.error.empty() && line.dataDir.empty())
                line.error = "--data-dir needs a folder; the name given is empty";
        } else if (arg == "--scale") {
            std::string text;
            value(text);
            int scale = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
            // The number must use up the whole text: "4x" stops at the x, "+3" does not parse and
            // "9" is out of range, so all three are refused. Testing error first keeps the message
            // that value has set for a missing number.
            if (line.error.empty() && (ec != std::errc{} || end != text.data() + text.size() || scale < 1 || scale > 8))
                line.error = "--scale takes a whole number from 1 to 8";
            else
                line.scale = scale;
        } else if (!arg.starts_with('-')) {
            // The rest of the line belongs to the command.
            line.command.assign(argv + i, argv + argc);
            break;
        } else {
            line.error = "unknown option " + std::string(arg);
        }
    }
    return line;
}

std::string helpText()
{
    return "Usage: quorvel-money [options]\n"
           "       quorvel-money [--data-dir DIR] COMMAND [arguments]\n"
           "Quorvel Money, a personal finance manager on a 240 x 320 pen screen.\n"
           "\n"
           "  --scale N         show the screen N times enlarged (1 to 8, default 2)\n"
           "  --headless        run without a window (with --script, or for tests)\n"
           "  --script FILE     play the commands of FILE as the user ('-' reads standard input)\n"
           "  --data-dir DIR    keep the data in DIR instead of the default data folder\n"
           "  --mute            no beep sound\n"
           "  --help            show this text\n"
           "  --version         show the program's version\n"
           "\n"
           + commandsHelp() +
           "\n"
           "Data folder: $QUORVEL_MONEY_HOME, else $XDG_DATA_HOME/quorvel-money\n"
           "(default ~/.local/share/quorvel-money).\n";
}

} // namespace qm::app
