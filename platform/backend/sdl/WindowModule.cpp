/*
 * Finds the window module's file, loads it and calls its exported function to open the window. The
 * constructor does the finding and loading once; openWindow() then uses the function pointer it
 * left. A step that fails leaves its reason in error_.
 */
#include "platform/backend/sdl/WindowModule.h"

#include "platform/sys/Paths.h"
#include "platform/sys/SharedLibrary.h"

#include <filesystem>
#include <system_error>

namespace qm::backend {

namespace {

namespace fs = std::filesystem;

// The module's file: beside the executable, else where cmake --install puts it; empty when it is
// in neither place (missing says where it was looked for).
fs::path findWindowModule(std::string& missing)
{
    const fs::path folder = sys::executableFolder();
    if (folder.empty()) {
        missing = std::string(windowModuleFile) + " cannot be looked for: the program's own file is not known";
        return {};
    }
    const fs::path beside = folder / windowModuleFile;
    const fs::path installed = (folder / QUORVEL_WINDOW_MODULE_FROM_BIN).lexically_normal() / windowModuleFile;
    std::error_code error;
    // The copy beside the executable wins over the installed one. With the error code, a folder
    // that cannot be examined counts as absent instead of throwing.
    for (const fs::path& candidate : {beside, installed})
        if (fs::exists(candidate, error))
            return candidate;
    missing = std::string(windowModuleFile) + " is neither in " + folder.string() + " nor in "
              + installed.parent_path().string();
    return {};
}

} // namespace

WindowModule::WindowModule()
{
    std::string missing;
    const fs::path file = findWindowModule(missing);
    if (file.empty()) {
        error_ = "cannot load the window module: " + missing;
        return;
    }
    // Unloading must not happen here: this object ends with the constructor, while open_ goes on
    // pointing into the module.
    sys::SharedLibrary module(file, sys::SharedLibrary::Unloading::Never);
    if (module.isLoaded())
        open_ = module.function<OpenWindowFunction>(openWindowSymbol);
    // open_ is also null when the module loaded but lacks the export.
    if (!open_)
        error_ = "cannot load the window module: " + module.error();
}

std::unique_ptr<ui::Backend> WindowModule::openWindow(int scale, Sound sound)
{
    if (!open_)
        return nullptr;
    std::string problem;
    std::unique_ptr<ui::Backend> backend(open_(scale, sound, problem));
    if (!backend)
        error_ = "cannot open the window: " + problem;
    return backend;
}

} // namespace qm::backend
