#pragma once
// The program itself, on whichever backend runs it: builds its windows on the device screen, runs
// the event loop until quit, and takes the windows down again.

#include "platform/ui/EventLoop.h"

namespace qm::app {

// Returns the exit code the loop ended with.
int runProgram(ui::EventLoop& loop);

} // namespace qm::app
