#pragma once
// Hashing of texts for the tables' name lookups: exactly (account and payee names), and without
// regard to letter case (category full names), both usable with a string_view key so that a
// lookup copies nothing. A read of a file with a hundred thousand accounts or categories looks
// up every name it meets, so these lookups must not scan.

#include "store/TextCompare.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm {

struct ExactTextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
};

// Equal for texts that equalNoCase takes as equal.
struct NoCaseTextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const
    {
        std::size_t hash = 14695981039346656037ull;
        for (char16_t c : text)
            hash = (hash ^ foldCase(c)) * 1099511628211ull;
        return hash;
    }
};

struct NoCaseTextEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return equalNoCase(a, b); }
};

// Positions in a table by exact name, and by name without regard to case.
using PositionByName = std::unordered_map<std::u16string, std::uint32_t, ExactTextHash, std::equal_to<>>;
using PositionByNameNoCase = std::unordered_map<std::u16string, std::uint32_t, NoCaseTextHash, NoCaseTextEqual>;

} // namespace qm
