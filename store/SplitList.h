#pragma once
// A list of split lines: the store's list of every stored line, the pending lines of the
// transaction being edited or imported, and the copies screens work on.
//
// Invariant, kept by the list itself:
//   S1. sorted_ is true only when the lines are in (transactionKey, line) order with no deleted
//       line (transactionKey 0); SortAndCompact establishes it, and any change that may break it
//       clears it.
// CollectFor relies on S1 to find a transaction's lines by binary search in the list of all lines;
// on an unsorted list it collects every matching line in list order instead.

#include "store/Records.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace qm {

class SplitList {
public:
    void Clear();
    // Replaces the lines by a copy of other's lines.
    void Assign(const SplitList& other);
    void Append(const Split& line);
    void AppendAll(const SplitList& other);
    void RemoveAt(std::size_t i);

    const Split& At(std::size_t i) const { return lines_[i]; }
    // A line to change in place; the list no longer counts as sorted.
    Split& At(std::size_t i)
    {
        sorted_ = false;
        return lines_[i];
    }
    std::size_t Count() const { return lines_.size(); }
    Amount Sum() const;

    // The key of the transaction the list belongs to; 0 for the list of all lines.
    RecordKey transactionKey() const { return transactionKey_; }
    // Sets the list's key and that of every line.
    void SetTransactionKey(RecordKey key);
    // Numbers the lines 1, 2, 3, ... in list order.
    void NumberLines();

    // Clears out, gives it key and appends this list's lines of that key, in line order when this
    // list is sorted.
    void CollectFor(RecordKey key, SplitList& out) const;
    // Marks the lines of that key deleted; a sorted list drops them at once.
    void MarkDeletedFor(RecordKey key);
    // Sorts by transactionKey, then line (deleted lines last), and drops the deleted lines.
    void SortAndCompact();

    const std::vector<Split>& lines() const { return lines_; }

private:
    // The lines of one key in a sorted list.
    std::pair<std::vector<Split>::const_iterator, std::vector<Split>::const_iterator> sortedRange(RecordKey key) const;

    std::vector<Split> lines_;
    RecordKey transactionKey_ = 0;
    bool sorted_ = true; // S1
};

} // namespace qm
