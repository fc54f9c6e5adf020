#pragma once
// Writes a Bitmap to a GIF file: one image, no transparency, no animation. The colour table holds
// exactly the bitmap's colours (in the order they first appear, scanning rows top to bottom), so a
// picture of at most 256 colours comes back pixel for pixel when decoded. A bitmap with more
// colours is refused rather than quantised: the program's pictures are drawn to a palette.

#include "platform/gfx/Bitmap.h"

#include <filesystem>
#include <string>

namespace qm::gfx {

struct GifWriteResult {
    bool ok = false;
    std::string error; // what went wrong, naming the file, when !ok

    explicit operator bool() const { return ok; }
};

// Writes bitmap to path, replacing any file there. The file appears whole or not at all: on
// failure nothing new is left behind and a file already there stays as it was.
GifWriteResult writeGif(const Bitmap& bitmap, const std::filesystem::path& path);

} // namespace qm::gfx
