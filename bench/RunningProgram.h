#pragma once
// The program started headless on a data folder, as far as its first painted frame, for the
// benchmarks that time what its screens do: the store opened, the application with its UI
// context and every table loaded. Opening a screen and painting it is one call, so that a
// benchmark times exactly the step it names.

#include "app/Application.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/ui/EventLoop.h"
#include "shell/ScreenHost.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qm::bench {

class RunningProgram {
public:
    explicit RunningProgram(const std::filesystem::path& dataFolder);

    // Empty when the program runs; otherwise why its store could not be opened.
    const std::string& error() const { return error_; }
    shell::ScreenHost& host();
    RecordStore& store();
    // Makes screen `target` current (Plain, as the home screen does) and paints the device screen.
    void show(int target);
    // Enters the current screen again, as a menu choice does, and paints it.
    void redraw();
    // A pixel of the painted screen, for the benchmarks to keep the painting from being optimised away.
    gfx::Color samplePixel() const;

private:
    std::unique_ptr<objectstore::Volume> volume_;
    backend::HeadlessBackend backend_;
    std::unique_ptr<ui::EventLoop> loop_;
    std::unique_ptr<app::Application> application_;
    std::string error_;
};

} // namespace qm::bench
