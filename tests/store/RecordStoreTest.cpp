// The store's databases, key counter, loading and reload: a fresh store, foreign records, and a
// store that is closed and opened again.

#include "tests/support/StoreTest.h"

#include "store/Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace qm::testing {
namespace {

// The type has to be exactly the stored one: a 16-bit property read as a 32-bit integer gives T{},
// the same as a missing property.
template <typename T>
T value(const objectstore::Record& record, objectstore::PropertyId id)
{
    const objectstore::Value* v = record.find(id);
    return v && std::holds_alternative<T>(*v) ? std::get<T>(*v) : T{};
}

const char* const databaseNames[] = {
    "QuorvelMoney_Version", "QuorvelMoney_Account", "QuorvelMoney_Category",
    "QuorvelMoney_Payee", "QuorvelMoney_Split", "QuorvelMoney_Transaction",
    "QuorvelMoney_ShopItem", "QuorvelMoney_ShopList", "QuorvelMoney_Wallet",
};

TEST_F(StoreTest, FreshStoreHasNineDatabasesAndOneDefaultCategory)
{
    for (const char* name : databaseNames)
        EXPECT_TRUE(volume->exists(name)) << name;
    EXPECT_EQ(store->accounts().Count(WithAll::No), 0u);
    ASSERT_EQ(store->categories().Count(), 1u);
    EXPECT_EQ(store->categories().At(0).fullName, u"Default");
    EXPECT_EQ(store->categories().At(0).kind, 0);
    EXPECT_EQ(store->payees().Count(), 0u);
    EXPECT_EQ(store->registerTable().Count(), 0u);

    // "Default" took key 1; the counter goes on from there across all kinds.
    auto version = stored("QuorvelMoney_Version");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(value<std::int32_t>(version[0], schema::V1), 4096);
    // The counter holds the last key given out and not the next one, so with 1 stored NextKey()
    // answers 2.
    EXPECT_EQ(value<std::int32_t>(version[0], schema::V2), 1);
    EXPECT_EQ(store->NextKey(), 2u);
    EXPECT_EQ(store->NextKey(), 3u);
}

TEST_F(StoreTest, RecordsAreWrittenWithEveryPropertyAndType)
{
    const Account bank = addAccount(u"Bank");
    const Category food = addCategory(u"Food");
    Transaction t = addTransaction(bank, -12.5, day(39990), &food, u"Grocer");
    auto transactions = stored("QuorvelMoney_Transaction");
    ASSERT_EQ(transactions.size(), 1u);
    const auto& properties = transactions[0].properties();
    // The transaction sets just a few fields, yet the whole set of properties is written, empty
    // ones included.
    ASSERT_EQ(properties.size(), 12u);
    // The ids run on without a gap from 0x5801 in the order of the properties. Index 9 is
    // therefore 0x580A, the status checked below.
    for (std::size_t i = 0; i < properties.size(); ++i)
        EXPECT_EQ(properties[i].id, 0x5801 + i);
    EXPECT_EQ(objectstore::typeOf(properties[9].value), objectstore::PropertyType::I16); // X10 status
    EXPECT_EQ(value<std::int32_t>(transactions[0], schema::X1), static_cast<std::int32_t>(t.key));
    // Accounts and categories are referred to by key in the store; the record ids the tables use
    // are worked out on loading.
    EXPECT_EQ(value<std::int32_t>(transactions[0], schema::X3), static_cast<std::int32_t>(bank.key));
    EXPECT_EQ(value<std::int32_t>(transactions[0], schema::X4), static_cast<std::int32_t>(food.key));
    EXPECT_EQ(value<std::u16string>(transactions[0], schema::X7), u"Grocer");
    EXPECT_EQ(value<double>(transactions[0], schema::X9), -12.5);
    EXPECT_EQ(value<std::int16_t>(transactions[0], schema::X10), 'P');

    auto categories = stored("QuorvelMoney_Category");
    // Default comes first, as it was made with the store, so index 1 is Food.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[1].properties().size(), 5u);
    EXPECT_EQ(objectstore::typeOf(categories[1].properties()[2].value), objectstore::PropertyType::I16);
}

TEST_F(StoreTest, VersionWithoutCounterGivesNoKeysAndStoresNothing)
{
    auto version = volume->openDatabase("QuorvelMoney_Version", std::nullopt);
    // Puts the cursor on the single version record, which writeOverCurrent needs. A result of 0
    // would mean there is no record.
    ASSERT_NE(version->seekFirst(), 0u);
    objectstore::Record withoutCounter;
    // Just the first property is given, so overwriting the record drops the counter.
    withoutCounter.add(schema::V1, std::int32_t{4096});
    ASSERT_TRUE(version->writeOverCurrent(withoutCounter));

    EXPECT_EQ(store->NextKey(), 0u);
    // Asked twice, because a failed call must not set up a counter that the next one could use.
    EXPECT_EQ(store->NextKey(), 0u);
    Account account;
    account.name = u"Cash";
    account.typeCode = u"Cash";
    // Without a key the account is refused outright: no id, no table entry and no record, rather
    // than a record with key 0.
    EXPECT_FALSE(store->AddAccount(account, SortAccounts::Yes));
    EXPECT_EQ(account.id, 0u);
    EXPECT_EQ(store->accounts().Count(WithAll::No), 0u);
    EXPECT_TRUE(stored("QuorvelMoney_Account").empty());
}

TEST_F(StoreTest, KeysAreNeverReused)
{
    const Account a = addAccount(u"A");
    const Category c = addCategory(u"Travel");
    ASSERT_TRUE(store->DeleteAccount(a.id, Recompute::Yes));
    ASSERT_TRUE(store->DeleteCategory(c.id, 0, Recompute::Yes));
    // Travel had the last key given. Deleting it and the account does not turn the counter back,
    // so the next key is one higher and not a freed one.
    EXPECT_EQ(store->NextKey(), c.key + 1);
}

TEST_F(StoreTest, DeleteAllRemovesEveryDatabaseAndOpenAllStartsAfresh)
{
    addAccount(u"A");
    EXPECT_TRUE(store->DeleteAll());
    for (const char* name : databaseNames)
        EXPECT_FALSE(volume->exists(name)) << name;
    // Makes the databases again together with the default category. The tables are filled by the
    // Refresh that follows.
    store->OpenAll();
    store->Refresh(Reload::Yes);
    EXPECT_EQ(store->accounts().Count(WithAll::No), 0u);
    ASSERT_EQ(store->categories().Count(), 1u);
    // The counter was deleted with its database, so keys start over at 1. That is harmless here,
    // since no record with an old key is left.
    EXPECT_EQ(store->categories().At(0).key, 1u);
}

TEST_F(StoreTest, DeleteAllSkipsDatabasesThatAreGoneAlready)
{
    volume->openDatabase("QuorvelMoney_Wallet", std::nullopt)->deleteDatabase();
    volume->openDatabase("QuorvelMoney_ShopList", std::nullopt)->deleteDatabase();
    // Two of the nine are missing already; that counts as done and not as a failure.
    EXPECT_TRUE(store->DeleteAll());
    for (const char* name : databaseNames)
        EXPECT_FALSE(volume->exists(name)) << name;
}

TEST_F(StoreTest, ReopenedStoreHoldsTheSameRecordsAndLinksTransfersAgain)
{
    const Account bank = addAccount(u"Bank");
    const Account card = addAccount(u"Card", u"CCard");
    const Category food = addCategory(u"Food");
    const Category salary = addCategory(u"Salary", u'I');
    addTransaction(bank, 1000, day(39900), &salary, u"Employer");
    const Transaction transfer = addTransfer(bank, card, -250, day(39950));
    // Both lines are pending until the -50 is added below, which takes them as its splits: -30 and
    // -20.
    store->pendingSplits().Append(Split{0, 1, food.key, -30});
    store->pendingSplits().Append(Split{0, 2, salary.key, -20});
    addTransaction(card, -50, day(39960), nullptr, u"Market");

    // Lists the register as rows sorted by transaction key, so the table order plays no part. The
    // partner is given by its key, looked up through the id, so a link that leads nowhere shows as
    // 0.
    auto snapshot = [&] {
        std::vector<std::tuple<RecordKey, RecordKey, RecordKey, std::u16string, Amount, RecordId, std::uint32_t>> rows;
        // Fetched inside the lambda on each call, so the second snapshot reads the register as it
        // is after the reopening.
        auto& reg = store->registerTable();
        for (std::size_t i = 0; i < reg.Count(); ++i) {
            const Transaction& t = reg.At(i);
            const Transaction* partner = reg.FindById(t.partnerId);
            rows.emplace_back(t.key, t.accountKey, partner ? partner->key : 0, t.payee.str(), t.amount,
                              t.accountId, t.splitCount);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const auto before = snapshot();
    // Kept as plain numbers, because the tables they come from are loaded anew by the reopening.
    const Amount bankBalance = store->accounts().FindById(bank.id)->totalInWindow;
    const Amount foodTotal = store->categories().FindById(food.id)->totalAll;

    reopen();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(store->accounts().Count(WithAll::No), 2u);
    // Default, Food and Salary.
    EXPECT_EQ(store->categories().Count(), 3u);
    // Employer and Market; the transfer brings no payee.
    EXPECT_EQ(store->payees().Count(), 2u);
    EXPECT_EQ(store->allSplits().Count(), 2u);
    EXPECT_DOUBLE_EQ(store->accounts().FindById(bank.id)->totalInWindow, bankBalance);
    EXPECT_DOUBLE_EQ(store->categories().FindById(food.id)->totalAll, foodTotal);
    const Transaction* half = store->registerTable().FindByKey(transfer.key);
    ASSERT_NE(half, nullptr);
    // The stored partner key has been turned back into an id that leads to the other half.
    EXPECT_EQ(store->registerTable().FindById(half->partnerId)->key, transfer.partnerKey);
}

TEST_F(StoreTest, ForeignRecordsLoadWithoutBrokenReferences)
{
    const Account bank = addAccount(u"Bank");
    auto transactions = volume->openDatabase("QuorvelMoney_Transaction", std::nullopt);
    // Writes straight into the database, past the store's own checks. X8 and X10 are left out, so
    // the load also has to cope with missing properties.
    auto write = [&](std::int32_t key, std::int32_t account, std::int32_t category, std::int32_t transferAccount,
                     std::int32_t partner, std::int32_t splitCount) {
        objectstore::Record r;
        r.add(schema::X1, key);
        r.add(schema::X2, std::int32_t(day(39990)));
        r.add(schema::X3, account);
        r.add(schema::X4, category);
        r.add(schema::X5, transferAccount);
        r.add(schema::X6, partner);
        r.add(schema::X7, std::u16string(80, u'n')); // longer than any text field
        r.add(schema::X9, -5.0);
        r.add(schema::X11, splitCount);
        r.add(schema::X12, std::int32_t{syncCreated});
        ASSERT_NE(transactions->writeNew(r), 0u);
    };
    write(900, 12345, 777, 0, 0, 0);                       // account and category point nowhere
    write(901, std::int32_t(bank.key), 0, 4242, 9999, 0);  // transfer to nowhere, partner nowhere
    write(902, std::int32_t(bank.key), 0, 0, 0, 2);        // split, but its lines are missing
    auto splits = volume->openDatabase("QuorvelMoney_Split", std::nullopt);
    objectstore::Record orphan;
    orphan.add(schema::T1, std::int32_t{5555}); // a line of no transaction
    orphan.add(schema::T2, std::int32_t{1});
    orphan.add(schema::T4, 3.0);
    ASSERT_NE(splits->writeNew(orphan), 0u);

    store->Refresh(Reload::Yes);
    auto& reg = store->registerTable();
    // A broken reference does not keep a record from loading; just the reference itself is
    // emptied.
    ASSERT_EQ(reg.Count(), 3u);
    const Transaction* lost = reg.FindByKey(900);
    EXPECT_EQ(lost->accountId, 0u);
    EXPECT_EQ(lost->categoryId, 0u);
    // The 80 characters are cut to the 63 that the field holds.
    EXPECT_EQ(lost->payee.size(), 63u);
    EXPECT_EQ(reg.FindByKey(901)->transferAccountId, 0u);
    EXPECT_EQ(reg.FindByKey(901)->partnerId, 0u);
    // Only the two in the bank account count there.
    EXPECT_EQ(store->accounts().FindById(bank.id)->countAll, 2u);
    // The line of no transaction is loaded all the same, while the missing lines of 902 are not
    // made up.
    EXPECT_EQ(store->allSplits().Count(), 1u);

    // Every change still works around them.
    EXPECT_TRUE(store->DeleteTransaction(reg.FindByKey(901)->id, Recompute::Yes));
    // Belongs to no account, so deleting Bank would not take it along; it has to be deleted by
    // itself. Record 902 goes with Bank.
    EXPECT_TRUE(store->DeleteTransaction(reg.FindByKey(900)->id, Recompute::Yes));
    EXPECT_TRUE(store->DeleteAccount(bank.id, Recompute::Yes));
    EXPECT_EQ(reg.Count(), 0u);
    EXPECT_TRUE(stored("QuorvelMoney_Transaction").empty());
}

// The keys of a table's entries in table order.
std::vector<RecordKey> keysOf(const TransactionTable& table)
{
    std::vector<RecordKey> keys;
    for (const Transaction& t : table.entries())
        keys.push_back(t.key);
    return keys;
}

TEST_F(StoreTest, TransactionsLoadInDateOrderWithTiesInTheOrderTheyWereStored)
{
    // Written in this order (so with ascending ids), out of date order: ties, a date 0, records
    // without a date (which the date index puts after all others), a date past 2^31 (negative as
    // stored), and two imported ones.
    struct Stored {
        // The keys follow the order of writing, so within a tie they have to come out ascending.
        std::int32_t key;
        // Without a value the property is left out of the record, which is different from a stored
        // 0.
        std::optional<std::uint32_t> date;
        std::uint32_t flags = syncCreated;
    };
    const Stored rows[] = {
        {1, day(300)}, {2, std::nullopt}, {3, day(100)}, {4, 0u}, {5, day(300)}, {6, 0x80000018u},
        {7, day(100)}, {8, std::nullopt}, {9, 0u}, {10, day(200), syncImported}, {11, day(100), syncImported},
        {12, day(200)},
    };
    auto transactions = volume->openDatabase("QuorvelMoney_Transaction", std::nullopt);
    for (const Stored& row : rows) {
        objectstore::Record r;
        r.add(schema::X1, row.key);
        if (row.date)
            r.add(schema::X2, std::int32_t(*row.date));
        r.add(schema::X12, std::int32_t(row.flags));
        ASSERT_NE(transactions->writeNew(r), 0u);
    }
    store->Refresh(Reload::WithImportTable);
    // A missing date reads as 0 but follows the real zeros: 4, 9, then 2, 8. Day 100 gives 3 and
    // 7, day 200 gives 12, day 300 gives 1 and 5. Key 6 comes last because dates compare as
    // unsigned; as a signed number it would come first.
    EXPECT_EQ(keysOf(store->registerTable()), (std::vector<RecordKey>{4, 9, 2, 8, 3, 7, 12, 1, 5, 6}));
    // The import flag decides the table, so 10 and 11 are missing above and are ordered by date
    // among themselves.
    EXPECT_EQ(keysOf(store->importTable()), (std::vector<RecordKey>{11, 10}));
    // The import table alone, as the import screen loads it, comes the same.
    store->LoadTransactions(store->importTable(), syncImported);
    EXPECT_EQ(keysOf(store->importTable()), (std::vector<RecordKey>{11, 10}));
}

TEST_F(StoreTest, ALargeRegisterLoadsInTheOrderOfTheDateIndex)
{
    // Enough transactions that they are read in shares by several threads; dates in no order,
    // with many ties, some past 2^31, some missing.
    constexpr std::int32_t count = 30000;
    auto transactions = volume->openDatabase("QuorvelMoney_Transaction", std::nullopt);
    {
        // One batch around all the writes, so they are committed once at the end.
        RecordStore::Batch batch(*store);
        for (std::int32_t i = 0; i < count; ++i) {
            objectstore::Record r;
            r.add(schema::X1, i + 1);
            // Every 101st record has no date. The others spread over 997 days at 24 hours each,
            // about 30 to a day: i = 1 gives day 940, so 22560. Every 13th gets 2^31 on top, which
            // is negative as stored. The product stays below 2^31 for this count; a much larger
            // one would overflow.
            if (i % 101 != 0)
                r.add(schema::X2, std::int32_t(std::uint32_t(i * 7919 % 997) * 24 + (i % 13 == 0 ? 0x80000000u : 0u)));
            r.add(schema::X7, std::u16string(u"Payee ") + char16_t(u'A' + i % 20));
            r.add(schema::X12, std::int32_t{syncCreated});
            ASSERT_NE(transactions->writeNew(r), 0u);
        }
        ASSERT_TRUE(batch.commit());
    }
    // What a read through the date index gives, put in unsigned date order by a stable sort.
    auto byDate = volume->openDatabase("QuorvelMoney_Transaction", schema::X2);
    std::vector<std::pair<std::uint32_t, RecordKey>> expected;
    for (RecordId id = byDate->seekFirst(); id != 0; id = byDate->seekNext()) {
        objectstore::Record r;
        ASSERT_TRUE(byDate->readCurrent(r));
        // A missing date becomes 0 here, just as it reads after loading.
        expected.emplace_back(std::uint32_t(value<std::int32_t>(r, schema::X2)), RecordKey(value<std::int32_t>(r, schema::X1)));
    }
    // The index puts the negative dates first, while the register counts them as unsigned and so
    // puts them last. The sort has to be stable, since records of equal date must keep their order
    // from the index.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RecordKey> expectedKeys;
    for (const auto& [date, key] : expected)
        expectedKeys.push_back(key);

    store->Refresh(Reload::Yes);
    ASSERT_EQ(store->registerTable().Count(), std::size_t(count));
    EXPECT_TRUE(keysOf(store->registerTable()) == expectedKeys);
    // Key 2 was written with i = 1, so its letter is B. This shows that the texts stay with their
    // records when several threads read them.
    EXPECT_EQ(store->registerTable().FindByKey(2)->payee, u"Payee B");
}

TEST_F(StoreTest, ADateThatIsNoThirtyTwoBitIntegerLoadsAtTheDayItReadsAs)
{
    // A record this program did not write: its date holds 2^32 + 24, which reads as 24 (one
    // day) and sorts after every 32-bit date in the date index, whose cursor never got past it.
    // It loads among the records of that day, in the order they were stored.
    auto transactions = volume->openDatabase("QuorvelMoney_Transaction", std::nullopt);
    for (std::int32_t key : {1, 2, 3}) {
        objectstore::Record r;
        r.add(schema::X1, key);
        r.add(schema::X2, std::int32_t(day(1)));
        r.add(schema::X12, std::int32_t{syncCreated});
        ASSERT_NE(transactions->writeNew(r), 0u);
    }
    // A second connection straight to the database file, because the store writes dates as 32-bit
    // integers and could not produce this value.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((volume->folder() / "store.sqlite").c_str(), &db), SQLITE_OK);
    // The transaction database is the sixth made, so its table is db_6.
    const int rc = sqlite3_exec(db, "UPDATE db_6 SET p5802 = 4294967320 WHERE p5801 = 1", nullptr, nullptr, nullptr);
    // Read before the connection is closed. The checks wait until after the close, so a failed one
    // does not leave the connection open.
    const int changed = sqlite3_changes(db);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    // Exactly one row must have changed. If the table or column were another one, the records
    // would stay ordinary and the test would pass without testing anything.
    ASSERT_EQ(changed, 1);

    store->Refresh(Reload::Yes);
    // Record 1 stays in front of the two others of its day, although the index sorts it behind
    // them.
    EXPECT_EQ(keysOf(store->registerTable()), (std::vector<RecordKey>{1, 2, 3}));
    EXPECT_EQ(store->registerTable().At(0).date, day(1));
}

TEST_F(StoreTest, TransactionsWithoutRegisterFlagsStayOutOfTheRegister)
{
    const Account bank = addAccount(u"Bank");
    Transaction imported;
    imported.accountKey = bank.key;
    imported.amount = 7;
    imported.flags = syncImported;
    ASSERT_TRUE(store->AddTransaction(imported, CreatePartner::No, Recompute::No));
    Transaction none;
    none.accountKey = bank.key;
    // Neither a register flag nor the import flag, so the record is stored but belongs to no
    // table.
    none.flags = 0;
    ASSERT_TRUE(store->AddTransaction(none, CreatePartner::No, Recompute::No));

    store->Refresh(Reload::Yes);
    EXPECT_EQ(store->registerTable().Count(), 0u);
    store->LoadTransactions(store->importTable(), syncImported);
    // Two records are stored and one is loaded; the record with flags 0 stays out of this table as
    // well.
    ASSERT_EQ(store->importTable().Count(), 1u);
    EXPECT_EQ(store->importTable().At(0).key, imported.key);
}

TEST_F(StoreTest, AReloadOrRestoreReleasesTheTextsOfRecordsThatAreGone)
{
    addAccount(u"Checking");
    // Drops texts nobody uses any more, perhaps from earlier tests, so the count below starts from
    // those in use.
    InternedText::releaseUnused();
    const std::size_t before = InternedText::pooledCount();
    std::vector<RecordId> gone;
    for (char16_t n : std::u16string_view(u"123"))
        gone.push_back(addTransaction(NewTransaction(u"Checking", today, -1)
                                          .withPayee(u"Gone payee " + std::u16string(1, n))
                                          .withReference(u"Gone " + std::u16string(1, n)))
                           .id);
    addTransaction(NewTransaction(u"Checking", today, -2).withPayee(u"Kept payee"));
    // Three payees and three references that go, plus the payee that is kept: 3 + 3 + 1 = 7.
    ASSERT_EQ(InternedText::pooledCount(), before + 7);
    // A copy outside the tables, as a screen holds the transaction it shows.
    const Transaction held = *store->registerTable().FindById(gone[0]);

    for (RecordId id : gone)
        ASSERT_TRUE(store->DeleteTransaction(id, Recompute::Yes));
    // The deletions above take the records away; the count is checked after the reload, which
    // releases their texts.
    store->Refresh(Reload::Yes);
    EXPECT_EQ(InternedText::pooledCount(), before + 3) << "the kept payee and the held copy's two texts stay";
    EXPECT_EQ(held.payee, u"Gone payee 1");
    EXPECT_EQ(held.reference, u"Gone 1");

    // A restore deletes everything and loads the tables again.
    ASSERT_TRUE(store->DeleteAll());
    store->OpenAll();
    store->Refresh(Reload::Yes);
    // The kept payee went with its record this time, so just the two texts of the held copy
    // remain.
    EXPECT_EQ(InternedText::pooledCount(), before + 2);
    // A text lives as long as something holds it, so the copy stays readable even after the whole
    // store was deleted.
    EXPECT_EQ(held.payee, u"Gone payee 1");
}

} // namespace
} // namespace qm::testing
