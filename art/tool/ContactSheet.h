#pragma once
// One picture showing the whole set: every picture file at its natural size and doubled (as the
// program's window shows it), one below the other, so the set can be judged side by side.

#include "art/tool/Pictures.h"
#include "platform/gfx/Bitmap.h"

#include <vector>

namespace qm::art {

gfx::Bitmap contactSheet(const std::vector<PictureFile>& pictures, gfx::Color ground);

} // namespace qm::art
