// The SDL window for real, on a private Xvfb display: the device screen shown twice its size with
// whole pixels, a mouse click reaching the program as a pen tap at device coordinates, typed text
// reaching the focused window. Skipped when Xvfb or xdotool is not installed.

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/ui/EventLoop.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The display and sound libraries SDL loads keep some memory until the process ends (libdbus's
// shared connection, the GL driver's state); in the sanitizer build that is not ours to report.
using SystemLibraryAllocations = __lsan::ScopedDisabler;
#else
struct SystemLibraryAllocations {};
#endif

using namespace qm;
using gfx::Point;

namespace {

constexpr gfx::Color before{10, 200, 30};
constexpr gfx::Color tapped{200, 40, 10};
constexpr gfx::Color typed{20, 40, 220};

unsigned long rgb(gfx::Color c) { return c.pixel(); }

// Fills the screen in a colour that tells what it has heard; one black pixel at (10, 10).
class Canvas : public ui::Window {
public:
    using Window::Window;
    void onPaint(gfx::Painter& painter, const gfx::Rect&) override
    {
        const std::lock_guard lock(mutex);
        painter.fillRect(localRect(), text.empty() ? (taps.empty() ? before : tapped) : typed);
        painter.setPixel({10, 10}, {0, 0, 0});
    }
    void onPenUp(Point p) override
    {
        {
            const std::lock_guard lock(mutex);
            taps.push_back(p);
        }
        invalidate(ui::Erase::No);
    }
    void onText(std::u16string_view t) override
    {
        {
            const std::lock_guard lock(mutex);
            text += t;
        }
        invalidate(ui::Erase::No);
    }
    std::mutex mutex;
    std::vector<Point> taps;
    std::u16string text;
};

// A real window can hang where a headless loop cannot (a display library waiting on the server):
// should a step not end within a minute, the process ends naming the step, rather than hanging.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
            std::unique_lock lock(mutex_);
            if (!changed_.wait_for(lock, std::chrono::minutes(1), [this] { return done_; })) {
                std::fprintf(stderr, "the window test hung at: %s\n", step_.c_str());
                std::fflush(nullptr);
                std::_Exit(1);
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    void step(std::string what)
    {
        const std::lock_guard lock(mutex_);
        step_ = std::move(what);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    std::string step_ = "start";
    std::thread thread_;
};

// The program's thread with the window, quit and joined however the test ends.
class WindowProgram {
public:
    WindowProgram()
        : thread_([this] {
            [[maybe_unused]] const SystemLibraryAllocations notOurs;
            backend::SdlBackend backend(2, backend::Sound::Off);
            if (!backend.isOpen()) {
                opened_.set_value(backend.error());
                return;
            }
            ui::EventLoop programLoop(backend);
            Canvas screen(programLoop.screen(), {0, 0, 240, 320});
            screen.setFocus();
            loop_ = &programLoop;
            canvas_ = &screen;
            opened_.set_value({});
            programLoop.run();
        })
    {
    }
    ~WindowProgram()
    {
        if (loop_)
            loop_->post([loop = loop_] { loop->quit(0); });
        thread_.join();
    }
    // Empty once the window is open, else what SDL said.
    std::string awaitOpen() { return opened_.get_future().get(); }
    Canvas& canvas() { return *canvas_; }

private:
    std::promise<std::string> opened_;
    ui::EventLoop* loop_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::thread thread_;
};

TEST(SdlBackend, ShowsTheScreenEnlargedAndTakesTheMouseAsThePenAndTheKeyboardAsText)
{
    Watchdog watchdog;
    if (!qm::testing::installed("Xvfb") || !qm::testing::installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs both); the window is not tested";
    qm::testing::XvfbServer x;
    ASSERT_TRUE(x.isRunning()) << "Xvfb did not start on " << x.display();
    qm::testing::ScopedEnvironment environment;
    environment.set("DISPLAY", x.display());
    environment.set("SDL_VIDEODRIVER", "x11");
    environment.unset("WAYLAND_DISPLAY");

    watchdog.step("opening the window");
    WindowProgram program;
    const std::string error = program.awaitOpen();
    ASSERT_EQ(error, "") << "the window did not open";
    Canvas* canvas = &program.canvas();

    watchdog.step("finding the window");
    const std::optional<unsigned long> window = x.findWindow("Quorvel Money");
    ASSERT_TRUE(window);
    const std::string id = std::to_string(*window);
    EXPECT_NE(x.xdotool("getwindowgeometry " + id).value_or("").find("Geometry: 480x640"), std::string::npos);
    EXPECT_EQ(x.awaitPixel(*window, 0, 0, rgb(before)), rgb(before));
    for (Point p : {Point{20, 20}, Point{21, 20}, Point{20, 21}, Point{21, 21}})
        EXPECT_EQ(x.pixel(*window, p.x, p.y), 0u) << "the black pixel covers 2 x 2 " << p.x << "," << p.y;
    for (Point p : {Point{19, 20}, Point{22, 20}, Point{20, 19}, Point{20, 22}, Point{479, 639}})
        EXPECT_EQ(x.pixel(*window, p.x, p.y), rgb(before)) << "whole pixels, no smoothing " << p.x << "," << p.y;

    watchdog.step("clicking");
    ASSERT_TRUE(x.xdotool("mousemove --window " + id + " 101 151 click 1"));
    EXPECT_EQ(x.awaitPixel(*window, 300, 300, rgb(tapped)), rgb(tapped));
    {
        const std::lock_guard lock(canvas->mutex);
        EXPECT_EQ(canvas->taps, std::vector<Point>{Point(50, 75)}) << "the click at (101, 151) is the device's (50, 75)";
    }

    watchdog.step("typing");
    ASSERT_TRUE(x.xdotool("type --delay 20 Pay"));
    EXPECT_EQ(x.awaitPixel(*window, 300, 300, rgb(typed)), rgb(typed));
    for (int attempt = 0; attempt < 100; ++attempt) {
        {
            const std::lock_guard lock(canvas->mutex);
            if (canvas->text.size() >= 3)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    {
        const std::lock_guard lock(canvas->mutex);
        EXPECT_EQ(canvas->text, u"Pay");
    }
    watchdog.step("closing the window");
}

} // namespace
