/*
 * Keeps periodic timers in an unsorted vector and scans it to find the next one. takeDue hands out
 * one timer per call and reschedules it past now, so repeated calls with the same now come to an
 * end.
 */
#include "platform/ui/TimerQueue.h"

#include <algorithm>

namespace qm::ui {

void TimerQueue::start(Window& window, int id, int periodMs, std::int64_t now)
{
    stop(window, id);
    // A period of 0 would leave a timer due at now for ever.
    const std::int64_t period = std::max(periodMs, 1);
    timers_.push_back({&window, id, period, now + period, started_++});
}

void TimerQueue::stop(const Window& window, int id)
{
    std::erase_if(timers_, [&](const Timer& t) { return t.window == &window && t.id == id; });
}

void TimerQueue::removeAll(const Window& window)
{
    std::erase_if(timers_, [&](const Timer& t) { return t.window == &window; });
}

std::optional<std::int64_t> TimerQueue::nextDue() const
{
    if (timers_.empty())
        return std::nullopt;
    return std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; })->due;
}

std::optional<TimerQueue::Due> TimerQueue::takeDue(std::int64_t now)
{
    auto earliest = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->due <= now && (earliest == timers_.end() || it->due < earliest->due
                                  || (it->due == earliest->due && it->order < earliest->order)))
            earliest = it;
    if (earliest == timers_.end())
        return std::nullopt;
    earliest->due += earliest->period;
    // With period 100, due 1000 and now 1350, the step to 1100 is still past, so the next firing
    // is at 1450.
    if (earliest->due <= now)
        earliest->due = now + earliest->period;
    return Due{earliest->window, earliest->id};
}

} // namespace qm::ui
