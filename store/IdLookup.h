#pragma once
// A lookup from record ids to table entries, built once for a pass over the register.
//
// The totals passes look up an account, a category and a payee for each of up to a hundred
// thousand transactions; hashing each id costs more than the rest of the pass together. Ids are
// given by the store and normally small, so the lookup is a vector indexed by id; when ids are
// too sparse for that, it is a sorted vector searched by halves. It holds pointers into the table
// it was built from and is valid only until that table changes (so: for one pass).

#include "store/Records.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace qm {

template <typename Entry>
class IdLookup {
public:
    // entries: the table's entries; they must not move while the lookup is used.
    explicit IdLookup(std::vector<Entry*> entries)
    {
        RecordId highest = 0;
        for (Entry* entry : entries)
            highest = std::max(highest, entry->id);
        if (highest <= denseLimit(entries.size())) {
            direct_.assign(static_cast<std::size_t>(highest) + 1, nullptr);
            // The first entry with an id wins, as in the tables' own lookups.
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                direct_[(*it)->id] = *it;
            direct_[0] = nullptr;
            return;
        }
        for (Entry* entry : entries)
            if (entry->id != 0)
                sorted_.emplace_back(entry->id, entry);
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // The entry with that id, or nullptr (always for id 0).
    Entry* find(RecordId id) const
    {
        if (!sorted_.empty() || direct_.empty()) {
            auto found = std::lower_bound(sorted_.begin(), sorted_.end(), id,
                                          [](const auto& item, RecordId wanted) { return item.first < wanted; });
            return found != sorted_.end() && found->first == id ? found->second : nullptr;
        }
        return id < direct_.size() ? direct_[id] : nullptr;
    }

private:
    // Up to this id a vector indexed by id stays small beside the entries themselves.
    static RecordId denseLimit(std::size_t count) { return static_cast<RecordId>(std::min<std::size_t>(16 * count + 4096, 1u << 24)); }

    std::vector<Entry*> direct_;
    std::vector<std::pair<RecordId, Entry*>> sorted_;
};

} // namespace qm
