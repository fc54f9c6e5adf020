#pragma once
// A shared library loaded at run time (dlopen), closed again when the object goes. The installer
// host loads the installer extension through it and looks up its entry points; the programs load
// their window module through it.

#include <filesystem>
#include <string>

namespace qm::sys {

class SharedLibrary {
public:
    // Whether the library leaves the process when the object goes. One that starts threads or
    // registers exit handlers of its own (a window system's) has to stay until the process ends.
    enum class Unloading { OnClose, Never };

    // Loads the library with all its symbols bound at once; see isLoaded() and error().
    explicit SharedLibrary(const std::filesystem::path& file, Unloading unloading = Unloading::OnClose);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isLoaded() const { return handle_ != nullptr; }
    // What the dynamic loader said about the last failure to load or to find a symbol.
    const std::string& error() const { return error_; }

    // The address of an exported symbol; nullptr when the library lacks it (error() says why).
    void* symbol(const char* name);

    // An exported function by name, as a pointer of the type the caller expects it to have.
    template <typename Function>
    Function* function(const char* name)
    {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    void close();

    void* handle_ = nullptr;
    std::string error_;
};

} // namespace qm::sys
