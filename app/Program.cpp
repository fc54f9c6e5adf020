#include "app/Program.h"

namespace qm::app {

int runProgram(ui::EventLoop& loop)
{
    // This is where the main frame is made, as a child of loop.screen(), to live until the loop
    // ends; for now the device screen stays empty.
    return loop.run();
}

} // namespace qm::app
