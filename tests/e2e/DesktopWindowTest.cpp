// quorvel-money in its window as a user starts it, on a private Xvfb display: the window at the
// size --scale asks for (or, when that does not fit the display, at the largest scale that does,
// saying so), showing the device screen, and ending cleanly when it is told to stop (SIGTERM,
// which SDL turns into the same quit as closing the window). Skipped when Xvfb or xdotool is not
// installed. And a program whose window module is missing or broken, which says so and exits 1
// (no display needed).

#include "tests/support/ShellCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Sound { Muted, On };
// What the user does in the open window.
using WindowPlay = std::function<void(const qm::testing::XvfbServer& x, unsigned long window)>;

// Starts quorvel-money with --scale on a display of that size, checks the window's size and the
// screen's last pixel, plays the user, stops it with SIGTERM and gives what it wrote on standard
// error.
std::string runWindowAt(const std::string& displaySize, int scale, const std::string& geometry,
                        Sound sound = Sound::Muted, const WindowPlay& play = {})
{
    qm::testing::XvfbServer x(displaySize);
    EXPECT_TRUE(x.isRunning());
    if (!x.isRunning())
        return {};
    const char* dir = std::getenv("QUORVEL_MONEY_PROGRAM_DIR");
    const std::string program = std::string(dir ? dir : ".") + "/quorvel-money";
    const qm::testing::TemporaryFolder data;
    const std::string errors = (data.path() / "stderr.txt").string();
    const std::string scaleText = std::to_string(scale);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", x.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // In the sanitizer build: what the display libraries keep until exit is not ours to report.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        if (!std::freopen(errors.c_str(), "w", stderr))
            _exit(126);
        const std::string home = (data.path() / "home").string();
        if (sound == Sound::Muted)
            execl(program.c_str(), program.c_str(), "--scale", scaleText.c_str(), "--mute", "--data-dir", home.c_str(),
                  nullptr);
        else
            execl(program.c_str(), program.c_str(), "--scale", scaleText.c_str(), "--data-dir", home.c_str(), nullptr);
        _exit(127);
    }
    EXPECT_GT(pid, 0);
    if (pid <= 0)
        return {};
    const std::optional<unsigned long> window = x.findWindow("Quorvel Money");
    EXPECT_TRUE(window);
    if (window) {
        EXPECT_NE(x.xdotool("getwindowgeometry " + std::to_string(*window)).value_or("").find("Geometry: " + geometry),
                  std::string::npos);
        const int right = std::stoi(geometry) - 1;
        const int bottom = std::stoi(geometry.substr(geometry.find('x') + 1)) - 1;
        EXPECT_EQ(x.awaitPixel(*window, right, bottom, 0xC0C0C0), 0xC0C0C0u) << "the menu bar, to the screen's last pixel";
        if (play)
            play(x, *window);
    }
    kill(pid, SIGTERM);
    int status = 0;
    // Ten seconds to end; a program that does not is killed so that the test cannot hang.
    pid_t ended = 0;
    for (int attempt = 0; attempt < 200 && ended == 0; ++attempt) {
        ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0)
            usleep(50000);
    }
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "quorvel-money did not end on SIGTERM";
        return {};
    }
    EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(errors);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DesktopWindow, OpensAtTheScaleAskedForOrTheLargestThatFitsTheDisplayAndEndsOnQuit)
{
    if (!qm::testing::installed("Xvfb") || !qm::testing::installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs both); the window is not tested";
    const struct {
        std::string display;
        int scale;
        std::string geometry;
        std::string said; // on standard error; empty: nothing about the scale
    } cases[] = {
        {"800x1000", 3, "720x960", ""},
        {"1024x768", 3, "480x640", "--scale 3 does not fit the 1024x768 display; showing it at scale 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display + " at scale " + std::to_string(c.scale));
        const std::string errors = runWindowAt(c.display, c.scale, c.geometry);
        if (c.said.empty())
            EXPECT_EQ(errors.find("--scale"), std::string::npos) << errors;
        else
            EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    }
}

TEST(DesktopWindow, AStartWithoutASoundCardSaysNothingAndItsBeepIsSilent)
{
    if (!qm::testing::installed("Xvfb") || !qm::testing::installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs both); the window is not tested";
    // Sound through ALSA on a card that no machine has.
    qm::testing::ScopedEnvironment environment;
    environment.set("SDL_AUDIODRIVER", "alsa");
    environment.set("ALSA_CARD", "NoSuchCard");
    const std::string errors = runWindowAt("800x1000", 1, "240x320", Sound::On, [](const auto& x, unsigned long window) {
        // The summary's information button without an account beeps and says so in a box.
        ASSERT_TRUE(x.xdotool("mousemove --window " + std::to_string(window) + " 221 275 click 1"));
        EXPECT_EQ(x.awaitPixel(window, 120, 180, 0xC0C0C0), 0xC0C0C0u) << "the message box";
    });
    EXPECT_EQ(errors, "");
}

TEST(DesktopWindow, AMissingOrBrokenWindowModuleIsNamedAndTheStartExitsOneBeforeTheDataFolderIsTouched)
{
    namespace fs = std::filesystem;
    const char* dir = std::getenv("QUORVEL_MONEY_PROGRAM_DIR");
    const fs::path built = dir ? dir : ".";
    // The program alone in a folder of its own (its pictures still come from the build), with
    // what each case puts beside it instead of its module.
    const qm::testing::TemporaryFolder scratch;
    const fs::path bin = scratch.path() / "bin";
    const fs::path module = bin / "quorvel-money-window.so";
    const std::string cannotLoad = "quorvel-money: cannot load the window module: ";
    const struct {
        const char* name;
        std::function<void()> plant;
        std::string said; // the line on standard error, or how it begins
        std::string then; // what the rest of the line holds (dlopen's own words)
    } cases[] = {
        {"no module", [] {},
         cannotLoad + "quorvel-money-window.so is neither in " + bin.string() + " nor in " + (scratch.path() / "lib/quorvel-money").string() + "\n",
         ""},
        {"a file that is no library", [&] { std::ofstream(module) << "not a library\n"; }, cannotLoad + module.string() + ": ", "too short"},
        {"a library that opens no window", [&] { fs::copy_file(built / "libQuorvelMoneySetup.so", module); }, cannotLoad + module.string() + ": ",
         "undefined symbol: quorvelMoneyOpenWindow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(bin);
        fs::create_directory(bin);
        fs::copy_file(built / "quorvel-money", bin / "quorvel-money");
        c.plant();
        const fs::path data = scratch.path() / "data";
        const qm::testing::CommandResult result = qm::testing::runShellCommand(
            "env -u DISPLAY -u WAYLAND_DISPLAY " + (bin / "quorvel-money").string() + " --data-dir " + data.string());
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_EQ(result.output.rfind(c.said, 0), 0u) << result.output;
        EXPECT_NE(result.output.find(c.then, c.said.size()), std::string::npos) << result.output;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << "one line: " << result.output;
        EXPECT_FALSE(fs::exists(data)) << "the data folder is left alone";
    }
}

} // namespace
