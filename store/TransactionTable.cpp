// The transaction table. The register can hold a hundred thousand entries, so a change of one
// entry must not re-sort everything: Compact looks at each entry once, removes deleted entries
// and merges the few entries appended since the last Compact into their place by date.

#include "store/TransactionTable.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

namespace qm {

namespace {

bool dateBefore(const Transaction& a, const Transaction& b)
{
    return a.date < b.date;
}

// The positions of the entries in date order, those of one date in the order they have: a
// least-significant-digit radix sort of (date, position) pairs by the date's bytes, stable by
// construction. It looks at each pair a few times, where a comparison sort of a register loaded
// out of date order compares each some twenty times.
std::vector<std::uint32_t> dateOrder(std::vector<Transaction>::const_iterator first, std::size_t count)
{
    std::vector<std::uint64_t> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = std::uint64_t(first[i].date) << 32 | i;
    std::vector<std::uint64_t> sorted(count);
    for (int shift = 32; shift < 64; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const std::uint64_t key : keys)
            ++start[(key >> shift & 0xFF) + 1];
        // A byte that all dates share (most of them, for dates a few years apart) orders nothing.
        if (std::find(start.begin(), start.end(), count) != start.end())
            continue;
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (const std::uint64_t key : keys)
            sorted[start[key >> shift & 0xFF]++] = key;
        keys.swap(sorted);
    }
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<std::uint32_t>(keys[i]);
    return order;
}

// A stable sort of the entries by date. The order is worked out on small keys (dateOrder), and
// the entries then move once each along the cycles of that permutation: a merge sort of the
// entries themselves would copy each of them many times and need a buffer of half of them.
void sortByDate(std::vector<Transaction>::iterator first, std::vector<Transaction>::iterator last)
{
    const auto count = static_cast<std::size_t>(last - first);
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        std::stable_sort(first, last, dateBefore);
        return;
    }
    // source[i]: where the entry that belongs at i is now; set to i once it is there.
    std::vector<std::uint32_t> source = dateOrder(first, count);
    for (std::size_t start = 0; start < count; ++start) {
        if (source[start] == start)
            continue;
        Transaction held = std::move(first[start]);
        std::size_t at = start;
        // Each step of a cycle fetches an entry from anywhere in the table, and only the step
        // before says which: a scout that runs along the cycle some steps ahead has the entries
        // fetched before they are moved, which halves the time of a large table's sort.
        std::size_t ahead = start;
        for (int k = 0; k < 16 && source[ahead] != start; ++k) {
            ahead = source[ahead];
            __builtin_prefetch(&first[ahead]);
        }
        while (source[at] != start) {
            const std::size_t from = source[at];
            if (source[ahead] != start) {
                ahead = source[ahead];
                __builtin_prefetch(&first[ahead]);
            }
            first[at] = std::move(first[from]);
            source[at] = static_cast<std::uint32_t>(at);
            at = from;
        }
        first[at] = std::move(held);
        source[at] = static_cast<std::uint32_t>(at);
    }
}

} // namespace

void TransactionTable::Clear()
{
    noteChange(0);
    entries_.clear();
    ids_.clear();
    settled_ = 0;
    compacted_ = 0;
    holes_.clear();
    keptHoles_ = 0;
    firstKeptHole_ = noHole;
    view_.clear();
    index_.clear();
    indexBuilt_ = false;
    staleStretches_.clear();
    indexedPositions_ = 0;
}

void TransactionTable::Reserve(std::size_t count)
{
    // Without the extra room, the first save after a load would copy the whole table into a
    // vector twice its size (in a register of a million entries, some 80 MiB and tens of
    // milliseconds). Room not yet filled costs only address space.
    const std::size_t room = count + count / 16 + 1024;
    entries_.reserve(room);
    ids_.reserve(room);
}

void TransactionTable::Append(const Transaction& record, Compaction compaction)
{
    entries_.push_back(record);
    ids_.push_back(record.id);
    noteChange(entries_.size() - 1);
    markStale(entries_.size() - 1, entries_.size());
    if (compaction == Compaction::Now)
        Compact();
}

void TransactionTable::MarkDeleted(RecordId id, Compaction compaction)
{
    if (Transaction* t = FindById(id))
        MarkDeleted(*t);
    if (compaction == Compaction::Now)
        Compact();
}

void TransactionTable::MarkDeleted(Transaction& entry)
{
    const auto position = static_cast<std::size_t>(&entry - entries_.data());
    assert(position < entries_.size());
    if (entry.id != 0 && position < compacted_)
        holes_.push_back(position);
    noteChange(position);
    entry.id = 0;
    ids_[position] = 0;
    settled_ = std::min(settled_, position);
}

bool TransactionTable::compactInPlace()
{
    constexpr std::size_t fewEntries = 8;
    if (holes_.empty() || holes_.size() > fewEntries || compacted_ > entries_.size() ||
        entries_.size() - compacted_ > 2 * fewEntries)
        return false;
    std::vector<Transaction> appended;
    for (std::size_t i = compacted_; i < entries_.size(); ++i)
        if (entries_[i].id != 0)
            appended.push_back(entries_[i]);
    if (appended.size() != holes_.size())
        return false;
    std::stable_sort(appended.begin(), appended.end(), dateBefore);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(compacted_), entries_.end());
    ids_.resize(compacted_);
    std::sort(holes_.begin(), holes_.end());
    // The compacted entries are in date order, the deleted ones with their dates still, so the
    // appended entries' places are found by halves; only the entries between the first place
    // (deleted or new) and the last move, and the count stays.
    const auto first = entries_.begin();
    const auto compactedEnd = entries_.end();
    auto placeOf = [&](const Transaction& t) {
        return static_cast<std::size_t>(std::upper_bound(first, compactedEnd, t, dateBefore) - first);
    };
    const std::size_t from = std::min(holes_.front(), placeOf(appended.front()));
    const std::size_t to = std::max(holes_.back() + 1, placeOf(appended.back()));
    const auto regionEnd = first + static_cast<std::ptrdiff_t>(to);
    // Only the entries this change deleted go; holes kept from before move along with the others
    // and keep their dates, which keeps the order (R4).
    auto kept = first + static_cast<std::ptrdiff_t>(from);
    auto hole = holes_.begin();
    for (std::size_t i = from; i < to; ++i) {
        if (hole != holes_.end() && *hole == i) {
            ++hole;
            continue;
        }
        if (kept != first + static_cast<std::ptrdiff_t>(i))
            *kept = std::move(entries_[i]);
        ++kept;
    }
    std::move(appended.begin(), appended.end(), kept);
    // The new entries go after the entries of their date already there, as in a full Compact.
    std::inplace_merge(first + static_cast<std::ptrdiff_t>(from), kept, regionEnd, dateBefore);
    for (std::size_t i = from; i < to; ++i)
        ids_[i] = entries_[i].id;
    markStale(from, to);
    noteChange(from);
    if (keptHoles_ != 0)
        firstKeptHole_ = std::min(firstKeptHole_, from);
    return true;
}

bool TransactionTable::keepHoles()
{
    // A full Compact costs a pass over the entries after the first hole, so it waits until as
    // many holes as a sixteenth of the table are there to be dropped with it.
    constexpr std::size_t shareOfTable = 16;
    if (holes_.empty() || compacted_ != entries_.size() ||
        (keptHoles_ + holes_.size()) * shareOfTable > entries_.size())
        return false;
    keptHoles_ += holes_.size();
    firstKeptHole_ = std::min(firstKeptHole_, *std::min_element(holes_.begin(), holes_.end()));
    return true;
}

void TransactionTable::Compact()
{
    view_.clear();
    // Holes kept move nothing: MarkDeleted noted them.
    if (keepHoles() || compactInPlace()) {
        settled_ = compacted_ = entries_.size();
        holes_.clear();
        assertValid();
        return;
    }
    // Kept holes are dropped now with the others.
    if (keptHoles_ != 0)
        settled_ = std::min(settled_, firstKeptHole_);
    // One sweep from the first entry that may have changed since the last Compact finds the first
    // that is deleted or out of date order (normally one of those appended since, near the end);
    // nothing before it moves or is read again.
    auto first = entries_.begin() + static_cast<std::ptrdiff_t>(std::min(settled_, entries_.size()));
    for (auto previous = first == entries_.begin() ? first : first - 1; first != entries_.end(); previous = first++)
        if (first->id == 0 || dateBefore(*first, *previous))
            break;
    if (first != entries_.end()) {
        const auto from = static_cast<std::size_t>(first - entries_.begin());
        entries_.erase(std::remove_if(first, entries_.end(), [](const Transaction& t) { return t.id == 0; }),
                       entries_.end());
        // What follows the sorted run is sorted on its own and merged in; the merge moves only
        // the entries dated after the ones it places.
        auto sortedEnd =
            std::is_sorted_until(first == entries_.begin() ? first : first - 1, entries_.end(), dateBefore);
        std::size_t changedFrom = from;
        if (sortedEnd != entries_.end()) {
            sortByDate(sortedEnd, entries_.end());
            // The merge leaves in place every entry up to the first one dated after the earliest
            // entry it places.
            const auto placedFrom = std::upper_bound(entries_.begin(), sortedEnd, *sortedEnd, dateBefore);
            changedFrom = std::min(changedFrom, static_cast<std::size_t>(placedFrom - entries_.begin()));
            std::inplace_merge(entries_.begin(), sortedEnd, entries_.end(), dateBefore);
        }
        ids_.resize(entries_.size());
        for (std::size_t i = changedFrom; i < entries_.size(); ++i)
            ids_[i] = entries_[i].id;
        markStale(changedFrom, entries_.size());
        noteChange(changedFrom);
    }
    settled_ = compacted_ = entries_.size();
    holes_.clear();
    keptHoles_ = 0;
    firstKeptHole_ = noHole;
    assertValid();
}

Transaction* TransactionTable::FindById(RecordId id)
{
    return const_cast<Transaction*>(std::as_const(*this).FindById(id));
}

const Transaction* TransactionTable::FindById(RecordId id) const
{
    if (id == 0)
        return nullptr;
    for (auto found = std::find(ids_.begin(), ids_.end(), id); found != ids_.end();
         found = std::find(found + 1, ids_.end(), id)) {
        const Transaction& t = entries_[static_cast<std::size_t>(found - ids_.begin())];
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

Transaction* TransactionTable::FindByKey(RecordKey key)
{
    if (key == 0)
        return nullptr;
    // Keys are unique. Searching from the back finds at once the entry just appended, which is
    // what an import looks up for every split transaction it adds.
    auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                              [key](const Transaction& t) { return t.key == key && t.id != 0; });
    return found == entries_.rend() ? nullptr : &*found;
}

template <typename Accept>
std::size_t TransactionTable::fillView(std::vector<std::uint32_t>& view, std::size_t from, Accept accept)
{
    view.clear();
    for (std::size_t i = from; i < entries_.size(); ++i)
        if (entries_[i].id != 0 && accept(entries_[i]))
            view.push_back(static_cast<std::uint32_t>(i));
    return view.size();
}

void TransactionTable::EntriesChangedInPlace()
{
    noteChange(0);
    markStale(0, entries_.size());
}

void TransactionTable::noteChange(std::size_t from)
{
    ++changes_;
    recentChanges_[changes_ % recentChanges_.size()] = from;
}

std::size_t TransactionTable::FirstChangedSince(std::uint64_t since) const
{
    if (since > changes_ || changes_ - since > recentChanges_.size())
        return 0;
    std::size_t first = entries_.size();
    for (std::uint64_t change = since + 1; change <= changes_; ++change)
        first = std::min(first, recentChanges_[change % recentChanges_.size()]);
    return first;
}

void TransactionTable::markStale(std::size_t from, std::size_t to)
{
    if (!indexBuilt_ || from >= to)
        return;
    // Mostly an append and the Compact after it, which meet or overlap.
    if (!staleStretches_.empty() && from <= staleStretches_.back().second && to >= staleStretches_.back().first) {
        staleStretches_.back().first = std::min(staleStretches_.back().first, from);
        staleStretches_.back().second = std::max(staleStretches_.back().second, to);
        return;
    }
    // Many changes between two filters (a batch of writes): built anew when next asked.
    constexpr std::size_t fewStretches = 16;
    if (staleStretches_.size() == fewStretches) {
        indexBuilt_ = false;
        index_.clear();
        staleStretches_.clear();
        return;
    }
    staleStretches_.emplace_back(from, to);
}

void TransactionTable::buildIndex()
{
    index_.clear();
    indexedPositions_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (const Transaction& t = entries_[i]; t.id != 0) {
            for (const std::uint64_t key : keysOf(t))
                index_[key].push_back(static_cast<std::uint32_t>(i));
            indexedPositions_ += keysPerEntry;
        }
    }
    indexBuilt_ = true;
}

void TransactionTable::updateIndex()
{
    const std::size_t count = entries_.size();
    std::vector<std::pair<std::size_t, std::size_t>> stale;
    stale.swap(staleStretches_);
    std::size_t staleEntries = 0;
    for (auto& [from, to] : stale) {
        // Positions past the end were appended and went again (an edit that Compact put in place).
        from = std::min(from, count);
        to = std::min(to, count);
        staleEntries += to - from;
    }
    // Bringing a list up to date costs a search and a move of its tail, so a change of much of
    // the table (a load, a sort) is cheaper built anew; and so are lists that have gathered as
    // many positions no longer theirs as a fresh index holds.
    constexpr std::size_t shareOfTable = 8;
    constexpr std::size_t fewEntries = 4096;
    if (!indexBuilt_ || staleEntries * shareOfTable > count ||
        indexedPositions_ > keysPerEntry * (2 * count + fewEntries)) {
        buildIndex();
        assertIndexValid();
        return;
    }
    for (const auto& [from, to] : stale)
        reindex(from, to);
    assertIndexValid();
}

void TransactionTable::reindex(std::size_t from, std::size_t to)
{
    if (from >= to)
        return;
    // The changed stretch's entries, grouped by list and in table order within each: each
    // list's positions in the stretch are replaced by these. Positions of the stretch left in
    // other lists are those of entries that moved away (T2).
    std::vector<std::pair<std::uint64_t, std::uint32_t>> changed;
    changed.reserve(keysPerEntry * (to - from));
    for (std::size_t i = from; i < to; ++i)
        if (const Transaction& t = entries_[i]; t.id != 0)
            for (const std::uint64_t key : keysOf(t))
                changed.emplace_back(key, static_cast<std::uint32_t>(i));
    std::sort(changed.begin(), changed.end());
    for (auto group = changed.begin(); group != changed.end();) {
        const auto groupEnd = std::find_if(group, changed.end(), [&](const auto& c) { return c.first != group->first; });
        std::vector<std::uint32_t>& list = index_[group->first];
        const auto stretchBegin = std::lower_bound(list.begin(), list.end(), from);
        const auto stretchEnd = std::lower_bound(stretchBegin, list.end(), to);
        const auto replaced = static_cast<std::size_t>(stretchEnd - stretchBegin);
        const auto added = static_cast<std::size_t>(groupEnd - group);
        auto at = list.erase(stretchBegin, stretchEnd);
        at = list.insert(at, added, 0);
        for (auto c = group; c != groupEnd; ++c)
            *at++ = c->second;
        indexedPositions_ = indexedPositions_ - replaced + added;
        group = groupEnd;
    }
}

void TransactionTable::assertIndexValid() const
{
#ifndef NDEBUG
    for (const auto& [key, list] : index_)
        assert(std::adjacent_find(list.begin(), list.end(), std::greater_equal<>()) == list.end());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Transaction& t = entries_[i];
        if (t.id == 0)
            continue;
        for (const std::uint64_t key : keysOf(t)) {
            const auto found = index_.find(key);
            assert(found != index_.end() &&
                   std::binary_search(found->second.begin(), found->second.end(), static_cast<std::uint32_t>(i)));
        }
    }
#endif
}

template <typename Accept>
std::size_t TransactionTable::fillViewOfKeys(std::vector<std::uint32_t>& view, std::size_t from, std::uint64_t first,
                                             const std::uint64_t* second, Accept accept)
{
    updateIndex();
    view.clear();
    static const std::vector<std::uint32_t> none;
    auto listOf = [&](std::uint64_t key) -> const std::vector<std::uint32_t>& {
        const auto found = index_.find(key);
        return found == index_.end() ? none : found->second;
    };
    auto listed = [](const Transaction& t, std::uint64_t key) {
        const auto keys = keysOf(t);
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    const std::vector<std::uint32_t>& a = listOf(first);
    const std::vector<std::uint32_t>& b = second ? listOf(*second) : none;
    // The two lists merged in table order. Each entry is checked to belong to the list it came
    // from: a position may still be in the other one from before the entry moved there (T2).
    const auto count = static_cast<std::uint32_t>(entries_.size());
    auto p = std::lower_bound(a.begin(), a.end(), from);
    auto q = std::lower_bound(b.begin(), b.end(), from);
    // The positions are known ahead, and an account's entries lie scattered through a large
    // table: fetching a few entries ahead of the one read keeps many fetches on the way at once.
    constexpr std::ptrdiff_t ahead = 16;
    auto fetchAhead = [&](const std::vector<std::uint32_t>& list, std::vector<std::uint32_t>::const_iterator at) {
        if (list.end() - at > ahead && at[ahead] < count)
            __builtin_prefetch(&entries_[at[ahead]]);
    };
    while (true) {
        const bool fromFirst = p != a.end() && *p < count && (q == b.end() || *q >= count || *p < *q);
        if (!fromFirst && (q == b.end() || *q >= count))
            break;
        fromFirst ? fetchAhead(a, p) : fetchAhead(b, q);
        const std::uint32_t i = fromFirst ? *p++ : *q++;
        const Transaction& t = entries_[i];
        if (t.id != 0 && listed(t, fromFirst ? first : *second) && accept(t))
            view.push_back(i);
    }
    return view.size();
}

template <typename Accept>
std::size_t TransactionTable::fillViewOfPayee(std::vector<std::uint32_t>& view, std::size_t from, RecordId payee,
                                              PayeeEntries which, Accept accept)
{
    const std::uint64_t transfers = payeeKey(payee, true);
    return fillViewOfKeys(view, from, payeeKey(payee, false), which == PayeeEntries::All ? &transfers : nullptr,
                          accept);
}

template <typename Accept>
std::size_t TransactionTable::fillViewOfAccount(std::vector<std::uint32_t>& view, std::size_t from, RecordId account,
                                                Accept accept)
{
    return fillViewOfKeys(view, from, accountKey(account), nullptr, accept);
}

std::size_t TransactionTable::Filter(RecordId accountId, RecordId transferAccountId, RecordId categoryId,
                                     RecordId payeeId, std::uint32_t mask)
{
    auto same = [](RecordId wanted, RecordId actual) { return wanted == anyId || wanted == actual; };
    auto accept = [&](const Transaction& t) {
        return same(accountId, t.accountId) && same(transferAccountId, t.transferAccountId) &&
               same(categoryId, t.categoryId) && same(payeeId, t.payeeId) && (t.flags & mask) != 0;
    };
    if (payeeId != anyId)
        return fillViewOfPayee(view_, 0, payeeId,
                               transferAccountId == 0 ? PayeeEntries::NoTransfers : PayeeEntries::All, accept);
    if (accountId != anyId)
        return fillViewOfAccount(view_, 0, accountId, accept);
    return fillView(view_, 0, accept);
}

std::size_t TransactionTable::FilterBy(const TransactionFilter& filter) { return FilterBy(filter, view_); }

std::size_t TransactionTable::FilterBy(const TransactionFilter& filter, std::vector<std::uint32_t>& positions,
                                       std::size_t from)
{
    auto accept = [&](const Transaction& t) { return filter.Matches(t); };
    if ((filter.conditions & filterPayee) == 0) {
        // An account or none (the holding area's view) would merge two lists; it is read whole.
        if ((filter.conditions & filterAccount) != 0 && (filter.conditions & filterAccountOrNone) == 0)
            return fillViewOfAccount(positions, from, filter.accountId, accept);
        return fillView(positions, from, accept);
    }
    // Not a transfer, or one whose transfer account is the filter's: with none given, that
    // leaves no transfer at all.
    const bool noTransfers = (filter.conditions & filterNotTransfer) != 0 && filter.transferAccountId == 0;
    return fillViewOfPayee(positions, from, filter.payeeId,
                           noTransfers ? PayeeEntries::NoTransfers : PayeeEntries::All, accept);
}

Transaction* TransactionTable::ViewAt(std::size_t i)
{
    return i < view_.size() ? &entries_[view_[i]] : nullptr;
}

void TransactionTable::assertValid() const
{
#ifndef NDEBUG
    assert(std::is_sorted(entries_.begin(), entries_.end(), dateBefore));
    assert(static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Transaction& t) { return t.id == 0; })) == keptHoles_);
#endif
}

} // namespace qm
