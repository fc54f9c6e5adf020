// Restore of a backup that holds many accounts or many categories and nothing else: every name a
// read meets is looked up among those read before it, so the restore shows whether that lookup
// scans (the time grows with the square of the count) or hashes (it grows with the count).
// And the restore of the backup of the generated data set (100,000 transactions: the read, the
// tables brought up to date and the linking of the transfer halves) beside sqlite3 importing the same rows as CSV,
// whole process, in the same run.

#include "bench/DataSetFiles.h"
#include "bench/QifStoreBench.h"
#include "interchange/QifContext.h"
#include "interchange/BackupRestore.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using namespace qm;
using namespace qm::interchange;

namespace {

enum class Names { Accounts, Categories };

std::u16string nameOf(std::size_t i)
{
    const std::string digits = std::to_string(i);
    return u"Name " + std::u16string(digits.begin(), digits.end());
}

// A backup written by the writer from a store that holds only the accounts or only the
// categories (beside the automatic "Default").
std::filesystem::path backupWith(Names names, std::size_t count, bench::ScratchStore& source)
{
    RecordStore& store = source.store();
    {
        RecordStore::Batch batch(store);
        for (std::size_t i = 0; i < count; ++i) {
            if (names == Names::Accounts) {
                Account a;
                a.name = nameOf(i);
                a.typeCode = u"Bank";
                store.AddAccount(a, SortAccounts::No);
            } else {
                Category c;
                c.fullName = nameOf(i);
                c.kind = i % 4 == 0 ? u'I' : u'E';
                store.AddCategory(c, Recompute::No);
            }
        }
        if (!batch.commit())
            throw std::runtime_error("cannot write the names");
    }
    store.Refresh(Reload::Yes);
    const auto path = source.folder() / "names.uqif";
    if (!writeBackup(store, path))
        throw std::runtime_error("cannot write the backup");
    return path;
}

void restoreNames(benchmark::State& state, Names names)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    bench::ScratchStore source;
    const auto path = backupWith(names, count, source);
    std::size_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::ScratchStore>();
        state.ResumeTiming();
        RecordStore& store = target->store();
        if (restoreBackup(store, path).outcome != RestoreOutcome::Restored) {
            state.SkipWithError("the restore failed");
            return;
        }
        state.PauseTiming();
        loaded = names == Names::Accounts ? store.accounts().Count(WithAll::No) : store.categories().Count();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["loaded"] = double(loaded);
}

void RestoreManyAccounts(benchmark::State& state) { restoreNames(state, Names::Accounts); }
void RestoreManyCategories(benchmark::State& state) { restoreNames(state, Names::Categories); }

// The backup of the generated data set, and its register as CSV, one row per transaction.
struct LargeBackup {
    std::filesystem::path backup;
    std::filesystem::path csv;
};

const LargeBackup& largeBackup()
{
    static const LargeBackup files = [] {
        bench::ScratchStore& data = bench::ScratchStore::generated();
        LargeBackup made{data.folder() / "large.uqif", data.folder() / "large.csv"};
        if (!writeBackup(data.store(), made.backup))
            throw std::runtime_error("cannot write the backup");
        bench::writeRegisterCsv(data.store(), made.csv);
        return made;
    }();
    return files;
}

void RestoreTheLargeBackup(benchmark::State& state)
{
    const LargeBackup& files = largeBackup();
    std::size_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::ScratchStore>();
        state.ResumeTiming();
        if (restoreBackup(target->store(), files.backup).outcome != RestoreOutcome::Restored) {
            state.SkipWithError("the restore failed");
            return;
        }
        state.PauseTiming();
        loaded = target->store().registerTable().Count();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["transactions"] = double(loaded);
}

void SqliteCsvImportOfTheSameRows(benchmark::State& state)
{
    if (std::system("command -v sqlite3 >/dev/null") != 0) {
        state.SkipWithError("sqlite3 is not installed (apt-get install sqlite3)");
        return;
    }
    const LargeBackup& files = largeBackup();
    const auto database = files.csv.parent_path() / "csv.sqlite";
    const std::string command = "sqlite3 " + database.string() + " '.import --csv " + files.csv.string() + " register'";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(database);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
}

} // namespace

BENCHMARK(RestoreTheLargeBackup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(SqliteCsvImportOfTheSameRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(RestoreManyAccounts)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(RestoreManyCategories)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
