#pragma once
// While long work runs on the program's one thread (a QIF read, a restore, an import's acceptance,
// an export, a backup) the window cannot answer; for that time the pointer is the desktop's wait
// cursor, so that the window looks busy rather than hung. The work is put inside a BusyPointer's
// lifetime, without the questions and messages around it, which wait for the user. Nested ones
// keep the wait cursor until the outermost ends.

#include "platform/ui/EventLoop.h"

namespace qm::ui {

class BusyPointer {
public:
    explicit BusyPointer(EventLoop& loop);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Backend& backend_;
};

} // namespace qm::ui
