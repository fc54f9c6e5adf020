// The payee table with its two lookups; reading a hundred thousand transactions asks IdOfName
// for each of them, so names are hashed.

#include "store/PayeeTable.h"

#include <cassert>

namespace qm {

void PayeeTable::Clear()
{
    entries_.clear();
    positionById_.clear();
    positionByName_.clear();
    positionByPooledName_.clear();
}

void PayeeTable::ClearTotals()
{
    // Assigning through the WindowTotals base resets only that part of the payee. Its id, key and
    // name stay, so both position maps remain valid.
    for (Payee& payee : entries_)
        static_cast<WindowTotals&>(payee) = WindowTotals{};
}

void PayeeTable::Append(const Payee& record)
{
    // Taken before push_back, so it is the index the new entry gets: with three entries held, the
    // fourth gets 3.
    const auto position = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(record);
    // try_emplace leaves an existing mapping alone, so a repeated id or name keeps leading to its
    // first entry, as P1 demands.
    positionById_.try_emplace(record.id, position);
    positionByName_.try_emplace(record.name, position);
}

Payee* PayeeTable::FindById(RecordId id)
{
    auto found = positionById_.find(id);
    // The maps hold positions, not pointers, because a growing vector moves its entries.
    return found == positionById_.end() ? nullptr : &entries_[found->second];
}

Payee* PayeeTable::FindByName(std::u16string_view name)
{
    auto found = positionByName_.find(name);
    return found == positionByName_.end() ? nullptr : &entries_[found->second];
}

Payee* PayeeTable::FindByPooledName(const InternedText& name)
{
    if (auto known = positionByPooledName_.find(&name.str()); known != positionByPooledName_.end())
        return &entries_[known->second.position];
    // Names without a payee are not kept: the payee added for one next lands in positionByName_.
    auto found = positionByName_.find(std::u16string_view(name));
    if (found == positionByName_.end())
        return nullptr;
    positionByPooledName_.try_emplace(&name.str(), PooledName{name, found->second});
    return &entries_[found->second];
}

RecordId PayeeTable::IdOfName(std::u16string_view name) const
{
    auto found = positionByName_.find(name);
    return found == positionByName_.end() ? 0 : entries_[found->second].id;
}

void PayeeTable::assertValid() const
{
#ifndef NDEBUG
    for (const Payee& payee : entries_)
        assert(positionById_.count(payee.id) == 1 && positionByName_.count(payee.name) == 1);
    for (const auto& [text, pooled] : positionByPooledName_)
        assert(text == &pooled.name.str() && positionByName_.at(*text) == pooled.position);
#endif
}

} // namespace qm
