#pragma once
// Writes a bitmap (the device screen) as a PNG file, for the Driver's screenshots.

#include "platform/gfx/Bitmap.h"

#include <filesystem>

namespace qm::testing {

// Writes the bitmap as an 8-bit RGB PNG, replacing any file at path. False when the bitmap is
// empty or the file cannot be written.
bool writePng(const gfx::Bitmap& bitmap, const std::filesystem::path& path);

} // namespace qm::testing
