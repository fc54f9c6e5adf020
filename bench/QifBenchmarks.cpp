// Export and import of a whole data set of 100,000 transactions, beside the bare scan of the same
// file (read it and count its lines), which is the floor any reader of the file stands on; and
// the import screen's work on the same file: the read into the holding area with the duplicate
// fingerprints, the acceptance into one account, and the export that reads itself back.

#include "bench/QifStoreBench.h"
#include "interchange/QifExportCheck.h"
#include "interchange/QifFile.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace qm;
using namespace qm::interchange;

namespace {

std::filesystem::path exported(QifEncoding encoding)
{
    bench::ScratchStore& data = bench::ScratchStore::generated();
    const auto path = data.folder() / (encoding == QifEncoding::Utf16 ? "all.uqif" : "all.qif");
    if (!std::filesystem::exists(path)) {
        QifContext context;
        QifWriter(data.store(), context).write(path, allAccountsId, registerFlagMask, encoding);
    }
    return path;
}

void BM_QifExport(benchmark::State& state, QifEncoding encoding)
{
    bench::ScratchStore& data = bench::ScratchStore::generated();
    QifContext context;
    const auto path = data.folder() / "export.out";
    for (auto _ : state)
        QifWriter(data.store(), context).write(path, allAccountsId, registerFlagMask, encoding);
    state.counters["transactions"] = double(data.store().registerTable().Count());
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}

// The file read in 4096-byte blocks with its line ends counted: no conversion, no store.
void BM_QifFileScan(benchmark::State& state, QifEncoding encoding)
{
    const auto path = exported(encoding);
    std::size_t lines = 0;
    for (auto _ : state) {
        const QifFile file = openForReading(path);
        char block[4096];
        std::size_t count = 0;
        lines = 0;
        while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) {
            for (const char* p = block; (p = static_cast<const char*>(std::memchr(p, '\n', block + count - p))); ++p)
                ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

// The reader into an empty store, all of it in one store batch (the reload of the tables that
// the callers run afterwards is the store's own benchmark).
void BM_QifImport(benchmark::State& state, QifEncoding encoding)
{
    const auto path = exported(encoding);
    std::size_t transactions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::ScratchStore>();
        state.ResumeTiming();
        QifContext context;
        QifReader(target->store(), context).read(path, syncAccepted, encoding);
        state.PauseTiming();
        transactions = target->store().registerTable().Count();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["transactions"] = double(transactions);
}

// The data set's 8-bit file read into the holding area of an empty store as the import screen
// reads it: the reader, and the tables brought up to date from what it appended.
RecordId readIntoHoldingArea(bench::ScratchStore& target)
{
    QifContext context;
    RecordStore& store = target.store();
    const std::size_t readFrom = store.registerTable().Count();
    QifReader(store, context).read(exported(QifEncoding::Bytes8), syncImported, QifEncoding::Bytes8);
    store.RefreshAfterRead(readFrom);
    store.EndImportRead();
    // The file's first account: the target the screen marks duplicates for.
    return store.accounts().EntryAt(0, WithAll::No)->id;
}

void BM_ImportIntoHoldingArea(benchmark::State& state)
{
    std::size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::ScratchStore>();
        state.ResumeTiming();
        readIntoHoldingArea(*target);
        state.PauseTiming();
        held = target->store().importTable().Count();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["held"] = double(held);
}

// The fingerprints of the whole holding area against the register, as the screen marks them.
void BM_ImportFingerprints(benchmark::State& state)
{
    bench::ScratchStore target;
    const RecordId account = readIntoHoldingArea(target);
    std::size_t marked = 0;
    for (auto _ : state)
        marked = target.store().ImportDuplicates(account).size();
    state.counters["held"] = double(target.store().importTable().Count());
    state.counters["marked"] = double(marked);
}

// Everything the holding area holds accepted, each into the account the file names for it, with
// the duplicates counted first as the screen asks about them.
void BM_AcceptImport(benchmark::State& state)
{
    std::size_t accepted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::ScratchStore>();
        readIntoHoldingArea(*target);
        state.ResumeTiming();
        const ImportAcceptance answers{allAccountsId};
        benchmark::DoNotOptimize(target->store().CountDuplicates(answers));
        accepted = target->store().AcceptImport(answers).accepted;
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["accepted"] = double(accepted);
}

// The export of every account, written beside its place, read back and compared, then renamed.
void BM_QifExportChecked(benchmark::State& state)
{
    bench::ScratchStore& data = bench::ScratchStore::generated();
    const auto path = data.folder() / "checked.qif";
    ExportOutcome outcome = ExportOutcome::NotWritten;
    for (auto _ : state)
        outcome = exportChecked(data.store(), path, allAccountsId, registerFlagMask);
    if (outcome != ExportOutcome::Exported)
        state.SkipWithError("the export did not read back as meant");
    state.counters["transactions"] = double(data.store().registerTable().Count());
}

// The self-check's part of it: the data set's file read back into a scratch store and counted.
void BM_QifExportReadBack(benchmark::State& state)
{
    const auto path = exported(QifEncoding::Bytes8);
    for (auto _ : state)
        benchmark::DoNotOptimize(figuresInFile(path));
}

} // namespace

BENCHMARK(BM_ImportIntoHoldingArea)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportFingerprints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceptImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QifExportChecked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QifExportReadBack)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_QifFileScan, Bytes8, QifEncoding::Bytes8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QifFileScan, Utf16, QifEncoding::Utf16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QifExport, Bytes8, QifEncoding::Bytes8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QifExport, Utf16, QifEncoding::Utf16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QifImport, Bytes8, QifEncoding::Bytes8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_QifImport, Utf16, QifEncoding::Utf16)->Unit(benchmark::kMillisecond)->Iterations(3);
