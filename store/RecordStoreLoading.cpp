// Loading the tables from the databases and the one entry point after bulk changes, Refresh.
// The order matters: reading a transaction resolves its account, category and payee through the
// tables, and the totals passes collect split lines, so those are all loaded before transactions.

#include "store/RecordStore.h"

#include "store/RecordFields.h"

namespace qm {

using namespace schema;

template <typename Kind, typename Keep>
void RecordStore::loadEach(Keep keep)
{
    objectstore::Database* db = database(fields::Stored<Kind>::database);
    if (!db)
        return;
    Kind record;
    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext())
        if (readStored(record))
            keep(record);
}

void RecordStore::LoadAccounts()
{
    accounts_.Clear();
    loadEach<Account>([&](const Account& account) { accounts_.Append(account); });
}

void RecordStore::LoadCategories()
{
    categories_.Clear();
    objectstore::Database* db = database(categoryDatabase);
    if (db && db->seekFirst() == 0) {
        // A new or reset store always gets this one category. When it cannot be stored the table
        // stays empty rather than showing a category that is not there.
        Category fallback;
        fallback.fullName = defaultCategoryName;
        InsertCategoryRecord(fallback);
    }
    loadEach<Category>([&](const Category& category) { categories_.Append(category); });
    categories_.BuildView();
}

void RecordStore::LoadPayees()
{
    payees_.Clear();
    loadEach<Payee>([&](const Payee& payee) { payees_.Append(payee); });
}

void RecordStore::LoadSplits()
{
    allSplits_.Clear();
    loadEach<Split>([&](const Split& line) { allSplits_.Append(line); });
    // A line without a transaction key belongs to nothing; SortAndCompact drops it.
    allSplits_.SortAndCompact();
}

void RecordStore::LoadTransactions(TransactionTable& table, std::uint32_t mask)
{
    table.Clear();
    loadEach<Transaction>([&](const Transaction& t) {
        if ((t.flags & mask) != 0)
            table.Append(t, Compaction::Later);
    });
    table.Compact();
}

void RecordStore::Refresh(Reload reload)
{
    if (reload == Reload::Yes) {
        LoadAccounts();
        LoadCategories();
        LoadPayees();
        LoadSplits();
        LoadTransactions(register_, registerFlagMask);
        LinkTransfers();
        // The texts of records that are gone are free now, and those still in use found again.
        InternedText::releaseUnused();
    }
    computeTotals(totalsOfAccounts | totalsOfCategories | totalsOfPayees);
}

} // namespace qm
