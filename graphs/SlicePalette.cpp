/*
 * Counts a slice's round through the three channels as a number in base 256 / step, whose digits
 * darken the leading channel and then raise the other two.
 */
#include "graphs/SlicePalette.h"

namespace qm::graphs {

std::uint32_t slicePalette(int i, int step)
{
    // The step must lie in 1 .. 256, as 0, or a c of 0, would be divided by.
    const int c = 256 / step; // shades a channel
    const int j = i - i % 3;  // the slice's round, counted in slices
    // With step 64, slice 16 has c = 4 and j = 15: shade 5 % 4 * 64 = 64, second 1 * 64 and third
    // 0, which gives RGB(64, 191, 0).
    const int shade = (j / 3) % c * step;
    const int second = (j / (3 * c)) % c * step;
    const int third = (j / (3 * c * c)) % c * step;
    int red = 0;
    int green = 0;
    int blue = 0;
    switch (i % 3) {
    case 0:
        red = 255 - shade, green = second, blue = third;
        break;
    case 1:
        red = second, green = 255 - shade, blue = third;
        break;
    default:
        red = second, green = third, blue = 255 - shade;
        break;
    }
    return std::uint32_t(red % 256) << 16 | std::uint32_t(green % 256) << 8 | std::uint32_t(blue % 256);
}

} // namespace qm::graphs
