#pragma once
// Writes bitmaps as PNG files (screenshots of the device screen), through libpng.

#include "platform/gfx/Bitmap.h"

#include <filesystem>

namespace qm::gfx {

// Writes the bitmap as an 8-bit RGB PNG, replacing any file at `path`. False when the bitmap is
// empty or the file cannot be written.
bool writePng(const Bitmap& bitmap, const std::filesystem::path& path);

} // namespace qm::gfx
