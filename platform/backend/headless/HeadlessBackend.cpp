/*
 * Runs the program in lockstep with a test thread on a virtual clock. One mutex guards the shared
 * state, and programsTurn_ says who may run: waitEvent and programEnded clear it, runProgram sets
 * it, and both sides sleep on one condition variable until it flips. advanceClock alone moves the
 * clock, using the deadline that waitEvent leaves behind.
 */
#include "platform/backend/headless/HeadlessBackend.h"

namespace qm::backend {

std::optional<ui::InputEvent> HeadlessBackend::waitEvent(std::optional<std::int64_t> timeoutMs)
{
    std::unique_lock lock(mutex_);
    auto takeInput = [&]() -> std::optional<ui::InputEvent> {
        if (input_.empty())
            return std::nullopt;
        ui::InputEvent event = std::move(input_.front());
        input_.pop_front();
        return event;
    };
    if (std::optional<ui::InputEvent> event = takeInput())
        return event;
    // Neither case gives up the turn. Input is looked at first, so a call that returned an event
    // above leaves a pending wake for a later one.
    if (woken_ || (timeoutMs && *timeoutMs <= 0)) {
        woken_ = false;
        return std::nullopt;
    }
    deadline_ = timeoutMs ? std::optional(now_ + *timeoutMs) : std::nullopt;
    programsTurn_ = false;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [&] { return programsTurn_; });
    woken_ = false;
    return takeInput();
}

void HeadlessBackend::wake()
{
    const std::lock_guard lock(mutex_);
    woken_ = true;
}

void HeadlessBackend::present(const gfx::Bitmap&, const gfx::Rect&) {}

std::int64_t HeadlessBackend::nowMs() const
{
    const std::lock_guard lock(mutex_);
    return now_;
}

void HeadlessBackend::beep() {}

void HeadlessBackend::setPointer(ui::Pointer pointer)
{
    const std::lock_guard lock(mutex_);
    pointerChanges_.push_back(pointer);
}

std::vector<ui::Pointer> HeadlessBackend::pointerChanges() const
{
    const std::lock_guard lock(mutex_);
    return pointerChanges_;
}

void HeadlessBackend::programEnded()
{
    const std::lock_guard lock(mutex_);
    ended_ = true;
    programsTurn_ = false;
    turnChanged_.notify_all();
}

HeadlessBackend::Answer HeadlessBackend::awaitProgram(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return awaitTurn(lock, limit);
}

HeadlessBackend::Answer HeadlessBackend::resume(std::vector<ui::InputEvent> input, std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    // A finished program cannot hand the turn back, so waiting for it would only use up the limit.
    if (ended_)
        return Answer::Ended;
    for (ui::InputEvent& event : input)
        input_.push_back(std::move(event));
    return runProgram(lock, limit);
}

HeadlessBackend::Answer HeadlessBackend::advanceClock(std::int64_t ms, std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    if (ended_)
        return Answer::Ended;
    const std::int64_t target = now_ + ms;
    // One turn first: timers the test side started while the program waited count from now on.
    Answer answer = runProgram(lock, limit);
    // With the clock at 100 and a timer every 30, moving by 70 stops at 130 and 160; the next
    // deadline, 190, is past the target, so the clock ends at 170.
    while (answer == Answer::Waiting && deadline_ && *deadline_ <= target) {
        now_ = *deadline_;
        answer = runProgram(lock, limit);
    }
    // After NoAnswer the program still holds the turn, so the clock stays where that turn began.
    if (answer != Answer::NoAnswer)
        now_ = target;
    return answer;
}

HeadlessBackend::Answer HeadlessBackend::runProgram(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit)
{
    programsTurn_ = true;
    turnChanged_.notify_all();
    return awaitTurn(lock, limit);
}

HeadlessBackend::Answer HeadlessBackend::awaitTurn(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit)
{
    // The limit is real time, not the virtual clock, and the mutex is released during the wait so
    // that the program's thread can take it.
    if (!turnChanged_.wait_for(lock, limit, [&] { return !programsTurn_; }))
        return Answer::NoAnswer;
    return ended_ ? Answer::Ended : Answer::Waiting;
}

} // namespace qm::backend
