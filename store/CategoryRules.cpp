// The category operations: the case-blind uniqueness of full names, renames that carry the
// sub-categories along, and deletion with a replacement.

#include "store/RecordStore.h"

#include "store/TextCompare.h"

#include <algorithm>
#include <vector>

namespace qm {

bool RecordStore::AddCategory(Category& record, Recompute recompute)
{
    cutTexts(record);
    if (Category* existing = categories_.FindByFullName(record.fullName)) {
        record = *existing;
        return true;
    }
    if (!runChange(Batch::OnFailure::TablesUnchanged, [&] { return InsertCategoryRecord(record) != 0; }))
        return false;
    categories_.Append(record);
    if (recompute == Recompute::Yes) {
        LoadCategories();
        CategoryTotals();
    }
    return true;
}

SaveResult RecordStore::UpdateCategory(Category& record, Recompute recompute)
{
    cutTexts(record);
    const Category* before = categories_.FindById(record.id);
    // The tree lives in the full names: a new full name for a parent is a new prefix for every
    // category below it, written in the same batch, or the children would lose their parent.
    std::vector<Category> descendants;
    if (before && before->fullName != record.fullName) {
        const std::u16string oldPrefix = before->fullName + u":";
        for (const Category& c : categories_.entries())
            if (c.id != record.id && c.fullName.size() > oldPrefix.size() &&
                equalNoCase(std::u16string_view(c.fullName).substr(0, oldPrefix.size()), oldPrefix)) {
                Category& moved = descendants.emplace_back(c);
                moved.fullName = record.fullName + u":" + c.fullName.substr(oldPrefix.size());
                moved.flags |= syncChanged;
                cutTexts(moved);
            }
    }
    const auto takenByAnother = [&](const Category& renamed) {
        const Category* other = categories_.FindByFullName(renamed.fullName);
        if (!other || other->id == record.id)
            return false;
        return std::none_of(descendants.begin(), descendants.end(), [&](const Category& d) { return d.id == other->id; });
    };
    if (takenByAnother(record) || std::any_of(descendants.begin(), descendants.end(), takenByAnother))
        return SaveResult::NameTaken;
    if (!runChange(Batch::OnFailure::TablesUnchanged, [&] {
            return UpdateCategoryRecord(record) &&
                   std::all_of(descendants.begin(), descendants.end(), [&](Category& d) { return UpdateCategoryRecord(d); });
        }))
        return SaveResult::WriteFailed;
    categories_.Replace(record.id, record);
    for (const Category& d : descendants)
        categories_.Replace(d.id, d);
    if (recompute == Recompute::Yes) {
        LoadCategories();
        Refresh(Reload::No);
    }
    return SaveResult::Saved;
}

bool RecordStore::DeleteCategory(RecordId id, RecordId replacementId, Recompute recompute)
{
    if (!categories_.FindById(id))
        return false;
    RecordKey replacementKey = 0;
    if (replacementId != 0) {
        // Moving transactions to a category that does not exist would leave them pointing at
        // nothing; refuse instead.
        const Category* replacement = categories_.FindById(replacementId);
        if (!replacement)
            return false;
        replacementKey = replacement->key;
    }
    const std::vector<Transaction*> used =
        register_.entriesWhere([id](const Transaction& t) { return t.id != 0 && t.categoryId == id; });
    const bool deleted = runChange(Batch::OnFailure::ReloadTables, [&] {
        if (replacementId == 0)
            return deleteEntries(used) && DeleteCategoryRecord(id);
        for (Transaction* t : used) {
            t->categoryKey = replacementKey;
            t->categoryId = replacementId;
            if (!UpdateTransactionRecord(*t))
                return false;
        }
        return DeleteCategoryRecord(id);
    });
    if (!deleted)
        return false;
    if (replacementId == 0 && !used.empty()) {
        allSplits_.SortAndCompact();
        register_.Compact();
    }
    // The table loses the entry even without recompute: it must not show a category that is gone.
    LoadCategories();
    // Held transactions keep the category in the store; a load reads them without it.
    resolveHeldKeys();
    if (recompute == Recompute::Yes)
        Refresh(Reload::No);
    return true;
}

} // namespace qm
