#pragma once
// Reads GIF picture files (the program's artwork) into bitmaps of their natural size, through giflib.

#include "platform/gfx/Bitmap.h"

#include <filesystem>
#include <optional>

namespace qm::gfx {

// The largest width and height a picture may have.
inline constexpr int maxGifSide = 1024;

// The first image of the file on its logical screen. Where the image leaves the screen uncovered or
// is transparent, the screen's background colour shows (black without a global colour table).
// Nothing when the file cannot be read, is not a well-formed GIF, holds no image, or is larger than
// maxGifSide in either direction.
std::optional<Bitmap> decodeGif(const std::filesystem::path& path);

// The same for one of the program's own picture files: when it cannot be read, also says on
// standard error which file and why (once for each file), for whoever finds the program drawn
// without its pictures or stopped by a message box about them.
std::optional<Bitmap> decodeProgramPicture(const std::filesystem::path& path);

} // namespace qm::gfx
