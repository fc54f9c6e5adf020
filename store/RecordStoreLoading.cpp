// Loading the tables from the databases and the one entry point after bulk changes, Refresh.
// The order matters: reading a transaction resolves its account, category and payee through the
// tables, and the totals passes collect split lines, so those are all loaded before transactions.
//
// The transactions and their split lines are most of a store. They are read in the order of
// storage, one pass over the database's pages, where a read in the order of the sort index would
// look every row up through the index; the tables then sort them in memory. That gives exactly
// the order the index read gives: the tables' sorts are stable, and the index orders the records
// of one sort value by id, which is the order they arrive in. The sorts compare unsigned where
// the index compares signed, but that changes only how values compare with each other, and the
// tables' sorts decide that either way. A record without the sort value comes after all others
// in the index: a transaction without a date is appended after the dated ones (it reads as date
// 0), and a split line without a transaction key reads as a deleted one and is dropped.
//
// A stored sort value that is no integer of its type (a record this program did not write: a
// number past 32 bits, a fraction, a text) sorts where it reads, by the number it reads as, with
// ties in id order. Read through the index, such a value was never passed: the cursor of the sort
// order went on from the value it read, which found the same record again, for ever. A sort
// column of another type than the layout's (a catalogue this program did not write) is read
// through the index, which orders it consistently.

#include "store/RecordStore.h"

#include "store/FieldReading.h"
#include "store/RecordFields.h"

#include <algorithm>
#include <string>
#include <unordered_map>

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
    tablesChanged();
    accounts_.Clear();
    loadEach<Account>([&](const Account& account) { accounts_.Append(account); });
}

void RecordStore::LoadCategories()
{
    tablesChanged();
    categories_.Clear();
    objectstore::Database* db = database(categoryDatabase);
    // A first seek that failed found no empty database: nothing is added to a damaged one.
    if (db && db->seekFirst() == 0 && volume_.readFailure().empty()) {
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
    tablesChanged();
    payees_.Clear();
    loadEach<Payee>([&](const Payee& payee) { payees_.Append(payee); });
}

void RecordStore::LoadSplits()
{
    tablesChanged();
    allSplits_.Clear();
    // A line without a stored transaction key reads as key 0, like a deleted one, so where the
    // order of storage puts it makes no difference.
    if (!loadEachInIdOrder<Split>([&](const Split& line, bool) { allSplits_.Append(line); })) {
        allSplits_.Clear();
        loadEach<Split>([&](const Split& line) { allSplits_.Append(line); });
    }
    // A line without a transaction key belongs to nothing; SortAndCompact drops it.
    allSplits_.SortAndCompact();
}

void RecordStore::resolveKeys(Transaction& t) const
{
    t.accountId = accounts_.FindByKey(t.accountKey);
    t.transferAccountId = t.transferAccountKey != 0 ? accounts_.FindByKey(t.transferAccountKey) : 0;
    t.categoryId = categories_.IdOfKey(t.categoryKey);
}

void RecordStore::resolveHeldKeys()
{
    for (std::size_t i = 0; i < importTable_.Count(); ++i)
        if (Transaction& t = importTable_.At(i); t.id != 0)
            resolveKeys(t);
}

void RecordStore::LoadTransactions(TransactionTable& table, std::uint32_t mask)
{
    const TransactionLoad load{&table, mask, Room::ForEveryRecord};
    loadTransactionTables({&load, 1});
}

void RecordStore::loadTransactionTables(std::span<const TransactionLoad> loads)
{
    tablesChanged();
    for (const TransactionLoad& load : loads)
        load.table->Clear();
    if (loadTransactionsInIdOrder(loads))
        return;
    for (const TransactionLoad& load : loads) {
        load.table->Clear();
        loadEach<Transaction>([&](const Transaction& t) {
            if ((t.flags & load.mask) != 0)
                load.table->Append(t, Compaction::Later);
        });
        load.table->Compact();
    }
}

template <typename Kind, typename Keep>
bool RecordStore::loadEachInIdOrder(Keep keep)
{
    constexpr schema::Database which = fields::Stored<Kind>::database;
    objectstore::Database* db = database(which);
    if (!db)
        return true; // nothing to read, as for loadEach
    static constexpr auto properties = fields::storedProperties<Kind>();
    static constexpr DatabaseLayout layout = databases[which];
    static constexpr std::uint8_t sortNumber = layout.sortOrders.front();
    static constexpr std::size_t sortField = sortNumber - 1u;
    static_assert(properties[sortField] == propertyId(layout.prefix, sortNumber));

    bool sortsAsRead = true;
    Kind record;
    const bool read = db->readAll(properties, [&](RecordId id, std::span<const objectstore::PropertyView> values) {
        const objectstore::PropertyView& sortValue = values[sortField];
        if (sortValue.present && sortValue.type != layout.properties[sortField]) {
            sortsAsRead = false;
            return false;
        }
        record = Kind{};
        fields::readFields<Kind>(values, record);
        if constexpr (requires { record.id; })
            record.id = id;
        keep(record, sortValue.present);
        return true;
    });
    return read && sortsAsRead;
}

bool RecordStore::loadTransactionsInIdOrder(std::span<const TransactionLoad> loads)
{
    // Room for all of them costs only address space until it is filled; a table made room for
    // only once its first transaction is read gets room for those not read yet.
    objectstore::Database* db = database(transactionDatabase);
    const std::size_t count = db ? db->count() : 0;
    std::vector<bool> roomMade(loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i)
        if (loads[i].room == Room::ForEveryRecord) {
            loads[i].table->Reserve(count);
            roomMade[i] = true;
        }
    std::size_t seen = 0;
    std::vector<std::vector<Transaction>> undated(loads.size());
    // Most transactions name one of a few thousand payees: their ids are looked up once per
    // pooled name, which the payee's interned text tells by its address.
    std::unordered_map<const std::u16string*, RecordId> payeeIds;
    const bool read = loadEachInIdOrder<Transaction>([&](Transaction& t, bool dated) {
        ++seen;
        resolveKeys(t);
        auto [payee, added] = payeeIds.try_emplace(&t.payee.str(), 0);
        if (added)
            payee->second = payees_.IdOfName(t.payee);
        t.payeeId = payee->second;
        for (std::size_t i = 0; i < loads.size(); ++i) {
            if ((t.flags & loads[i].mask) == 0)
                continue;
            if (!roomMade[i]) {
                loads[i].table->Reserve(count - std::min(count, seen - 1));
                roomMade[i] = true;
            }
            if (dated)
                loads[i].table->Append(t, Compaction::Later);
            else
                undated[i].push_back(t);
        }
    });
    if (!read)
        return false;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        for (const Transaction& t : undated[i])
            loads[i].table->Append(t, Compaction::Later);
        loads[i].table->Compact();
    }
    return true;
}

void RecordStore::Refresh(Reload reload)
{
    if (reload != Reload::No) {
        LoadAccounts();
        LoadCategories();
        LoadPayees();
        LoadSplits();
        if (reload == Reload::WithImportTable) {
            // A store without held transactions costs the holding area nothing.
            const TransactionLoad loads[] = {{&register_, registerFlagMask, Room::ForEveryRecord},
                                             {&importTable_, syncImported, Room::OnceUsed}};
            loadTransactionTables(loads);
            // What the holding area holds was read before any read to come (in an earlier run,
            // from the command line): the duplicate marks of later reads count it as known.
            EndImportRead();
        } else {
            LoadTransactions(register_, registerFlagMask);
        }
        LinkTransfers();
        loadBankMarks();
        // The texts of records that are gone are free now, and those still in use found again.
        InternedText::releaseUnused();
    }
    computeTotals(totalsOfAccounts | totalsOfCategories | totalsOfPayees);
}

} // namespace qm
