#pragma once
// Comparing texts without regard to letter case, as category names, account list orders and the
// category tree need. Letters fold to lower case (ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic), so that punctuation between the cases sorts the same way everywhere.

#include <cstddef>
#include <string_view>

namespace qm {

char16_t foldCase(char16_t c);

// Negative, zero or positive as a sorts before, equal to or after b, after every character has
// gone through fold.
template <typename Fold>
int compareFolded(std::u16string_view a, std::u16string_view b, Fold fold)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = fold(a[i]);
        const char16_t y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// compareFolded with foldCase: ignoring letter case.
int compareNoCase(std::u16string_view a, std::u16string_view b);
bool equalNoCase(std::u16string_view a, std::u16string_view b);

} // namespace qm
