#pragma once
// A text held once for the whole program and shared by every value that carries it.
//
// The register can hold a hundred thousand transactions that between them name only a few
// thousand payees and references; keeping each text once makes a transaction entry small and
// plainly copyable. An InternedText is a pointer into a program-wide pool that only grows (payee
// names are never deleted either; the references typed in a lifetime of use are a small heap),
// so a value stays valid for as long as the program runs and copies cost a pointer. The pool is
// used from the user-interface thread only, like the rest of the store.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

class InternedText {
public:
    InternedText();
    // Implicit, so that records are filled from any text as from a string.
    InternedText(std::u16string_view text);
    InternedText(const std::u16string& text) : InternedText(std::u16string_view(text)) {}
    InternedText(const char16_t* text) : InternedText(std::u16string_view(text)) {}

    const std::u16string& str() const { return *text_; }
    operator const std::u16string&() const { return *text_; }
    operator std::u16string_view() const { return *text_; }
    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }

    // One comparison with any text, interned or not (two overloads would make literals ambiguous).
    friend bool operator==(const InternedText& a, std::u16string_view b) { return *a.text_ == b; }

private:
    const std::u16string* text_;
};

} // namespace qm
