#pragma once
// The running timers of all windows, by window and id. A timer is due every period after it was
// started; timers due at the same moment fire in the order they were started. A timer that could
// not fire in time (a long handler on a real clock) fires once, late, and keeps its rhythm from
// then on rather than firing again for every period it missed.

#include <cstdint>
#include <optional>
#include <vector>

namespace qm::ui {

class Window;

class TimerQueue {
public:
    struct Due {
        Window* window;
        int id;
    };

    void start(Window& window, int id, int periodMs, std::int64_t now);
    void stop(const Window& window, int id);
    void removeAll(const Window& window);

    // When the earliest timer is due; none when no timer runs.
    std::optional<std::int64_t> nextDue() const;
    // The earliest timer due at now, already scheduled for its next period; none when none is due.
    std::optional<Due> takeDue(std::int64_t now);

private:
    struct Timer {
        Window* window;
        int id;
        std::int64_t period;
        std::int64_t due;
        std::uint64_t order; // when it was started, to break ties
    };
    std::vector<Timer> timers_;
    std::uint64_t started_ = 0;
};

} // namespace qm::ui
