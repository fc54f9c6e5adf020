#pragma once
// One picture showing the whole set: every picture file at its natural size and doubled (as the
// program's window shows it), each under its file name, so the set can be judged side by side.

#include "art/tool/Diagnostics.h"
#include "art/tool/Pictures.h"
#include "platform/gfx/Bitmap.h"

#include <vector>

namespace qm::art {

// The labels are set in the program's own face; a machine without any usable font is reported.
gfx::Bitmap contactSheet(const std::vector<PictureFile>& pictures, gfx::Color ground, gfx::Color label,
    Diagnostics& diagnostics);

} // namespace qm::art
