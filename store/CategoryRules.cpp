// The category operations: the case-blind uniqueness of full names and deletion with a
// replacement.

#include "store/RecordStore.h"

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
    if (const Category* other = categories_.FindByFullName(record.fullName); other && other->id != record.id)
        return SaveResult::NameTaken;
    if (!runChange(Batch::OnFailure::TablesUnchanged, [&] { return UpdateCategoryRecord(record); }))
        return SaveResult::WriteFailed;
    categories_.Replace(record.id, record);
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
    if (recompute == Recompute::Yes)
        Refresh(Reload::No);
    return true;
}

} // namespace qm
