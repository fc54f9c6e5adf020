/*
 * Wraps one dlopen handle owned by a single object: a move hands it over and leaves null behind, a
 * null handle makes lookup and closing do nothing, and failures are kept as text.
 */
#include "platform/sys/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace qm::sys {

SharedLibrary::SharedLibrary(const std::filesystem::path& file, Unloading unloading)
    : handle_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | (unloading == Unloading::Never ? RTLD_NODELETE : 0)))
{
    // The loader may overwrite its text at the next dl call, so it is copied at once.
    if (handle_ == nullptr) {
        if (const char* text = dlerror())
            error_ = text;
    }
}

SharedLibrary::~SharedLibrary() { close(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_))
{
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    if (this != &other) {
        // Without the self-check, a self-move would close the very handle it then keeps.
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

void* SharedLibrary::symbol(const char* name)
{
    if (handle_ == nullptr)
        return nullptr;
    dlerror(); // a symbol may legitimately be null; only dlerror tells a failure apart
    void* address = dlsym(handle_, name);
    if (const char* text = dlerror())
        error_ = text;
    return address;
}

void SharedLibrary::close()
{
    if (handle_ != nullptr)
        dlclose(handle_);
    handle_ = nullptr;
}

} // namespace qm::sys
