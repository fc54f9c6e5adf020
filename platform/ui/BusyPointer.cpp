#include "platform/ui/BusyPointer.h"

namespace qm::ui {

namespace {

// The BusyPointers alive on the program's thread.
thread_local int busyDepth = 0;

} // namespace

BusyPointer::BusyPointer(EventLoop& loop) : backend_(loop.backend())
{
    if (busyDepth++ == 0)
        backend_.setPointer(Pointer::Wait);
}

BusyPointer::~BusyPointer()
{
    if (--busyDepth == 0)
        backend_.setPointer(Pointer::Normal);
}

} // namespace qm::ui
