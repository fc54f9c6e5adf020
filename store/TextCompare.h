#pragma once
// Comparing texts without regard to letter case, as category names, account list orders and the
// category tree need. Letters fold to lower case (ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic), so that punctuation between the cases sorts the same way everywhere.

#include <string_view>

namespace qm {

char16_t foldCase(char16_t c);
// Negative, zero or positive as a sorts before, equal to or after b, ignoring case.
int compareNoCase(std::u16string_view a, std::u16string_view b);
bool equalNoCase(std::u16string_view a, std::u16string_view b);

} // namespace qm
