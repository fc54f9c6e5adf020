// quorvel-money-install: installs Quorvel Money into a folder, or removes it again, with the
// installer extension's checks and dialogs, shown in a desktop window or played headless by a
// script as the program's own screens are.

#include "platform/backend/sdl/WindowModule.h"
#include "platform/sys/Paths.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ScriptRunner.h"
#include "platform/ui/EventLoop.h"
#include "setup/installer/Installer.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

enum class Action { Install, Uninstall };

// When error is empty and showHelp is false, action is set and request.folder is not empty; main
// relies on this when it dereferences action.
struct CommandLine {
    std::optional<Action> action;
    qm::setup::InstallRequest request;
    bool headless = false;
    std::string scriptPath;
    int scale = 2;
    bool showHelp = false;
    std::string error;
};

// Options and words may come in any order: options are acted on as they are met, while the words
// are collected and judged after the loop. The loop stops at the first error, so the message names
// the earliest mistake.
CommandLine parseCommandLine(int argc, char** argv)
{
    CommandLine line;
    line.request.package = qm::sys::programFolder();
    line.request.extension = qm::sys::programFolder() / qm::setup::extensionFile;
    std::vector<std::string> words;
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the current option and moves i past it, so the loop does not
        // read it again. It is taken whatever it looks like: "--script --headless" makes
        // "--headless" the script's path. At the end of the line it sets error, which also ends
        // the loop.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                line.error = "option " + std::string(arg) + " needs a value";
                return {};
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            line.showHelp = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--script") {
            line.scriptPath = value();
        } else if (arg == "--package") {
            line.request.package = value();
        } else if (arg == "--extension") {
            line.request.extension = value();
        } else if (arg == "--scale") {
            const std::string text = value();
            // from_chars stops at the first character that does not belong to the number, so
            // success alone is not enough: "3x" gives 3 with end at the "x" and is refused because
            // end is not the end of the text. An error already set by value() is kept, so a
            // missing value is not reported as a bad number.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), line.scale);
            if (line.error.empty() && (ec != std::errc{} || end != text.data() + text.size() || line.scale < 1 || line.scale > 8))
                line.error = "--scale takes a whole number from 1 to 8";
        } else if (arg.starts_with("--")) {
            line.error = "unknown option " + std::string(arg);
        } else {
            // Only two dashes mark an unknown option. "-x" counts as a word, so "install -x" names
            // a folder called "-x".
            words.emplace_back(arg);
        }
    }
    // Help must leave before the words are counted, or "--help" alone would be refused for lacking
    // a folder.
    if (!line.error.empty() || line.showHelp)
        return line;
    if (words.size() != 2 || (words[0] != "install" && words[0] != "uninstall"))
        line.error = "give install FOLDER or uninstall FOLDER";
    else if (words[1].empty())
        line.error = "the installation folder is empty";
    else {
        line.action = words[0] == "install" ? Action::Install : Action::Uninstall;
        line.request.folder = words[1];
    }
    // Both sides are truth values, so this holds when exactly one of the two options is given. An
    // empty script path counts as none.
    if (line.error.empty() && line.headless != !line.scriptPath.empty())
        line.error = "--headless and --script go together: a script plays the user of the headless installer";
    return line;
}

constexpr const char* helpText
    = "Usage: quorvel-money-install [options] install FOLDER\n"
      "       quorvel-money-install [options] uninstall FOLDER\n"
      "Installs Quorvel Money into FOLDER, or removes it from there.\n"
      "\n"
      "  --package DIR     the folder with the program's files (default: this tool's folder)\n"
      "  --extension FILE  the installer extension (default: libQuorvelMoneySetup.so beside this tool)\n"
      "  --scale N         show the screen N times enlarged (1 to 8, default 2)\n"
      "  --headless        run without a window, played by --script\n"
      "  --script FILE     play the commands of FILE as the user ('-' reads standard input)\n"
      "  --help            show this text\n"
      "\n"
      "Exit status: 0 done, 1 cancelled or failed, 2 wrong command line.\n";

// Turns the outcome into the exit status and puts every message on standard error. A removal that
// kept changed files is still Done: it prints its message and returns 0.
int runInstaller(qm::ui::EventLoop& loop, Action action, const qm::setup::InstallRequest& request)
{
    const qm::setup::InstallOutcome outcome
        = action == Action::Install ? qm::setup::install(loop, request) : qm::setup::uninstall(loop, request);
    switch (outcome.result) {
    case qm::setup::InstallResult::Done:
        if (!outcome.message.empty())
            std::fprintf(stderr, "quorvel-money-install: %s\n", outcome.message.c_str());
        return 0;
    case qm::setup::InstallResult::Cancelled:
        std::fputs(action == Action::Install ? "quorvel-money-install: the installation was cancelled\n"
                                             : "quorvel-money-install: the removal was cancelled\n",
                   stderr);
        return 1;
    // Leaves the switch for the shared ending below, so that the function returns a status on
    // every path.
    case qm::setup::InstallResult::Failed:
        break;
    }
    std::fprintf(stderr, "quorvel-money-install: %s\n", outcome.message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "quorvel-money-install: %s\nTry 'quorvel-money-install --help'.\n", line.error.c_str());
        return 2;
    }
    if (line.showHelp) {
        std::fputs(helpText, stdout);
        return 0;
    }
    const Action action = *line.action;
    // Holds action and line by reference; both live in main until the event loop of either branch
    // has ended.
    auto program = [&](qm::ui::EventLoop& loop) { return runInstaller(loop, action, line.request); };
    if (line.headless) {
        std::ifstream file;
        // Opened before the driver exists, so an unreadable script ends with status 2 and nothing
        // has been installed or removed.
        if (const std::string problem = qm::testing::openScript(line.scriptPath, file); !problem.empty()) {
            std::fprintf(stderr, "quorvel-money-install: cannot read the script %s: %s\n", line.scriptPath.c_str(), problem.c_str());
            return 2;
        }
        // The installer stays on screen after its work, so that the script can look at what it
        // left; it ends with the script.
        int exitCode = 1;
        int scriptResult = 0;
        {
            // The block destroys the driver before exitCode is read below, because the driver's
            // function writes that variable. It starts at 1, so an installer that never got to its
            // end counts as failed.
            qm::testing::Driver driver([&](qm::ui::EventLoop& loop) {
                exitCode = program(loop);
                return loop.run();
            });
            scriptResult = qm::testing::runScript(line.scriptPath == "-" ? std::cin : file,
                                                  line.scriptPath == "-" ? "stdin" : line.scriptPath, driver, std::cerr);
        }
        // A failing script outranks the installer's status: an installation that went well still
        // gives a non-zero status when the script's result is not 0.
        return scriptResult != 0 ? scriptResult : exitCode;
    }
    qm::backend::WindowModule windowModule;
    // The order of these locals matters: they are destroyed in reverse, first the loop, then the
    // window it draws on, then the module that opened the window.
    const std::unique_ptr<qm::ui::Backend> window = windowModule.openWindow(line.scale, qm::backend::Sound::Off);
    if (!window) {
        std::fprintf(stderr, "quorvel-money-install: %s\n", windowModule.error().c_str());
        return 1;
    }
    qm::ui::EventLoop loop(*window);
    // Unlike the headless run, the loop is not run again afterwards, so the program ends as soon
    // as the installer's work is done.
    return program(loop);
}
