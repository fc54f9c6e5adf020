#pragma once
// A private X display for tests of the window backend: Xvfb started on a free display number and
// stopped again, with helpers that play the user on it through xdotool and read its pixels back
// through Xlib. Tests skip when Xvfb or xdotool is not installed (scripts/setup installs both).
// Xlib's own header stays in Xvfb.cpp: its macros (None, Bool, Status) clash with GoogleTest's.

#include <optional>
#include <string>
#include <sys/types.h>

struct _XDisplay;

namespace qm::testing {

// Whether a program is on PATH.
bool installed(const std::string& program);

class XvfbServer {
public:
    // Starts Xvfb on a display of its choosing, with one screen of screenSize ("WxH") pixels, and
    // connects to it; see isRunning().
    explicit XvfbServer(const std::string& screenSize = "800x1000");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return connection_ != nullptr; }
    const std::string& display() const { return display_; }

    // Runs xdotool with the arguments on this display; its output, or none when it failed.
    std::optional<std::string> xdotool(const std::string& arguments) const;
    // The id of the window titled title, waiting for it to appear.
    std::optional<unsigned long> findWindow(const std::string& title) const;
    // The window's pixel as 0xRRGGBB; none when it cannot be read.
    std::optional<unsigned long> pixel(unsigned long window, int x, int y) const;
    // Asks until the pixel has the colour, for ten seconds at most; the last colour read.
    std::optional<unsigned long> awaitPixel(unsigned long window, int x, int y, unsigned long color) const;

private:
    std::string display_;
    pid_t pid_ = -1;
    _XDisplay* connection_ = nullptr;
};

} // namespace qm::testing
