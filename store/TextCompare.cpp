// Case folding by code-point ranges; enough for the names people give accounts and categories.

#include "store/TextCompare.h"

namespace qm {

char16_t foldCase(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    if ((c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) || (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) ||
        (c >= 0x0410 && c <= 0x042F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F)
        return static_cast<char16_t>(c + 0x50);
    // Latin Extended-A pairs upper and lower case as even and odd code points, except around the
    // dotless i and from U+0139 to U+0148, where the upper case sits on the odd code point.
    if ((c >= 0x0100 && c <= 0x0137 && c != 0x0130) || (c >= 0x014A && c <= 0x0177))
        return static_cast<char16_t>(c | 1);
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))
        return (c & 1) ? static_cast<char16_t>(c + 1) : c;
    return c;
}

int compareNoCase(std::u16string_view a, std::u16string_view b)
{
    return compareFolded(a, b, foldCase);
}

bool equalNoCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}

} // namespace qm
