#pragma once
// The Driver plays the user in tests and scripts. The program's event loop runs on a thread of its
// own over the headless backend; the Driver and the program take turns, so only one of them runs
// at a time. Each action queues input (or moves the virtual clock), lets the program run until it
// waits for input again (also inside a nested modal loop: a popup, a menu, a message box) and
// returns. Between two calls the program waits, so the test may build, change and inspect windows
// directly; what it invalidates is painted before the Driver next reads pixels.
//
// Nothing a test does can hang it: when the program does not wait for input again within the
// answer limit, the call fails saying so, and since the program's thread can then neither be
// stopped nor trusted, destroying the Driver ends the process with exit code 1.
//
// Items are found by their exact text among what is on screen (DeviceScreen::items), topmost
// first. Every call is made from the test's thread.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/MessageLog.h"
#include "platform/ui/ScreenItem.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qm::testing {

// What a Driver call came to: done, or why not, in a sentence for the test's or script's report.
struct [[nodiscard]] Outcome {
    std::string failure; // empty when the call did what it was asked
    bool ok() const { return failure.empty(); }
};

// A text for a report: at most its first 200 characters, "..." marking a cut, so that a report
// names what it is about without repeating a whole line of a script or of the screen.
std::string reportedText(std::string_view utf8);

class Driver {
public:
    // The program: runs on the program's thread, builds its windows on loop.screen(), runs the
    // loop and returns its exit code.
    using Program = std::function<int(ui::EventLoop& loop)>;
    static int runLoopOnly(ui::EventLoop& loop) { return loop.run(); }

    explicit Driver(Program program = runLoopOnly, std::chrono::milliseconds answerLimit = std::chrono::seconds(10));
    // Quits the program when it still runs and waits for its thread to end.
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    ui::EventLoop& loop() { return *loop_; }
    ui::DeviceScreen& screen() { return loop_->screen(); }
    // The program's exit code once it has ended.
    std::optional<int> exitCode() const { return exitCode_; }

    // ---- the user's actions (device coordinates) -------------------------------------------
    Outcome down(gfx::Point p);
    Outcome move(gfx::Point p);
    Outcome up(gfx::Point p);
    // Pen down, the program runs, pen up, the program runs.
    Outcome tap(gfx::Point p);
    // Two taps at the same moment of the virtual clock.
    Outcome doubleTap(gfx::Point p);
    // Taps the centre of the topmost enabled item showing exactly text.
    Outcome tapText(std::u16string_view text);
    Outcome type(std::u16string_view text);
    Outcome key(ui::Key key);
    // Moves the virtual clock ms milliseconds on; timers fire on the way, each at its due time.
    Outcome wait(std::int64_t ms);

    // ---- the program's own doing -------------------------------------------------------------
    // Runs task on the program's thread, as the program's code would run it, and returns when the
    // program waits for input again: a task that opens a menu or a message box returns with it
    // open, and goes on when the test has answered it.
    Outcome runInProgram(std::function<void()> task);

    // ---- what is on screen -----------------------------------------------------------------
    enum class Which { Any, EnabledOnly };
    std::vector<ui::ScreenItem> items() const;
    // The topmost item showing exactly text.
    std::optional<ui::ScreenItem> findItem(std::u16string_view text, Which which) const;
    // The innermost open modal; kind None when no modal loop runs.
    ui::ModalInfo openModal() const;
    const std::vector<ui::MessageBoxRecord>& messageLog() const { return loop_->messageLog().entries(); }
    // Beeps since the Driver started.
    int beeps() const;
    // Every pointer the program has shown over its window, in order.
    std::vector<ui::Pointer> pointerChanges() const { return backend_->pointerChanges(); }
    gfx::Color pixel(gfx::Point p);
    Outcome snapshot(const std::filesystem::path& path);

    // ---- checks, as the script commands of the same names make them --------------------------
    Outcome expectText(std::u16string_view text) const;
    Outcome expectNoText(std::u16string_view text) const;
    Outcome expectEnabled(std::u16string_view text) const;
    Outcome expectDisabled(std::u16string_view text) const;
    Outcome expectModal(ui::ModalKind kind) const;
    Outcome expectMessage(std::u16string_view text) const;
    Outcome expectPixel(gfx::Point p, gfx::Color color);
    Outcome expectBeeps(int count) const;

private:
    Outcome pen(ui::PenAction action, gfx::Point p);
    Outcome send(std::vector<ui::InputEvent> input);
    Outcome answered(backend::HeadlessBackend::Answer answer);
    // Lets the program paint what the test invalidated.
    void paintPending();
    std::string onScreenSummary() const;

    std::chrono::milliseconds answerLimit_;
    std::unique_ptr<backend::HeadlessBackend> backend_;
    std::unique_ptr<ui::EventLoop> loop_;
    std::thread programThread_;
    std::optional<int> exitCode_;
    bool stuck_ = false;
    int beepsAtStart_ = 0;
};

} // namespace qm::testing
