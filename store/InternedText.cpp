// The pool behind InternedText: an unordered set, whose nodes never move, so the addresses of its
// strings can be handed out for good.

#include "store/InternedText.h"

#include <functional>
#include <unordered_set>

namespace qm {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
};

struct TextEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
};

using TextPool = std::unordered_set<std::u16string, TextHash, TextEqual>;

TextPool& pool()
{
    static TextPool texts;
    return texts;
}

const std::u16string* intern(std::u16string_view text)
{
    TextPool& texts = pool();
    auto found = texts.find(text);
    if (found == texts.end())
        found = texts.emplace(text).first;
    return &*found;
}

} // namespace

InternedText::InternedText()
{
    static const std::u16string* const empty = intern({});
    text_ = empty;
}

InternedText::InternedText(std::u16string_view text) : text_(intern(text)) {}

} // namespace qm
