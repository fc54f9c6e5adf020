#pragma once
// The colours of the pie's slices: red, green and blue in turn, each round a shade darker, with
// the other two channels rising slowly once the shades run out, so that neighbouring slices never
// share a colour.

#include <cstdint>

namespace qm::graphs {

// The colour of slice i as 0x00RRGGBB, in shades step apart (the pie uses 64: four shades a
// channel). Slice 0 is pure red, 1 green, 2 blue, 3 a darker red, ...; slice 12 is RGB(255, 64, 0).
std::uint32_t slicePalette(int i, int step);

} // namespace qm::graphs
