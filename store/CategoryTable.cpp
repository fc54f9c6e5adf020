// The category table and the derivation of the category tree from full names.

#include "store/CategoryTable.h"

#include "store/TextCompare.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace qm {

namespace {

// Compares full names ignoring case, with ":" taken as a tab, so that a parent sorts directly
// before its children: A, then A:B, then a category named "A B".
int compareTreeOrder(std::u16string_view a, std::u16string_view b)
{
    // A tab is lower than a space, while a colon is higher. Compared as they stand, "A B" would
    // come between "A" and "A:B" and split the parent from its child.
    return compareFolded(a, b, [](char16_t c) { return c == u':' ? u'\t' : foldCase(c); });
}

constexpr std::uint32_t indentStep = 8;

} // namespace

void CategoryTable::Clear()
{
    entries_.clear();
    view_.clear();
    incomeCount_ = 0;
    positionById_.clear();
    positionByKey_.clear();
    positionByFullName_.clear();
}

void CategoryTable::ClearTotals()
{
    for (Category& category : entries_) {
        static_cast<WindowTotals&>(category) = WindowTotals{};
        category.share = 0;
        category.hasShare = false;
    }
}

void CategoryTable::Append(const Category& record)
{
    Category entry = record;
    // The last colon splits off the name: "Food:Out:Lunch" gives the name "Lunch" and the parent
    // text "Food:Out".
    const std::size_t colon = entry.fullName.rfind(u':');
    entry.name = colon == std::u16string::npos ? entry.fullName : entry.fullName.substr(colon + 1);
    entry.parentId = 0;
    // A leading colon leaves no parent text, so ":Misc" stays at the top level. A parent that has
    // not been appended yet is not found either and leaves parentId 0, so parents must be appended
    // before their children.
    if (colon != std::u16string::npos && colon != 0)
        if (const Category* parent = FindByFullName(std::u16string_view(entry.fullName).substr(0, colon)))
            entry.parentId = parent->id;
    const auto position = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(std::move(entry));
    // The maps are filled from record, because entry has been moved from by now.
    positionById_.try_emplace(record.id, position);
    positionByKey_.try_emplace(record.key, position);
    positionByFullName_.try_emplace(record.fullName, position);
}

void CategoryTable::Replace(RecordId id, const Category& record)
{
    auto found = positionById_.find(id);
    if (found == positionById_.end())
        return;
    // Name, parentId and indent are taken from the record as they stand. The view order and
    // incomeCount_ also stay as they were until the next BuildView.
    entries_[found->second] = record;
    entries_[found->second].id = id;
    reindex();
}

void CategoryTable::BuildView()
{
    view_.resize(entries_.size());
    for (std::uint32_t i = 0; i < view_.size(); ++i)
        view_[i] = i;
    std::stable_sort(view_.begin(), view_.end(), [&](std::uint32_t x, std::uint32_t y) {
        const Category& a = entries_[x];
        const Category& b = entries_[y];
        // Entries with id 0 go behind all others, whatever their kind.
        if ((a.id == 0) != (b.id == 0))
            return b.id == 0;
        // Income first even for kinds no screen writes (such as "Z", which would otherwise sort
        // between "i" and "I"): the screens take the first incomeCount positions as the income list.
        if (IsIncomeKind(a.kind) != IsIncomeKind(b.kind))
            return IsIncomeKind(a.kind);
        // Higher character codes come first, so "i" precedes "I" among the income kinds.
        if (a.kind != b.kind)
            return a.kind > b.kind;
        return compareTreeOrder(a.fullName, b.fullName) < 0;
    });
    // A parent that sorts after its child (it has another kind) leaves the child at the top level.
    for (std::size_t k = 0; k < view_.size(); ++k) {
        // Going through the view from the front means a parent found earlier already has its final
        // indent: A, A:B and A:B:C get 0, 8 and 16.
        Category& category = entries_[view_[k]];
        category.indent = 0;
        if (category.parentId == 0)
            continue;
        // Searches backwards from the entry just before k. The test runs before the decrement, so
        // k = 0 does no step and the unsigned index never wraps.
        for (std::size_t j = k; j-- > 0;) {
            const Category& before = entries_[view_[j]];
            if (before.id == category.parentId) {
                category.indent = before.indent + indentStep;
                break;
            }
        }
    }
    incomeCount_ = static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Category& c) { return IsIncomeKind(c.kind); }));
    assertValid();
}

Category* CategoryTable::FindById(RecordId id)
{
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting const away is allowed because this object is not const here.
    return const_cast<Category*>(std::as_const(*this).FindById(id));
}

const Category* CategoryTable::FindById(RecordId id) const
{
    auto found = positionById_.find(id);
    return found == positionById_.end() ? nullptr : &entries_[found->second];
}

Category* CategoryTable::FindByKey(RecordKey key)
{
    if (key == 0)
        return nullptr;
    auto found = positionByKey_.find(key);
    return found == positionByKey_.end() ? nullptr : &entries_[found->second];
}

RecordId CategoryTable::IdOfKey(RecordKey key) const
{
    if (key == 0)
        return 0;
    auto found = positionByKey_.find(key);
    return found == positionByKey_.end() ? 0 : entries_[found->second].id;
}

Category* CategoryTable::FindByFullName(std::u16string_view fullName)
{
    auto found = positionByFullName_.find(fullName);
    return found == positionByFullName_.end() ? nullptr : &entries_[found->second];
}

// Looks at a single neighbour, so the answer depends on storage order having a parent directly
// followed by its children. The sorted view plays no part, and an unknown id counts as a leaf.
bool CategoryTable::IsLeaf(RecordId id) const
{
    auto found = positionById_.find(id);
    if (found == positionById_.end())
        return true;
    const std::size_t next = found->second + 1;
    return next >= entries_.size() || entries_[next].parentId != id;
}

Category* CategoryTable::KindAt(std::size_t i, char16_t kind)
{
    // Income and "A" start at the front of the view, expenses right after the income block. With 5
    // entries and incomeCount_ 3, kind "E" has 2 entries, and i = 1 reads view_[4].
    std::size_t first = 0;
    if (kind == u'E')
        first = incomeCount_;
    else if (kind != u'A' && kind != u'I')
        return nullptr;
    if (i >= KindCount(kind))
        return nullptr;
    return &entries_[view_[first + i]];
}

std::size_t CategoryTable::KindCount(char16_t kind) const
{
    switch (kind) {
    case u'A': return view_.size();
    // The cap keeps every index that KindAt accepts inside view_.
    case u'I': return std::min(incomeCount_, view_.size());
    // The comparison comes first because the unsigned difference would otherwise wrap to a huge
    // count.
    case u'E': return view_.size() > incomeCount_ ? view_.size() - incomeCount_ : 0;
    default: return 0;
    }
}

// Only the maps are rebuilt: Replace overwrites an entry in place, so the positions in view_ still
// hold. Ascending order with try_emplace lets the first of several equal names win, as C1
// requires.
void CategoryTable::reindex()
{
    positionById_.clear();
    positionByKey_.clear();
    positionByFullName_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        positionById_.try_emplace(entries_[i].id, i);
        positionByKey_.try_emplace(entries_[i].key, i);
        positionByFullName_.try_emplace(entries_[i].fullName, i);
    }
}

void CategoryTable::assertValid() const
{
#ifndef NDEBUG
    for (const Category& category : entries_)
        assert(positionById_.count(category.id) == 1 && positionByKey_.count(category.key) == 1 &&
               positionByFullName_.count(category.fullName) == 1);
    // This holds only once BuildView has run, since Append adds to entries_ without touching
    // view_.
    assert(view_.size() == entries_.size());
    // Entries with id 0 are exempt, because they sort last regardless of kind.
    for (std::size_t k = 0; k < view_.size(); ++k)
        assert(IsIncomeKind(entries_[view_[k]].kind) == (k < incomeCount_) || entries_[view_[k]].id == 0);
#endif
}

} // namespace qm
