/*
 * Keeps the application on the stack, so its frame is destroyed once the loop has returned.
 */
#include "app/Program.h"

#include "app/Application.h"
#include "app/ScreenFactory.h"

namespace qm::app {

int runProgram(ui::EventLoop& loop, objectstore::Volume& volume)
{
    Application application(loop, volume);
    application.startUp(makeScreen);
    return loop.run();
}

} // namespace qm::app
