#pragma once
// The program itself, on whichever backend runs it: builds its windows on the device screen over
// the store that main() opened, runs the event loop until quit, and takes the windows down again.

#include "platform/objectstore/ObjectStore.h"
#include "platform/ui/EventLoop.h"

namespace qm::app {

// Returns the exit code the loop ended with.
int runProgram(ui::EventLoop& loop, objectstore::Volume& volume);

} // namespace qm::app
