/*
 * Starts the application headless and drives its screens: the constructor builds volume, loop and
 * application in that order, and later calls navigate through the current UiContext, then repaint
 * through the loop.
 */
#include "bench/RunningProgram.h"

#include "app/ScreenFactory.h"
#include "shell/UiContext.h"

#include <cstdlib>

namespace qm::bench {

RunningProgram::RunningProgram(const std::filesystem::path& dataFolder)
{
    // The pictures lie in the build's program folder, not beside the benchmark.
    setenv("QUORVEL_MONEY_PROGRAM_DIR", QUORVEL_BENCH_PROGRAM_DIR, 1);
    auto opened = objectstore::Volume::open(dataFolder);
    if (!opened.volume) {
        // loop_ stays null after this return, so callers check error() before show, redraw or
        // samplePixel.
        error_ = opened.message;
        return;
    }
    // Held as a member declared before loop_ and application_, the volume is destroyed after both.
    volume_ = std::move(opened.volume);
    loop_ = std::make_unique<ui::EventLoop>(backend_);
    application_ = std::make_unique<app::Application>(*loop_, *volume_);
    application_->startUp(app::makeScreen);
}

shell::ScreenHost& RunningProgram::host() { return shell::UiContext::current().hostOf(); }

RecordStore& RunningProgram::store() { return shell::UiContext::current().store(); }

void RunningProgram::show(int target)
{
    host().navigate(target, shell::NavigationMode::Plain, 0);
    loop_->screen().repaint();
}

void RunningProgram::redraw()
{
    host().refreshCurrent(0);
    loop_->screen().repaint();
}

gfx::Color RunningProgram::samplePixel() const { return loop_->screen().bitmap().pixel(120, 150); }

} // namespace qm::bench
