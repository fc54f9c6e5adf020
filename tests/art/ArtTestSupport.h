#pragma once
// What the picture tests share: decoding a GIF file (through giflib's DGif functions, the first
// image, whole) and a scratch folder that is removed afterwards.

#include "platform/gfx/Bitmap.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qm::testing {

std::optional<gfx::Bitmap> decodeGif(const std::filesystem::path& path);

// A new empty folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The environment variable's value; fails the calling test when it is not set.
std::filesystem::path pathFromEnvironment(const char* name);

} // namespace qm::testing
