// The record store at the size of a large register (100,000 transactions, or as many as
// QUORVEL_BENCH_TRANSACTIONS says): a full reload beside a bare SQLite scan of the same rows, one
// change with recompute, saving an edited split transaction beside the floor of any save (one
// durable write and the totals pass), a replace that moves the date, the filter the new-entry
// screen's list runs after a save (on its own and after each of the replaces that move the date),
// the recompute alone, and the memory a loaded transaction takes.

#include "bench/FinanceDataSet.h"
#include "bench/MemoryUse.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/testing/TemporaryFolder.h"
#include "store/RecordStore.h"
#include "store/RegisterRows.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace qm::bench {
namespace {

struct GeneratedStore {
    testing::TemporaryFolder folder;
    std::unique_ptr<objectstore::Volume> volume;
    std::unique_ptr<SessionState> session;
    std::unique_ptr<RecordStore> store;
    std::filesystem::path bareFile;
};

// The same transaction rows in a plain SQLite table, one column per property, indexed by date as
// the store reads them.
void writeBareCopy(const TransactionTable& transactions, const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE tx (id INTEGER PRIMARY KEY, x1 INTEGER, x2 INTEGER, x3 INTEGER, x4 INTEGER, x5 INTEGER,"
                 " x6 INTEGER, x7 TEXT, x8 TEXT, x9 REAL, x10 INTEGER, x11 INTEGER, x12 INTEGER);"
                 "CREATE INDEX tx_x2 ON tx (x2); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tx VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (const Transaction& t : transactions.entries()) {
        const std::int64_t numbers[] = {t.id, t.key, t.date, t.accountKey, t.categoryKey, t.transferAccountKey, t.partnerKey};
        for (int i = 0; i < 7; ++i)
            sqlite3_bind_int64(insert, i + 1, numbers[i]);
        sqlite3_bind_text16(insert, 8, t.payee.str().data(), static_cast<int>(t.payee.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_text16(insert, 9, t.reference.str().data(), static_cast<int>(t.reference.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 10, t.amount);
        sqlite3_bind_int(insert, 11, t.status);
        sqlite3_bind_int64(insert, 12, t.splitCount);
        sqlite3_bind_int64(insert, 13, t.flags);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

GeneratedStore& generated()
{
    static const std::unique_ptr<GeneratedStore> g = [] {
        auto owned = std::make_unique<GeneratedStore>();
        GeneratedStore& s = *owned;
        auto opened = objectstore::Volume::open(s.folder.path());
        if (!opened.volume)
            throw std::runtime_error(opened.message);
        s.volume = std::move(opened.volume);
        s.session = std::make_unique<SessionState>(dataSetToday());
        s.store = std::make_unique<RecordStore>(*s.volume, *s.session);
        s.store->OpenAll();
        s.store->Refresh(Reload::Yes);
        if (!generateDataSet(*s.store, benchDataSetSize()))
            throw std::runtime_error("the data set could not be written");
        s.bareFile = s.folder.path() / "bare.sqlite";
        writeBareCopy(s.store->registerTable(), s.bareFile);
        return owned;
    }();
    return *g;
}

void FullReload(benchmark::State& state)
{
    RecordStore& store = *generated().store;
    for (auto _ : state)
        store.Refresh(Reload::Yes);
    state.counters["transactions"] = static_cast<double>(store.registerTable().Count());
}
BENCHMARK(FullReload)->Unit(benchmark::kMillisecond);

void BareSqliteScan(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(generated().bareFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12 FROM tx ORDER BY x2", -1,
                       &scan, nullptr);
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        double sum = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            for (int i = 0; i < 7; ++i)
                sum += static_cast<double>(sqlite3_column_int64(scan, i));
            // The texts as 16-bit characters, as the store reads them.
            std::u16string payee(static_cast<const char16_t*>(sqlite3_column_text16(scan, 7)),
                                 static_cast<std::size_t>(sqlite3_column_bytes16(scan, 7)) / 2);
            std::u16string reference(static_cast<const char16_t*>(sqlite3_column_text16(scan, 8)),
                                     static_cast<std::size_t>(sqlite3_column_bytes16(scan, 8)) / 2);
            sum += sqlite3_column_double(scan, 9) + sqlite3_column_int(scan, 10) + sqlite3_column_int64(scan, 11) +
                   sqlite3_column_int64(scan, 12) + static_cast<double>(payee.size() + reference.size());
            ++rows;
        }
        sqlite3_reset(scan);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
    state.counters["transactions"] = static_cast<double>(rows);
}
BENCHMARK(BareSqliteScan)->Unit(benchmark::kMillisecond);

// One transaction dated today, as the edit screen adds it; with Recompute::No only the writes.
void addOne(benchmark::State& state, Recompute recompute)
{
    RecordStore& store = *generated().store;
    const Account& account = *store.accounts().EntryAt(0, WithAll::No);
    const Category& category = *store.categories().KindAt(3, u'E');
    for (auto _ : state) {
        Transaction t;
        t.accountKey = account.key;
        t.categoryKey = category.key;
        t.date = dataSetToday();
        t.amount = -12.34;
        t.payee = u"Payee number 17";
        t.payeeId = store.payees().IdOfName(t.payee);
        t.flags = syncCreated;
        if (!store.AddTransaction(t, CreatePartner::No, recompute))
            state.SkipWithError("AddTransaction failed");
    }
}

void AddTransactionWithRecompute(benchmark::State& state)
{
    addOne(state, Recompute::Yes);
}
BENCHMARK(AddTransactionWithRecompute)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly();

void AddTransactionWritesOnly(benchmark::State& state)
{
    addOne(state, Recompute::No);
    generated().store->Refresh(Reload::No);
}
BENCHMARK(AddTransactionWritesOnly)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly();

void DeleteTransactionWithRecompute(benchmark::State& state)
{
    RecordStore& store = *generated().store;
    std::size_t step = 0;
    for (auto _ : state) {
        // Spread over the register, the middle on average: the entries after it have to move.
        TransactionTable& reg = store.registerTable();
        std::size_t at = reg.Count() * (step++ % 7 + 1) / 8;
        while (reg.At(at).id == 0) // a hole an earlier deletion left
            ++at;
        const RecordId id = reg.At(at).id;
        if (!store.DeleteTransaction(id, Recompute::Yes))
            state.SkipWithError("DeleteTransaction failed");
    }
}
BENCHMARK(DeleteTransactionWithRecompute)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly();

// Saving an edited split transaction of three lines as the edit screen does: its lines in the
// pending-splits list, then ReplaceTransaction with recompute. The transaction lies in the middle
// of the register, so the entries dated after it move when it is put back in place.
void ReplaceSplitTransactionWithRecompute(benchmark::State& state)
{
    RecordStore& store = *generated().store;
    TransactionTable& reg = store.registerTable();
    Transaction edited = reg.At(reg.Count() / 2);
    edited.transferAccountId = 0;
    edited.transferAccountKey = 0;
    const Category& food = *store.categories().KindAt(3, u'E');
    const Category& fuel = *store.categories().KindAt(4, u'E');
    const Category& rent = *store.categories().KindAt(5, u'E');
    for (auto _ : state) {
        SplitList& lines = store.pendingSplits();
        lines.Append(Split{0, 1, food.key, -30});
        lines.Append(Split{0, 2, fuel.key, -15.5});
        lines.Append(Split{0, 3, rent.key, -4.5});
        edited.amount = lines.Sum();
        edited.flags |= syncChanged;
        if (!store.ReplaceTransaction(edited, Recompute::Yes))
            state.SkipWithError("ReplaceTransaction failed");
    }
}
BENCHMARK(ReplaceSplitTransactionWithRecompute)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly();

// Saving a plain transaction of the middle of the register with its date a week later, then a
// week earlier again, as the edit screen does: the entries between the old and the new date move.
// With ThenList, each save is followed by the edit screen's list of the payee's transactions.
enum class ThenList { No, Yes };
void replaceMovingDate(benchmark::State& state, ThenList thenList)
{
    RecordStore& store = *generated().store;
    TransactionTable& reg = store.registerTable();
    const auto isPlain = [](const Transaction& t) { return t.splitCount == 0 && t.transferAccountId == 0; };
    std::size_t middle = reg.Count() / 2;
    while (!isPlain(reg.At(middle)))
        ++middle;
    Transaction edited = reg.At(middle);
    constexpr std::int32_t week = 7 * 24;
    std::int32_t shift = week;
    for (auto _ : state) {
        edited.date = static_cast<CalendarDate>(static_cast<std::int32_t>(edited.date) + shift);
        shift = -shift;
        edited.flags |= syncChanged;
        if (!store.ReplaceTransaction(edited, Recompute::Yes))
            state.SkipWithError("ReplaceTransaction failed");
        if (thenList == ThenList::Yes)
            benchmark::DoNotOptimize(reg.FilterBy(payeeFilter(edited.payeeId)));
    }
}
void ReplaceMovingDateWithRecompute(benchmark::State& state) { replaceMovingDate(state, ThenList::No); }
BENCHMARK(ReplaceMovingDateWithRecompute)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly();
void ReplaceMovingDateThenListThePayee(benchmark::State& state) { replaceMovingDate(state, ThenList::Yes); }
BENCHMARK(ReplaceMovingDateThenListThePayee)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly();

// The floor under any save with recompute: one durable write (one record written over in a batch
// of its own, committed with a sync) and the totals pass over the register.
void OneDurableWriteAndTotals(benchmark::State& state)
{
    RecordStore& store = *generated().store;
    TransactionTable& reg = store.registerTable();
    const RecordId id = reg.At(reg.Count() / 2).id;
    for (auto _ : state) {
        Transaction& t = *reg.FindById(id);
        t.status = t.status == statusPending ? statusCleared : statusPending;
        RecordStore::Batch batch(store);
        if (!store.UpdateTransactionRecord(t) || !batch.commit())
            state.SkipWithError("UpdateTransactionRecord failed");
        store.Refresh(Reload::No);
    }
}
BENCHMARK(OneDurableWriteAndTotals)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly();

// What the new-entry screen's list does after a save: the register filtered for one payee's
// transactions, as the list of that payee's earlier ones is filled.
void FilterOnePayee(benchmark::State& state)
{
    RecordStore& store = *generated().store;
    TransactionTable& reg = store.registerTable();
    const TransactionFilter filter = payeeFilter(store.payees().IdOfName(u"Payee number 17"));
    std::size_t shown = 0;
    for (auto _ : state)
        shown = reg.FilterBy(filter);
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(FilterOnePayee)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void RecomputeOnly(benchmark::State& state)
{
    RecordStore& store = *generated().store;
    for (auto _ : state)
        store.Refresh(Reload::No);
}
BENCHMARK(RecomputeOnly)->Unit(benchmark::kMillisecond);

// A second store loads the same data; the heap it holds afterwards (and the growth of resident
// memory, which freed memory of earlier runs can hide) divided by its transactions.
void MemoryPerLoadedTransaction(benchmark::State& state)
{
    GeneratedStore& g = generated();
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t heapBefore = heapBytes();
        const std::size_t residentBefore = residentBytes();
        auto session = std::make_unique<SessionState>(dataSetToday());
        auto store = std::make_unique<RecordStore>(*g.volume, *session);
        store->OpenAll();
        store->Refresh(Reload::Yes);
        malloc_trim(0);
        const double count = static_cast<double>(store->registerTable().Count());
        state.counters["heap_bytes_per_transaction"] = static_cast<double>(heapBytes() - heapBefore) / count;
        state.counters["resident_bytes_per_transaction"] =
            static_cast<double>(residentBytes() - residentBefore) / count;
        state.counters["entry_bytes"] = sizeof(Transaction);
    }
}
BENCHMARK(MemoryPerLoadedTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace qm::bench
