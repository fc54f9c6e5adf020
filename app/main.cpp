// quorvel-money: the program's entry point. Reads the command line, opens the store of the data
// folder (a store that another program holds, a file that is no store, a link or a store that
// cannot be written ends the start with a message and leaves the folder alone; a folder or store
// open to others is made private and says so) and starts the program, in a desktop window, or
// headless and played by a script; or runs one command of the command line on the store.

#include "app/CommandLine.h"
#include "app/CommandLineCommands.h"
#include "app/Program.h"
#include "app/StoreOpening.h"
#include "platform/backend/sdl/WindowModule.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/sys/Beep.h"
#include "platform/sys/Paths.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ScriptRunner.h"
#include "platform/ui/EventLoop.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

// Plays the script as the user of the program running headless; the program ends with it.
int runScript(const std::string& path)
{
    std::ifstream file;
    if (const std::string problem = qm::testing::openScript(path, file); !problem.empty()) {
        std::fprintf(stderr, "quorvel-money: cannot read the script %s: %s\n", path.c_str(), problem.c_str());
        return 2;
    }
    const std::unique_ptr<qm::objectstore::Volume> volume = qm::app::openStore();
    if (!volume)
        return 1;
    int exitCode;
    {
        qm::testing::Driver driver([&volume](qm::ui::EventLoop& loop) { return qm::app::runProgram(loop, *volume); });
        exitCode = qm::testing::runScript(path == "-" ? std::cin : file, path == "-" ? "stdin" : path, driver, std::cerr);
    }
    return qm::app::writeBackStore(*volume) ? exitCode : 1;
}

// The program in its window, until the user closes it or the program quits.
int runWindow(const qm::app::CommandLine& line)
{
    // A missing or broken window module is found before the data folder is touched.
    qm::backend::WindowModule windowModule;
    if (!windowModule.isLoaded()) {
        std::fprintf(stderr, "quorvel-money: %s\n", windowModule.error().c_str());
        return 1;
    }
    const std::unique_ptr<qm::objectstore::Volume> volume = qm::app::openStore();
    if (!volume)
        return 1;
    const std::unique_ptr<qm::ui::Backend> window
        = windowModule.openWindow(line.scale, line.mute ? qm::backend::Sound::Off : qm::backend::Sound::On);
    if (!window) {
        std::fprintf(stderr, "quorvel-money: %s\n", windowModule.error().c_str());
        return 1;
    }
    qm::ui::Backend& backend = *window;
    if (!line.mute)
        qm::sys::setBeepSound([&backend] { backend.beep(); });
    int exitCode;
    {
        qm::ui::EventLoop loop(backend);
        exitCode = qm::app::runProgram(loop, *volume);
    }
    qm::sys::setBeepSound({});
    return qm::app::writeBackStore(*volume) ? exitCode : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit (ulimit -f) a write then fails with EFBIG and takes the failure path
    // of the file it was for (the old file kept, a message), instead of the signal ending the
    // program halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    const qm::app::CommandLine line = qm::app::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "quorvel-money: %s\nTry 'quorvel-money --help'.\n", line.error.c_str());
        return 2;
    }
    if (line.showHelp) {
        std::fputs(qm::app::helpText().c_str(), stdout);
        return 0;
    }
    if (line.showVersion) {
        std::puts("Quorvel Money 1.0");
        return 0;
    }
    qm::sys::setDataFolder(line.dataDir);
    if (!line.command.empty())
        return qm::app::runCommand(line.command);
    if (!line.headless) {
        if (!line.scriptPath.empty()) {
            std::fputs("quorvel-money: --script plays the program headless; add --headless.\n", stderr);
            return 2;
        }
        return runWindow(line);
    }
    if (line.scriptPath.empty()) {
        std::fputs("quorvel-money: headless without --script has no user to play it; nothing to do.\n", stderr);
        return 0;
    }
    return runScript(line.scriptPath);
}
