#pragma once
// A text held once for the whole program and shared by every value that carries it.
//
// The register can hold a hundred thousand transactions that between them name only a few
// thousand payees and references; keeping each text once makes a transaction entry small. An
// InternedText points into a program-wide pool, and each text of the pool counts the values that
// point to it, so a copy costs a pointer and an increment, a move nothing more than a swap, and no
// value ever dangles.
//
// A text whose count has fallen to zero stays pooled until releaseUnused sweeps it out. The store
// sweeps after it loads its tables again (a reload, a restore): clearing the tables drops the
// counts to zero and loading them raises them again, so texts that are still in use are found
// where they were instead of being freed and made anew, and the texts of data that is gone are
// freed in one pass. The pool is used from the user-interface thread only, like the rest of the
// store.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

class InternedText {
public:
    // One pooled text and the number of values that point to it.
    struct Entry {
        std::u16string text;
        mutable std::uint32_t uses = 0;
    };

    InternedText();
    // Implicit, so that records are filled from any text as from a string.
    InternedText(std::u16string_view text);
    InternedText(const std::u16string& text) : InternedText(std::u16string_view(text)) {}
    InternedText(const char16_t* text) : InternedText(std::u16string_view(text)) {}

    InternedText(const InternedText& other) noexcept : entry_(other.entry_) { ++entry_->uses; }
    InternedText& operator=(const InternedText& other) noexcept
    {
        ++other.entry_->uses; // first, so that assigning a text to itself keeps it counted
        --entry_->uses;
        entry_ = other.entry_;
        return *this;
    }
    // A swap: moving the register's entries around (Compact) changes no count.
    InternedText& operator=(InternedText&& other) noexcept
    {
        std::swap(entry_, other.entry_);
        return *this;
    }
    ~InternedText() { --entry_->uses; }

    const std::u16string& str() const { return entry_->text; }
    operator const std::u16string&() const { return entry_->text; }
    operator std::u16string_view() const { return entry_->text; }
    bool empty() const { return entry_->text.empty(); }
    std::size_t size() const { return entry_->text.size(); }

    // One comparison with any text, interned or not (two overloads would make literals ambiguous).
    friend bool operator==(const InternedText& a, std::u16string_view b) { return a.entry_->text == b; }

    // Frees every pooled text that no value points to any more.
    static void releaseUnused();
    // How many texts the pool holds, the unused ones not yet released included.
    static std::size_t pooledCount();

private:
    const Entry* entry_;
};

} // namespace qm
