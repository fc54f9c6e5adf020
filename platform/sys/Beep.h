#pragma once
// The platform's default beep. Every beep is counted (tests read the count); the window backend
// installs a sound that plays it, and without one the beep is silent.

#include <functional>

namespace qm::sys {

void beep();
int beepCount();
// The sound played on each beep; an empty function makes beeps silent (headless, --mute).
void setBeepSound(std::function<void()> sound);

} // namespace qm::sys
