#pragma once
// The application object: it holds the program-wide objects that live before and after the main
// frame (the UI context, which owns the session and the record store), starts the program up by
// creating the frame and showing it, and hands the frame the commands the shell cannot answer
// alone: the About box, and the database commands Backup, Restore and Reset Database.

#include "platform/objectstore/ObjectStore.h"
#include "platform/ui/EventLoop.h"
#include "shell/CMainFrame.h"
#include "shell/UiContext.h"

#include <memory>
#include <vector>

namespace qm::app {

class Application {
public:
    // volume: the store file of the data folder, open; it outlives the application.
    Application(ui::EventLoop& loop, objectstore::Volume& volume);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the main frame, which builds the user interface, opens the store and shows the home
    // screen, then shows the frame painted at once. False, after saying why on standard error,
    // when the store could not be read whole: the program must end there.
    bool startUp(const shell::ScreenHost::ScreenFactory& makeScreen);

    shell::CMainFrame& frame() { return *frame_; }

private:
    // The commands the frame leaves to the application.
    std::vector<shell::ApplicationCommand> commands();

    ui::EventLoop& loop_;
    objectstore::Volume& volume_;
    shell::UiContext context_;
    std::unique_ptr<shell::CMainFrame> frame_;
};

} // namespace qm::app
