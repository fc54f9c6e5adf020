/*
 * Builds the application and, only if its start-up succeeds, runs the loop for its exit code.
 */
#include "app/Program.h"

#include "app/Application.h"
#include "app/ScreenFactory.h"

namespace qm::app {

int runProgram(ui::EventLoop& loop, objectstore::Volume& volume)
{
    Application application(loop, volume);
    if (!application.startUp(makeScreen))
        return 1;
    return loop.run();
}

} // namespace qm::app
