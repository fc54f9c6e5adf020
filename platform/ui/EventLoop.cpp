/*
 * Both run() and runModal() are thin loops around turn(), which does a single piece of work and
 * returns, so each loop can check its end condition in between. Input goes from the backend
 * through dispatch() to the router or to quit(). Posted tasks may come from another thread, so
 * their queue has its own mutex and post() wakes the backend.
 */
#include "platform/ui/EventLoop.h"

#include <type_traits>

namespace qm::ui {

EventLoop::EventLoop(Backend& backend)
    : backend_(backend)
    , input_(*this)
    , screen_(std::make_unique<DeviceScreen>(*this))
{
}

EventLoop::~EventLoop() = default;

int EventLoop::run()
{
    while (!quitting_)
        turn();
    return exitCode_;
}

void EventLoop::quit(int exitCode)
{
    if (quitting_)
        return;
    quitting_ = true;
    exitCode_ = exitCode;
}

EventLoop::ModalEnd EventLoop::runModal(Window& modal, const std::function<bool()>& done)
{
    const WindowRef<Window> watch(&modal);
    modals_.push_back(watch);
    ModalEnd end;
    for (;;) {
        if (quitting_) {
            end = ModalEnd::Quit;
            break;
        }
        // The window is checked before the condition because done() may read the modal itself, as
        // the one in showFileDialog does.
        if (!watch) {
            end = ModalEnd::WindowGone;
            break;
        }
        if (done()) {
            end = ModalEnd::Done;
            break;
        }
        turn();
    }
    modals_.pop_back();
    return end;
}

Window* EventLoop::innermostModal() const
{
    // A loop whose window is gone is about to return; the one around it is the open modal.
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (Window* window = it->get())
            return window;
    return nullptr;
}

void EventLoop::post(std::function<void()> task)
{
    {
        const std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(task));
    }
    // The wake brings a loop that is blocked in the wait at the end of turn() back to look at the
    // queue.
    backend_.wake();
}

std::function<void()> EventLoop::takePosted()
{
    const std::lock_guard lock(postedMutex_);
    if (posted_.empty())
        return {};
    // The task is moved out under the lock but run by turn() after it is released, so a task may
    // itself call post() without deadlock.
    std::function<void()> task = std::move(posted_.front());
    posted_.pop_front();
    return task;
}

void EventLoop::windowLeft(Window& window)
{
    input_.forget(window);
    timers_.removeAll(window);
}

void EventLoop::turn()
{
    if (const std::function<void()> task = takePosted()) {
        task();
        return;
    }
    // A timeout of 0 only polls, so pending repaints and timers are not held up by the wait.
    if (const std::optional<InputEvent> event = backend_.waitEvent(0)) {
        dispatch(*event);
        return;
    }
    if (screen_->hasDamage()) {
        screen_->repaint();
        return;
    }
    const std::int64_t now = this->now();
    if (const std::optional<TimerQueue::Due> due = timers_.takeDue(now)) {
        due->window->onTimer(due->id);
        return;
    }
    std::optional<std::int64_t> timeout;
    if (const std::optional<std::int64_t> next = timers_.nextDue())
        timeout = *next - now;
    // With the next timer due at 1500 and now at 1200 this waits at most 300 ms; a wait that ends
    // without an event just ends the turn, and a later one fires the timer.
    if (const std::optional<InputEvent> event = backend_.waitEvent(timeout))
        dispatch(*event);
}

void EventLoop::dispatch(const InputEvent& event)
{
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, PenInput>)
                input_.dispatchPen(e);
            else if constexpr (std::is_same_v<E, KeyInput>)
                input_.dispatchKey(e.key);
            else if constexpr (std::is_same_v<E, TextInput>)
                input_.dispatchText(e.text);
            else
                quit(0);
        },
        event);
}

} // namespace qm::ui
