/*
 * Runs an X server as a child process and lets a test act on it. The constructor forks, waits on a
 * pipe for the display number and only then connects; if a step fails, connection_ stays null,
 * which isRunning() reports. Input goes through xdotool commands that carry their own DISPLAY, so
 * the test's environment is left alone, while pixels are read over the Xlib connection.
 */
#include "tests/support/Xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qm::testing {

bool installed(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

XvfbServer::XvfbServer(const std::string& screenSize)
{
    const std::string screen = screenSize + "x24";
    // Xvfb picks a free display itself and writes its number down the pipe, so tests that run
    // at the same time never share one.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeEnds[0]);
        std::freopen("/dev/null", "w", stderr);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr);
        // Reached only when Xvfb could not be started; _exit skips the exit handlers and stdio
        // buffers copied from the parent.
        _exit(127);
    }
    // With the parent's write end closed, the read below ends when the child dies without writing
    // a number; left open, it would wait forever.
    close(pipeEnds[1]);
    std::string number;
    char c;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (pid_ < 0 || number.empty())
        return;
    display_ = ":" + number;
    connection_ = XOpenDisplay(display_.c_str());
}

XvfbServer::~XvfbServer()
{
    if (connection_)
        XCloseDisplay(connection_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child, so that no zombie is left behind.
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<std::string> XvfbServer::xdotool(const std::string& arguments) const
{
    const std::string command = "DISPLAY=" + display_ + " timeout 20 xdotool " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[256];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

std::optional<unsigned long> XvfbServer::findWindow(const std::string& title) const
{
    // --sync waits for a match, and the 20-second timeout in xdotool() turns a window that never
    // appears into no result.
    const std::optional<std::string> found = xdotool("search --sync --name '" + title + "'");
    if (!found || found->empty())
        return std::nullopt;
    // When several windows match, one id per line, stoul stops at the first line's end and gives
    // the first.
    return std::stoul(*found);
}

std::optional<unsigned long> XvfbServer::pixel(unsigned long window, int x, int y) const
{
    XImage* image = XGetImage(connection_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
}

std::optional<unsigned long> XvfbServer::awaitPixel(unsigned long window, int x, int y, unsigned long color) const
{
    std::optional<unsigned long> value;
    for (int attempt = 0; attempt < 200; ++attempt) {
        value = pixel(window, x, y);
        if (value == color)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return value;
}

} // namespace qm::testing
