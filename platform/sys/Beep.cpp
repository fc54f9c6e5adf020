/*
 * Adds one to a process-wide counter on each beep, then calls the installed sound if it is not
 * empty.
 */
#include "platform/sys/Beep.h"

#include <atomic>

namespace qm::sys {

namespace {
std::atomic<int> beeps{0};
std::function<void()>& sound()
{
    static std::function<void()> s;
    return s;
}
} // namespace

void beep()
{
    ++beeps;
    if (sound())
        sound()();
}

int beepCount() { return beeps; }

void setBeepSound(std::function<void()> s) { sound() = std::move(s); }

} // namespace qm::sys
