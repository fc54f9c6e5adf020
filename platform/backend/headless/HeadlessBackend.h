#pragma once
// A machine without a display, for tests and scripts. Its input is what the test side queues, its
// clock is virtual and moves only when the test side moves it, and the program runs only while
// the test side gives it the turn: the program's thread and the test's thread take turns, so
// only one of them runs at a time and everything is deterministic.
//
// The program's thread calls the Backend functions. When its loop has nothing left to do it waits
// for input, and that hands the turn to the test's thread. The test side (the Driver) queues input
// or moves the clock, gives the turn back, and gets it again when the program waits once more or
// has ended. A program that does not wait again within the given limit is reported as NoAnswer.
//
// Moving the clock wakes the program at each moment a timer of it is due, in order, so each timer
// fires at its due time, and the program's handling of one timer can start or stop others.

#include "platform/ui/Backend.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace qm::backend {

class HeadlessBackend final : public ui::Backend {
public:
    HeadlessBackend() = default;

    // ---- the program's side (ui::Backend) ---------------------------------------------------
    std::optional<ui::InputEvent> waitEvent(std::optional<std::int64_t> timeoutMs) override;
    // A wake while the program waits is taken when the test side next gives it the turn.
    void wake() override;
    // There is no display: the Driver reads the device screen's bitmap itself.
    void present(const gfx::Bitmap& screen, const gfx::Rect& area) override;
    std::int64_t nowMs() const override;
    // Silent: there is nothing to sound on; tests count beeps instead.
    void beep() override;
    // There is no pointer: the changes are kept for the Driver to read.
    void setPointer(ui::Pointer pointer) override;
    // The program's thread is done: it will not wait again.
    void programEnded();

    // ---- the test's side --------------------------------------------------------------------
    enum class Answer { Waiting, Ended, NoAnswer };
    // Returns when the program (just started) waits for input for the first time.
    Answer awaitProgram(std::chrono::milliseconds limit);
    // Queues input, gives the program the turn, and returns when it waits again.
    Answer resume(std::vector<ui::InputEvent> input, std::chrono::milliseconds limit);
    // Moves the clock ms forward, letting the program run at each timer's due time on the way;
    // limit applies to each of those turns.
    Answer advanceClock(std::int64_t ms, std::chrono::milliseconds limit);
    // Every pointer the program has shown, in order.
    std::vector<ui::Pointer> pointerChanges() const;

private:
    Answer runProgram(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit);
    Answer awaitTurn(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit);

    mutable std::mutex mutex_;
    std::condition_variable turnChanged_;
    bool programsTurn_ = true; // the program starts running
    bool ended_ = false;
    bool woken_ = false;
    std::int64_t now_ = 0;
    std::optional<std::int64_t> deadline_; // when the waiting program's wait times out
    std::deque<ui::InputEvent> input_;
    std::vector<ui::Pointer> pointerChanges_;
};

} // namespace qm::backend
