#include "app/Application.h"

#include "app/Resources.h"
#include "platform/ui/Dialog.h"
#include "shell/Commands.h"

namespace qm::app {

Application::Application(ui::EventLoop& loop, objectstore::Volume& volume)
    : loop_(loop)
    , volume_(volume)
{
}

// The frame goes first: its windows are the screen host's parents, and the context's store and
// session outlive every screen.
Application::~Application() { frame_.reset(); }

void Application::startUp(const shell::ScreenHost::ScreenFactory& makeScreen)
{
    frame_ = std::make_unique<shell::CMainFrame>(loop_.screen());
    frame_->setApplicationCommands([this](int command) { return onCommand(command); });
    frame_->create(makeScreen, resources::menuBar(), volume_);
    frame_->show();
    frame_->update();
}

bool Application::onCommand(int command)
{
    if (command != shell::commands::about)
        return false;
    ui::Dialog about(loop_, resources::aboutDialog());
    about.run();
    return true;
}

} // namespace qm::app
