#pragma once
// The program's screens by screen host slot: what the main frame builds the host's 21 slots
// with.

#include "shell/Screen.h"

#include <memory>

namespace qm::app {

// The screen of slot index; null for a slot without one.
std::unique_ptr<shell::Screen> makeScreen(int index);

} // namespace qm::app
