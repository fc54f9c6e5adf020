#pragma once
// The in-memory table of all categories. Their tree is not stored: every load derives each
// category's name, parent, indentation and place in the list from the full names.
//
// Rules for the references it hands out:
//   R1. A pointer from the Find operations, At or KindAt stays valid until the next Clear or
//       Append of this table.
// Invariants:
//   C1. positionById_, positionByKey_ and positionByFullName_ map every entry's id, key and full
//       name (without regard to case) to its first position.
//   C2. After BuildView, view_ holds every position once, income categories first
//       (the first incomeCount_ positions).

#include "store/Records.h"
#include "store/TextHash.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class CategoryTable {
public:
    void Clear();
    // Window totals, share and hasShare of every entry to 0.
    void ClearTotals();
    // Derives name and parentId (the parent is looked up among the entries already present) and
    // copies the record to the end.
    void Append(const Category& record);
    // Copies the record over the entry with that id, without deriving anything again.
    void Replace(RecordId id, const Category& record);
    // The sorted view in tree order, each entry's indent and the income count.
    void BuildView();

    Category* FindById(RecordId id);
    const Category* FindById(RecordId id) const;
    // Key 0 names no category.
    Category* FindByKey(RecordKey key);
    RecordId IdOfKey(RecordKey key) const;
    // The first entry in storage order whose full name equals the text without regard to case.
    Category* FindByFullName(std::u16string_view fullName);
    // True unless the entry right after it in storage order is its child.
    bool IsLeaf(RecordId id) const;

    // The i-th entry of the view among kind "A" (all), "I" (income) or "E" (expense), and their
    // number; other kinds give nullptr and 0.
    Category* KindAt(std::size_t i, char16_t kind);
    std::size_t KindCount(char16_t kind) const;
    std::size_t incomeCount() const { return incomeCount_; }

    std::size_t Count() const { return entries_.size(); }
    Category& At(std::size_t i) { return entries_[i]; }
    const std::vector<Category>& entries() const { return entries_; }

    // Checks C1 and C2 (debug builds only).
    void assertValid() const;

private:
    void reindex();

    std::vector<Category> entries_;
    std::vector<std::uint32_t> view_;
    std::size_t incomeCount_ = 0;
    std::unordered_map<RecordId, std::uint32_t> positionById_;
    std::unordered_map<RecordKey, std::uint32_t> positionByKey_;
    PositionByNameNoCase positionByFullName_;
};

} // namespace qm
