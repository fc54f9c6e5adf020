// The object store against bare SQLite on the program's largest database: 100,000 records of
// the Transaction shape (twelve properties X1..X12) written in one batch, then read back in the
// order of X2. Each object-store benchmark has a baseline beside it that does the same work with
// the plain sqlite3 API: the same pragmas and text encoding, the same table and index, prepared
// statements and one transaction, and that reads every column into the same record struct.
// The figure that matters is each pair's ratio. ObjectStoreOpen adds what a start-up on such a
// store costs.

#include "platform/objectstore/ObjectStore.h"
#include "platform/testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace qm::objectstore;

namespace {

constexpr int recordCount = 100'000;
constexpr PropertyId x1 = 0x5801;

// One Transaction record as the program holds it.
struct Transaction {
    // The fields stand in the order of the properties 0x5801 to 0x580C. Their exact types matter,
    // because fromRecord asks for the same types when it takes the values out.
    std::int32_t key = 0, date = 0, accountKey = 0, categoryKey = 0, transferAccountKey = 0, partnerKey = 0;
    std::u16string payee, reference;
    double amount = 0;
    std::int16_t status = 0;
    std::int32_t splitCount = 0, flags = 0;
};

// Every value follows from the index alone, without random numbers, so both sides of each pair
// write the same records on every run.
std::vector<Transaction> makeTransactions()
{
    std::vector<Transaction> all(recordCount);
    for (int i = 0; i < recordCount; ++i) {
        auto& t = all[i];
        t.key = i + 1;
        // The remainder is taken before the multiplication by 24: i = 1 gives 1,000,000 + 7919 *
        // 24 = 1,190,056. As 7919 shares no factor with 50,000, each date comes up exactly twice
        // in 100,000 records. The largest product is about 792 million, which fits an int.
        t.date = 1'000'000 + (i * 7919) % 50'000 * 24; // scattered dates, with ties
        t.accountKey = 1 + i % 7;
        t.categoryKey = 100 + i % 40;
        // Every 13th record is a transfer. The shift by 3 within 7 keeps the two accounts apart: i
        // = 13 has account 7 and transfer account 3.
        t.transferAccountKey = i % 13 == 0 ? 1 + (i + 3) % 7 : 0;
        // Names the key after this record's own, since key is i + 1.
        t.partnerKey = t.transferAccountKey ? i + 2 : 0;
        // Payee lengths vary from 15 to 31 characters: i = 27 gives 'B' followed by 10 times 'x'.
        t.payee = u"Payee number " + std::u16string(1, char16_t(u'A' + i % 26)) + u" " +
                  std::u16string(std::size_t(i % 17), u'x');
        // Every third reference is empty, so empty text is written and read back too.
        t.reference = i % 3 == 0 ? u"" : u"REF-" + std::u16string(1, char16_t(u'0' + i % 10));
        // The sign alternates, negative for odd i: -0.01 for i = 1 and 0.02 for i = 2.
        t.amount = (i % 2 ? -1 : 1) * (i % 100'000) / 100.0;
        t.status = std::int16_t(i % 3);
        t.splitCount = 0;
        t.flags = 0x20;
    }
    return all;
}

const std::vector<Transaction>& transactions()
{
    // Built on the first call and then kept to the end of the process. The SQLite side binds
    // pointers into these strings without copying, so the vector must not change while it writes.
    static const auto all = makeTransactions();
    return all;
}

// The order matters: newStore takes the first sortOrderCount entries, so a count of 1 means 0x5802
// (the date) alone. newBaseline picks its columns in the same order.
const SortOrder sortOrders[] = {{0x5802, PropertyType::I32},
                                {0x5801, PropertyType::I32},
                                {0x5803, PropertyType::I32},
                                {0x5804, PropertyType::I32}};

// The ids must match the cases in fromRecord, and each value is stored under its field's type,
// which is what fromRecord asks for.
Record toRecord(const Transaction& t)
{
    Record r;
    r.add(0x5801, t.key);
    r.add(0x5802, t.date);
    r.add(0x5803, t.accountKey);
    r.add(0x5804, t.categoryKey);
    r.add(0x5805, t.transferAccountKey);
    r.add(0x5806, t.partnerKey);
    r.add(0x5807, t.payee);
    r.add(0x5808, t.reference);
    r.add(0x5809, t.amount);
    r.add(0x580A, t.status);
    r.add(0x580B, t.splitCount);
    r.add(0x580C, t.flags);
    return r;
}

// Goes by property id, so the order within the record does not matter. A missing property leaves
// its field at the default, and a value of another type makes std::get throw.
Transaction fromRecord(const Record& r)
{
    Transaction t;
    for (const auto& p : r.properties()) {
        switch (p.id) {
        case 0x5801: t.key = std::get<std::int32_t>(p.value); break;
        case 0x5802: t.date = std::get<std::int32_t>(p.value); break;
        case 0x5803: t.accountKey = std::get<std::int32_t>(p.value); break;
        case 0x5804: t.categoryKey = std::get<std::int32_t>(p.value); break;
        case 0x5805: t.transferAccountKey = std::get<std::int32_t>(p.value); break;
        case 0x5806: t.partnerKey = std::get<std::int32_t>(p.value); break;
        case 0x5807: t.payee = std::get<std::u16string>(p.value); break;
        case 0x5808: t.reference = std::get<std::u16string>(p.value); break;
        case 0x5809: t.amount = std::get<double>(p.value); break;
        case 0x580A: t.status = std::get<std::int16_t>(p.value); break;
        case 0x580B: t.splitCount = std::get<std::int32_t>(p.value); break;
        case 0x580C: t.flags = std::get<std::int32_t>(p.value); break;
        }
    }
    return t;
}

using TempFolder = qm::testing::TemporaryFolder;

// The object store ------------------------------------------------------------------------------

std::unique_ptr<Volume> newStore(const std::filesystem::path& folder, int sortOrderCount)
{
    // Setup failures abort the process, here and in the baseline, so that no figure comes from a
    // store that was only partly made.
    auto volume = Volume::open(folder).volume;
    if (!volume || !volume->createDatabase("QuorvelMoney_Transaction", 0x4D4F4E59,
                                           std::span(sortOrders, std::size_t(sortOrderCount))))
        std::abort();
    return volume;
}

void writeAll(Volume& volume)
{
    auto db = volume.openDatabase("QuorvelMoney_Transaction", 0x5802);
    // One batch around all the writes matches the single BEGIN and COMMIT of the baseline; its
    // commit is part of the measured work.
    Volume::Batch batch(volume);
    for (const auto& t : transactions()) {
        if (!db->writeNew(toRecord(t)))
            std::abort();
    }
    if (!batch.commit())
        std::abort();
}

void ObjectStoreWrite(benchmark::State& state)
{
    // Builds the shared records before the loop, so that the first round does not time their
    // making.
    transactions();
    for (auto _ : state) {
        state.PauseTiming();
        // Each round writes into a new, empty store. Making and removing it happens while the
        // clock is stopped.
        auto folder = std::make_unique<TempFolder>();
        auto volume = newStore(folder->path(), int(state.range(0)));
        state.ResumeTiming();
        writeAll(*volume);
        state.PauseTiming();
        // The volume is closed before the folder holding its files is deleted.
        volume.reset();
        folder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void ObjectStoreRead(benchmark::State& state)
{
    TempFolder folder;
    // The store is filled once, ahead of the loop; the rounds only read it.
    auto volume = newStore(folder.path(), 1);
    writeAll(*volume);
    for (auto _ : state) {
        // Opening the database with 0x5802 chooses the date order that the check below relies on,
        // and is timed with each round.
        auto db = volume->openDatabase("QuorvelMoney_Transaction", 0x5802);
        Record r;
        int count = 0;
        // The smallest date is 1,000,000, so 0 lets the first record pass.
        std::int32_t lastDate = 0;
        // The seek calls move the position that readCurrent reads from, and an id of 0 ends the
        // walk.
        for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext()) {
            if (!db->readCurrent(r))
                std::abort();
            const Transaction t = fromRecord(r);
            // Equal dates are allowed, as each date occurs twice; a smaller one means the order is
            // wrong and the figure would be worthless.
            if (t.date < lastDate)
                std::abort();
            lastDate = t.date;
            benchmark::DoNotOptimize(t);
            ++count;
        }
        // Catches a walk that ended early, which would otherwise look like a fast read.
        if (count != recordCount)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}

// Start-up: opening a store of that size, with its checks, and closing it again.
void ObjectStoreOpen(benchmark::State& state)
{
    TempFolder folder;
    // The temporary store lives until the end of this statement, so it is closed before the loop
    // opens the folder again. It has all four sort orders.
    writeAll(*newStore(folder.path(), 4));
    for (auto _ : state) {
        auto volume = Volume::open(folder.path()).volume;
        if (!volume)
            std::abort();
    }
}

// Bare SQLite -----------------------------------------------------------------------------------

void exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    // The length -1 makes SQLite read up to the terminating zero. The caller has to finalize the
    // statement.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        std::abort();
    return s;
}

// The same file settings and the same table and indexes as the object store makes.
sqlite3* newBaseline(const std::filesystem::path& folder, int sortOrderCount)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((folder / "baseline.sqlite").c_str(), &db) != SQLITE_OK)
        std::abort();
    // The encoding comes first because SQLite no longer changes it once the database has been
    // created. p5809 has no declared type, so the bound double is stored without conversion.
    exec(db, "PRAGMA encoding = 'UTF-16be'; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
             "CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, p5801 INTEGER, p5802 INTEGER, p5803 INTEGER,"
             " p5804 INTEGER, p5805 INTEGER, p5806 INTEGER, p5807 TEXT, p5808 TEXT, p5809, p580A INTEGER,"
             " p580B INTEGER, p580C INTEGER)");
    for (int k = 0; k < sortOrderCount; ++k) {
        // Follows the order of sortOrders, so an equal count gives both sides indexes on the same
        // columns. With id as the second column, the index can deliver the ORDER BY p5802, id of
        // BaselineRead without a separate sort.
        const std::string column = k == 0 ? "p5802" : k == 1 ? "p5801" : k == 2 ? "p5803" : "p5804";
        exec(db, "CREATE INDEX t_s" + std::to_string(k) + " ON t(" + column + ", id)");
    }
    return db;
}

void baselineWriteAll(sqlite3* db)
{
    // Prepared once and reused for every record. The NULL lets SQLite assign the id, and parameter
    // 1 is therefore p5801.
    sqlite3_stmt* s = prepare(db, "INSERT INTO t(id, p5801, p5802, p5803, p5804, p5805, p5806, p5807, p5808, p5809,"
                                  " p580A, p580B, p580C) VALUES(NULL, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    // Without this each INSERT would be a transaction of its own and would be synchronised to the
    // disk alone.
    exec(db, "BEGIN");
    for (const auto& t : transactions()) {
        sqlite3_bind_int(s, 1, t.key);
        sqlite3_bind_int(s, 2, t.date);
        sqlite3_bind_int(s, 3, t.accountKey);
        sqlite3_bind_int(s, 4, t.categoryKey);
        sqlite3_bind_int(s, 5, t.transferAccountKey);
        sqlite3_bind_int(s, 6, t.partnerKey);
        // The length is in bytes, so 15 characters are passed as 30. SQLITE_STATIC promises that
        // the text stays in place until it is no longer bound, which the static vector ensures.
        sqlite3_bind_text16(s, 7, t.payee.data(), int(t.payee.size() * 2), SQLITE_STATIC);
        sqlite3_bind_text16(s, 8, t.reference.data(), int(t.reference.size() * 2), SQLITE_STATIC);
        sqlite3_bind_double(s, 9, t.amount);
        sqlite3_bind_int(s, 10, t.status);
        sqlite3_bind_int(s, 11, t.splitCount);
        sqlite3_bind_int(s, 12, t.flags);
        if (sqlite3_step(s) != SQLITE_DONE)
            std::abort();
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(s);
    }
    exec(db, "COMMIT");
    sqlite3_finalize(s);
}

std::u16string text16(sqlite3_stmt* s, int column)
{
    // The text is fetched before its length: the first call brings the value into UTF-16, and
    // sqlite3_column_bytes16 then gives the size of that form in bytes, hence the division by 2.
    const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(s, column));
    return std::u16string(data, std::size_t(sqlite3_column_bytes16(s, column)) / 2);
}

void BaselineWrite(benchmark::State& state)
{
    transactions();
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<TempFolder>();
        sqlite3* db = newBaseline(folder->path(), int(state.range(0)));
        state.ResumeTiming();
        baselineWriteAll(db);
        state.PauseTiming();
        // The statement was finalized in baselineWriteAll, so the connection can close here,
        // before its folder is removed.
        sqlite3_close(db);
        folder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void BaselineRead(benchmark::State& state)
{
    TempFolder folder;
    sqlite3* db = newBaseline(folder.path(), 1);
    baselineWriteAll(db);
    // Prepared once for all rounds. Its columns stand in the order of the struct's fields, and the
    // reads below count them from 0, whereas bound parameters count from 1.
    sqlite3_stmt* s = prepare(db, "SELECT p5801, p5802, p5803, p5804, p5805, p5806, p5807, p5808, p5809, p580A,"
                                  " p580B, p580C FROM t ORDER BY p5802, id");
    for (auto _ : state) {
        int count = 0;
        std::int32_t lastDate = 0;
        // An error ends this loop just as the last row does; the count below tells the two apart.
        while (sqlite3_step(s) == SQLITE_ROW) {
            Transaction t;
            t.key = sqlite3_column_int(s, 0);
            t.date = sqlite3_column_int(s, 1);
            t.accountKey = sqlite3_column_int(s, 2);
            t.categoryKey = sqlite3_column_int(s, 3);
            t.transferAccountKey = sqlite3_column_int(s, 4);
            t.partnerKey = sqlite3_column_int(s, 5);
            t.payee = text16(s, 6);
            t.reference = text16(s, 7);
            t.amount = sqlite3_column_double(s, 8);
            t.status = std::int16_t(sqlite3_column_int(s, 9));
            t.splitCount = sqlite3_column_int(s, 10);
            t.flags = sqlite3_column_int(s, 11);
            if (t.date < lastDate)
                std::abort();
            lastDate = t.date;
            benchmark::DoNotOptimize(t);
            ++count;
        }
        // Rewinds the statement, so that the next round starts again at the first row.
        sqlite3_reset(s);
        if (count != recordCount)
            std::abort();
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * recordCount);
}

} // namespace

// Argument: the number of sort orders, so of indexes (1: X2 only; 4: X2, X1, X3, X4 as the
// program creates the Transaction database).
BENCHMARK(ObjectStoreWrite)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
// Takes the same arguments as ObjectStoreWrite, so results with equal arguments form a pair. Real
// time counts the waiting for the disk, which CPU time would leave out.
BENCHMARK(BaselineWrite)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ObjectStoreRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectStoreOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BaselineRead)->Unit(benchmark::kMillisecond);
