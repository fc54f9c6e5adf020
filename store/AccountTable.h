#pragma once
// The in-memory table of all accounts, with the All Accounts entry, a sorted view for the account
// list and lookups by id, key and name.
//
// Rules for the references it hands out:
//   R1. A pointer from FindById, FindByName, EntryAt or SortedAt stays valid until the next
//       Clear, Append or Remove of this table. The All Accounts entry never moves.
// Invariants:
//   A1. view_ holds every position of entries_ exactly once (Append adds at the end, Remove takes
//       the removed position out, Sort reorders).
//   A2. positionById_, positionByKey_ and positionByName_ map every entry's id, key and name to its
//       (first) position.
//   A3. typeName and groupName of every entry are the table texts of its typeCode.

#include "store/Records.h"
#include "store/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

// Whether indexed reads count the All Accounts entry as position 0.
enum class WithAll { No, Yes };

// Orders of the account list (SessionState::accountSortMode).
enum AccountSortMode : std::uint32_t { sortByName = 0, sortByType = 1, sortByGroup = 2 };

class AccountTable {
public:
    AccountTable();

    void Clear();
    // Window totals and lastDate of every entry to 0.
    void ClearTotals();
    void Append(const Account& record);
    // Copies the record over the entry with that id; nothing when there is none.
    void Replace(RecordId id, const Account& record);
    void Remove(RecordId id);
    // Rebuilds the view in storage order and sorts it by an AccountSortMode; any other mode
    // leaves storage order.
    void Sort(std::uint32_t mode);

    // The entry, or nullptr; allAccountsId gives the All Accounts entry.
    Account* FindById(RecordId id);
    // The id of the entry with that key, 0 when none (key 0 names no account).
    RecordId FindByKey(RecordKey key) const;
    // The first entry whose name equals the text exactly, or nullptr.
    Account* FindByName(std::u16string_view name);
    // The i-th entry in storage or view order, or nullptr; with WithAll::Yes position 0 is the
    // All Accounts entry and the others move up by one.
    Account* EntryAt(std::size_t i, WithAll withAll);
    Account* SortedAt(std::size_t i, WithAll withAll);
    std::size_t Count(WithAll withAll) const;

    const std::vector<Account>& entries() const { return entries_; }

    // Checks A1 to A3 (debug builds only).
    void assertValid() const;

private:
    void reindex();

    std::vector<Account> entries_;
    std::vector<std::uint32_t> view_;
    Account all_;
    std::unordered_map<RecordId, std::uint32_t> positionById_;
    std::unordered_map<RecordKey, std::uint32_t> positionByKey_;
    PositionByName positionByName_;
};

} // namespace qm
