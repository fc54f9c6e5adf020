#include "app/Program.h"

#include "app/Application.h"

namespace qm::app {

int runProgram(ui::EventLoop& loop, objectstore::Volume& volume)
{
    Application application(loop, volume);
    // No screen is part of the program yet, so every slot of the screen host stays empty.
    application.startUp({});
    return loop.run();
}

} // namespace qm::app
