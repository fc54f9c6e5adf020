// The split-line list operations. The list of all lines can hold tens of thousands of lines, so
// finding one transaction's lines is a binary search while the list is sorted (invariant S1).

#include "store/SplitList.h"

#include <algorithm>

namespace qm {

namespace {

bool lineBefore(const Split& a, const Split& b)
{
    if (a.transactionKey != b.transactionKey) {
        // Deleted lines (key 0) go last.
        if (a.transactionKey == 0 || b.transactionKey == 0)
            return b.transactionKey == 0;
        return a.transactionKey < b.transactionKey;
    }
    return a.line < b.line;
}

} // namespace

void SplitList::Clear()
{
    lines_.clear();
    transactionKey_ = 0;
    sorted_ = true;
}

void SplitList::Assign(const SplitList& other)
{
    lines_ = other.lines_;
    sorted_ = other.sorted_;
}

void SplitList::Append(const Split& line)
{
    if (sorted_ && (line.transactionKey == 0 || (!lines_.empty() && lineBefore(line, lines_.back()))))
        sorted_ = false;
    lines_.push_back(line);
}

void SplitList::AppendAll(const SplitList& other)
{
    // No reserve of the exact size: the list of all lines takes one transaction's lines after the
    // other, and growing by exactly those each time would copy the whole list every time.
    for (const Split& line : other.lines_)
        Append(line);
}

void SplitList::RemoveAt(std::size_t i)
{
    if (i < lines_.size())
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
}

Amount SplitList::Sum() const
{
    Amount sum = 0;
    for (const Split& line : lines_)
        sum += line.amount;
    return sum;
}

void SplitList::SetTransactionKey(RecordKey key)
{
    transactionKey_ = key;
    for (Split& line : lines_)
        line.transactionKey = key;
    sorted_ = lines_.empty() || (key != 0 && std::is_sorted(lines_.begin(), lines_.end(), lineBefore));
}

void SplitList::NumberLines()
{
    std::uint32_t line = 0;
    for (Split& split : lines_)
        split.line = ++line;
    // The lines of one transaction are now in line order; lines of several keys may not be.
    const bool oneTransaction = std::all_of(lines_.begin(), lines_.end(), [&](const Split& s) {
        return s.transactionKey != 0 && s.transactionKey == transactionKey_;
    });
    sorted_ = lines_.empty() || oneTransaction;
}

std::pair<std::vector<Split>::const_iterator, std::vector<Split>::const_iterator>
SplitList::sortedRange(RecordKey key) const
{
    auto first = std::lower_bound(lines_.begin(), lines_.end(), key,
                                  [](const Split& line, RecordKey k) { return line.transactionKey < k; });
    auto last = std::find_if(first, lines_.end(), [key](const Split& line) { return line.transactionKey != key; });
    return {first, last};
}

void SplitList::CollectFor(RecordKey key, SplitList& out) const
{
    out.Clear();
    out.transactionKey_ = key;
    if (sorted_) {
        auto [first, last] = sortedRange(key);
        out.lines_.assign(first, last);
    } else {
        for (const Split& line : lines_)
            if (line.transactionKey == key)
                out.Append(line);
    }
    out.sorted_ = out.sorted_ && key != 0;
}

void SplitList::MarkDeletedFor(RecordKey key)
{
    if (key == 0)
        return;
    if (sorted_) {
        // The lines of one key lie together in a sorted list: drop them at once, which keeps the
        // list sorted (a deleted line would only be dropped by SortAndCompact anyway).
        auto [first, last] = sortedRange(key);
        lines_.erase(first, last);
        return;
    }
    for (Split& line : lines_)
        if (line.transactionKey == key)
            line.transactionKey = 0;
}

void SplitList::SortAndCompact()
{
    if (!sorted_) {
        std::stable_sort(lines_.begin(), lines_.end(), lineBefore);
        auto firstDeleted = std::find_if(lines_.begin(), lines_.end(),
                                         [](const Split& line) { return line.transactionKey == 0; });
        lines_.erase(firstDeleted, lines_.end());
    }
    sorted_ = true;
}

} // namespace qm
