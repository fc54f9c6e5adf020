#pragma once
// The in-memory table of payees, in the order they arrived (after a load, the store's order of
// names; payees added later follow at the end). Payees are never changed or deleted.
//
// Rules for the references it hands out:
//   R1. A pointer from At or the Find operations stays valid until the next Clear or Append.
// Invariant:
//   P1. positionById_ and positionByName_ map every entry's id and name to its first position.
//   P2. positionByPooledName_ maps the pooled text of a name found by FindByPooledName to the
//       position positionByName_ gives that name, and holds the text so that its address stays
//       its own.

#include "store/InternedText.h"
#include "store/Records.h"
#include "store/TextHash.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class PayeeTable {
public:
    void Clear();
    void ClearTotals();
    void Append(const Payee& record);

    Payee& At(std::size_t i) { return entries_[i]; }
    const Payee& At(std::size_t i) const { return entries_[i]; }
    std::size_t Count() const { return entries_.size(); }
    Payee* FindById(RecordId id);
    // Names compare exactly.
    Payee* FindByName(std::u16string_view name);
    RecordId IdOfName(std::u16string_view name) const;
    // FindByName for a transaction's payee: a read stores a hundred thousand transactions that
    // name a few thousand payees, so each pooled name is hashed by its text only once.
    Payee* FindByPooledName(const InternedText& name);

    // Checks P1 and P2 (debug builds only).
    void assertValid() const;

private:
    std::vector<Payee> entries_;
    std::unordered_map<RecordId, std::uint32_t> positionById_;
    PositionByName positionByName_;
    struct PooledName {
        InternedText name;
        std::uint32_t position;
    };
    std::unordered_map<const std::u16string*, PooledName> positionByPooledName_;
};

} // namespace qm
