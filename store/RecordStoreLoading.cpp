// Loading the tables from the databases and the one entry point after bulk changes, Refresh.
// The order matters: reading a transaction resolves its account, category and payee through the
// tables, and the totals passes collect split lines, so those are all loaded before transactions.

#include "store/RecordStore.h"

namespace qm {

using namespace schema;

void RecordStore::LoadAccounts()
{
    accounts_.Clear();
    objectstore::Database* db = database(accountDatabase);
    if (!db)
        return;
    Account account;
    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext())
        if (ReadAccount(account))
            accounts_.Append(account);
}

void RecordStore::LoadCategories()
{
    categories_.Clear();
    objectstore::Database* db = database(categoryDatabase);
    if (!db)
        return;
    if (db->seekFirst() == 0) {
        // A new or reset store always gets this one category. When it cannot be stored the table
        // stays empty rather than showing a category that is not there.
        Category fallback;
        fallback.fullName = defaultCategoryName;
        InsertCategoryRecord(fallback);
    }
    Category category;
    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext())
        if (ReadCategory(category))
            categories_.Append(category);
    categories_.BuildView();
}

void RecordStore::LoadPayees()
{
    payees_.Clear();
    objectstore::Database* db = database(payeeDatabase);
    if (!db)
        return;
    Payee payee;
    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext())
        if (ReadPayee(payee))
            payees_.Append(payee);
}

void RecordStore::LoadSplits()
{
    allSplits_.Clear();
    objectstore::Database* db = database(splitDatabase);
    if (!db)
        return;
    Split line;
    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext())
        if (readSplit(line))
            allSplits_.Append(line);
    // A line without a transaction key belongs to nothing; SortAndCompact drops it.
    allSplits_.SortAndCompact();
}

void RecordStore::LoadTransactions(TransactionTable& table, std::uint32_t mask)
{
    table.Clear();
    objectstore::Database* db = database(transactionDatabase);
    if (!db)
        return;
    Transaction t;
    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext())
        if (ReadTransaction(t) && (t.flags & mask) != 0)
            table.Append(t, Compaction::Later);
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
    }
    computeTotals(totalsOfAccounts | totalsOfCategories | totalsOfPayees);
}

} // namespace qm
