// The pool behind InternedText: an unordered set, whose nodes never move, so the addresses of its
// entries stay valid for as long as the entries are pooled. The empty text is an entry of its own
// outside the pool: default values are made all the time and it is never released.

#include "store/InternedText.h"

#include <functional>
#include <unordered_set>

namespace qm {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    std::size_t operator()(const InternedText::Entry& entry) const { return (*this)(entry.text); }
};

struct TextEqual {
    using is_transparent = void;
    static std::u16string_view textOf(std::u16string_view text) { return text; }
    static std::u16string_view textOf(const InternedText::Entry& entry) { return entry.text; }
    bool operator()(const auto& a, const auto& b) const { return textOf(a) == textOf(b); }
};

using TextPool = std::unordered_set<InternedText::Entry, TextHash, TextEqual>;

// Never destroyed, so that a value that outlives the end of main still finds its entry.
TextPool& pool()
{
    static TextPool* const texts = new TextPool;
    return *texts;
}

const InternedText::Entry* emptyEntry()
{
    static const InternedText::Entry* const empty = new InternedText::Entry;
    return empty;
}

const InternedText::Entry* intern(std::u16string_view text)
{
    if (text.empty())
        return emptyEntry();
    TextPool& texts = pool();
    auto found = texts.find(text);
    if (found == texts.end())
        found = texts.insert(InternedText::Entry{std::u16string(text)}).first;
    return &*found;
}

} // namespace

InternedText::InternedText() : entry_(emptyEntry())
{
    ++entry_->uses;
}

InternedText::InternedText(std::u16string_view text) : entry_(intern(text))
{
    ++entry_->uses;
}

void InternedText::releaseUnused()
{
    std::erase_if(pool(), [](const Entry& entry) { return entry.uses == 0; });
}

std::size_t InternedText::pooledCount()
{
    return pool().size();
}

} // namespace qm
