// The window module's one export (see WindowModule.h): the SDL backend, handed over as the window
// system's Backend once its window is open.

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/WindowModule.h"

#include <memory>
#include <type_traits>

extern "C" qm::ui::Backend* quorvelMoneyOpenWindow(int scale, qm::backend::Sound sound, std::string& error)
{
    auto backend = std::make_unique<qm::backend::SdlBackend>(scale, sound);
    if (!backend->isOpen()) {
        error = backend->error();
        return nullptr;
    }
    return backend.release();
}

static_assert(std::is_same_v<decltype(quorvelMoneyOpenWindow), qm::backend::OpenWindowFunction>);
