// The account table and the orders of the account list.

#include "store/AccountTable.h"

#include "store/TextCompare.h"

#include <algorithm>
#include <cassert>

namespace qm {

namespace {

// Keeps A3: both texts follow from typeCode alone, so whatever an incoming record carries in them
// is overwritten.
void deriveTypeTexts(Account& account)
{
    account.typeName = TypeNameOf(account.typeCode);
    account.groupName = GroupNameOf(account.typeCode);
}

// Negative, zero or positive by the keys of the mode, each ignoring case.
int compareBy(std::uint32_t mode, const Account& a, const Account& b)
{
    int order = 0;
    // The type order also starts with the group, so the types of one group stand together and the
    // type text decides only within a group. The name breaks the remaining ties in every mode.
    if (mode == sortByType || mode == sortByGroup)
        order = compareNoCase(a.groupName, b.groupName);
    if (order == 0 && mode == sortByType)
        order = compareNoCase(a.typeName, b.typeName);
    if (order == 0)
        order = compareNoCase(a.name, b.name);
    return order;
}

} // namespace

AccountTable::AccountTable()
{
    Clear();
}

void AccountTable::Clear()
{
    entries_.clear();
    view_.clear();
    positionById_.clear();
    positionByKey_.clear();
    positionByName_.clear();
    // Assigning over all_ drops its old contents but keeps its address, so pointers to it survive
    // a Clear.
    all_ = Account{};
    all_.id = allAccountsId;
    all_.key = allAccountsKey;
    all_.name = allAccountsName;
    all_.typeName = TypeNameAt(0);
}

void AccountTable::ClearTotals()
{
    for (Account& account : entries_) {
        // The cast picks out the WindowTotals base, so id, key, name and type survive the reset.
        // all_ is not part of entries_ and keeps its figures here.
        static_cast<WindowTotals&>(account) = WindowTotals{};
        account.lastDate = 0;
    }
}

void AccountTable::Append(const Account& record)
{
    const auto position = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(record);
    deriveTypeTexts(entries_.back());
    // The new entry goes last in the view whatever the current order; only the next Sort moves it
    // to its place.
    view_.push_back(position);
    // try_emplace leaves a present key alone, so the earliest entry wins: with one name at
    // positions 1 and 4, the lookup keeps giving 1.
    positionById_.try_emplace(record.id, position);
    positionByKey_.try_emplace(record.key, position);
    positionByName_.try_emplace(record.name, position);
}

void AccountTable::Replace(RecordId id, const Account& record)
{
    auto found = positionById_.find(id);
    if (found == positionById_.end())
        return;
    Account& entry = entries_[found->second];
    entry = record;
    // The copy above also overwrote the id; restoring it keeps the entry reachable under the id it
    // was found by.
    entry.id = id;
    deriveTypeTexts(entry);
    // Key and name may have changed, and another entry may now be the first with the old name, so
    // the maps are rebuilt whole. The view keeps its order, even if the new name sorts elsewhere.
    reindex();
}

void AccountTable::Remove(RecordId id)
{
    auto found = positionById_.find(id);
    if (found == positionById_.end())
        return;
    const std::uint32_t removed = found->second;
    entries_.erase(entries_.begin() + removed);
    // Entries behind the gap have moved down by one, so the view drops the removed position and
    // lowers the higher ones, keeping its order. Removing 1 from {2, 0, 3, 1} leaves {2, 0, 3},
    // which becomes {1, 0, 2}.
    std::erase(view_, removed);
    for (std::uint32_t& position : view_)
        if (position > removed)
            --position;
    reindex();
}

void AccountTable::Sort(std::uint32_t mode)
{
    view_.resize(entries_.size());
    // Starting from storage order makes the stable sort independent of the previous view: entries
    // with equal keys end up in storage order.
    for (std::uint32_t i = 0; i < view_.size(); ++i)
        view_[i] = i;
    if (view_.size() < 2 || mode > sortByGroup)
        return;
    std::stable_sort(view_.begin(), view_.end(), [&](std::uint32_t x, std::uint32_t y) {
        const Account& a = entries_[x];
        const Account& b = entries_[y];
        // Entries with id 0 go last in every sorted mode, before any text is compared.
        if ((a.id == 0) != (b.id == 0))
            return b.id == 0;
        return compareBy(mode, a, b) < 0;
    });
}

Account* AccountTable::FindById(RecordId id)
{
    // all_ has no position in entries_, so the map cannot find it and it is answered first.
    if (id == allAccountsId)
        return &all_;
    auto found = positionById_.find(id);
    return found == positionById_.end() ? nullptr : &entries_[found->second];
}

RecordId AccountTable::FindByKey(RecordKey key) const
{
    if (key == 0)
        return 0;
    auto found = positionByKey_.find(key);
    return found == positionByKey_.end() ? 0 : entries_[found->second].id;
}

Account* AccountTable::FindByName(std::u16string_view name)
{
    auto found = positionByName_.find(name);
    return found == positionByName_.end() ? nullptr : &entries_[found->second];
}

Account* AccountTable::EntryAt(std::size_t i, WithAll withAll)
{
    if (withAll == WithAll::Yes) {
        if (i == 0)
            return &all_;
        --i;
    }
    return i < entries_.size() ? &entries_[i] : nullptr;
}

Account* AccountTable::SortedAt(std::size_t i, WithAll withAll)
{
    if (withAll == WithAll::Yes) {
        if (i == 0)
            return &all_;
        --i;
    }
    return i < view_.size() ? &entries_[view_[i]] : nullptr;
}

std::size_t AccountTable::Count(WithAll withAll) const
{
    return entries_.size() + (withAll == WithAll::Yes ? 1 : 0);
}

// Walks upwards so that try_emplace again keeps the first position of a duplicate. The closing
// check also covers view_, so a caller must have corrected the view before calling.
void AccountTable::reindex()
{
    positionById_.clear();
    positionByKey_.clear();
    positionByName_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        positionById_.try_emplace(entries_[i].id, i);
        positionByKey_.try_emplace(entries_[i].key, i);
        positionByName_.try_emplace(entries_[i].name, i);
    }
    assertValid();
}

void AccountTable::assertValid() const
{
#ifndef NDEBUG
    // A sorted copy of a correct view reads 0, 1, 2 and so on, which rules out gaps and duplicates
    // in one pass.
    std::vector<std::uint32_t> positions = view_;
    std::sort(positions.begin(), positions.end());
    for (std::uint32_t i = 0; i < positions.size(); ++i)
        assert(positions[i] == i);
    assert(positions.size() == entries_.size());
    for (const Account& account : entries_) {
        assert(positionById_.count(account.id) == 1 && positionByKey_.count(account.key) == 1 &&
               positionByName_.count(account.name) == 1);
        assert(account.typeName == TypeNameOf(account.typeCode) && account.groupName == GroupNameOf(account.typeCode));
    }
#endif
}

} // namespace qm
