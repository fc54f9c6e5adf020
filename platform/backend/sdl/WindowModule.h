#pragma once
// The desktop window as a module of its own, quorvel-money-window.so, which a program loads only
// when it shows its window: SDL and the libraries behind it (X11, Wayland, the sound servers and
// their codecs: some forty-five files) are then mapped only by a run that needs them, and a
// headless run or a command of the command line starts without them.
//
// The module lies beside the executable (the build tree, a folder of quorvel-money-install), or,
// after cmake --install, in PREFIX/lib/quorvel-money beside PREFIX/bin. It exports one function,
// which opens the window and hands it over as the window system's Backend. The module stays
// loaded until the process ends: the libraries it brings in keep threads and exit handlers.

#include "platform/ui/Backend.h"

#include <memory>
#include <string>

namespace qm::backend {

enum class Sound { On, Off };

inline constexpr const char* windowModuleFile = "quorvel-money-window.so";

// The module's export: the window at that scale (lowered, saying so, to the largest that fits the
// display), or null with what went wrong in error.
using OpenWindowFunction = ui::Backend*(int scale, Sound sound, std::string& error);
inline constexpr const char* openWindowSymbol = "quorvelMoneyOpenWindow";

// The loaded module, or why it could not be found or loaded.
class WindowModule {
public:
    // Finds the module and loads it; see isLoaded() and error().
    WindowModule();

    bool isLoaded() const { return open_ != nullptr; }
    // One line: "cannot load the window module: ..." (or, from openWindow, "cannot open the window: ...").
    const std::string& error() const { return error_; }

    // The window; null when the module is not loaded or the window cannot be opened (error() says why).
    std::unique_ptr<ui::Backend> openWindow(int scale, Sound sound);

private:
    OpenWindowFunction* open_ = nullptr;
    std::string error_;
};

} // namespace qm::backend
