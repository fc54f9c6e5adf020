// quorvel-money in its window as a user starts it, on a private Xvfb display: the window at the
// size --scale asks for, showing the device screen, and ending cleanly when it is told to stop
// (SIGTERM, which SDL turns into the same quit as closing the window). Skipped when Xvfb or
// xdotool is not installed.

#include "tests/support/TestEnvironment.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(DesktopWindow, OpensAtTheScaleAskedForShowsTheScreenAndEndsOnQuit)
{
    if (!qm::testing::installed("Xvfb") || !qm::testing::installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs both); the window is not tested";
    qm::testing::XvfbServer x;
    ASSERT_TRUE(x.isRunning());
    const char* dir = std::getenv("QUORVEL_MONEY_PROGRAM_DIR");
    const std::string program = std::string(dir ? dir : ".") + "/quorvel-money";
    const qm::testing::TemporaryFolder data;
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", x.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // In the sanitizer build: what the display libraries keep until exit is not ours to report.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(program.c_str(), program.c_str(), "--scale", "3", "--mute", "--data-dir", data.path().c_str(), nullptr);
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    const std::optional<unsigned long> window = x.findWindow("Quorvel Money");
    EXPECT_TRUE(window);
    if (window) {
        EXPECT_NE(x.xdotool("getwindowgeometry " + std::to_string(*window)).value_or("").find("Geometry: 720x960"),
                  std::string::npos);
        EXPECT_EQ(x.awaitPixel(*window, 719, 959, 0xC0C0C0), 0xC0C0C0u) << "the menu bar, to the screen's last pixel";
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
        FAIL() << "quorvel-money did not end on SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
