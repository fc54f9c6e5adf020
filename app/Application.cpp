#include "app/Application.h"

#include "app/Resources.h"
#include "app/StoreOpening.h"
#include "interchange/screens/DatabaseCommands.h"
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

bool Application::startUp(const shell::ScreenHost::ScreenFactory& makeScreen)
{
    frame_ = std::make_unique<shell::CMainFrame>(loop_.screen());
    frame_->setApplicationCommands(commands());
    frame_->create(makeScreen, resources::menuBar(), volume_);
    // A table read in part would show wrong balances and let later saves build on them.
    if (!storeReadWhole(volume_))
        return false;
    frame_->show();
    frame_->update();
    return true;
}

std::vector<shell::ApplicationCommand> Application::commands()
{
    namespace c = shell::commands;
    return {
        {c::about,
         [this] {
             ui::Dialog about(loop_, resources::aboutDialog());
             about.run();
         }},
        {c::backup, [this] { interchange::backupDatabase(loop_, *frame_, context_.store()); }},
        {c::restore,
         [this] {
             if (interchange::restoreDatabase(loop_, *frame_, context_.store()) == interchange::AfterRestore::ShowHome)
                 context_.hostOf().navigate(shell::screens::accountSummary, shell::NavigationMode::Plain, 0);
         }},
        {c::resetDatabase,
         [this] {
             if (interchange::resetDatabase(loop_, *frame_, context_.store()) == interchange::AfterReset::Quit)
                 loop_.quit(0);
         }},
    };
}

} // namespace qm::app
