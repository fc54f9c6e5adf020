// Export and import of a whole data set of 100,000 transactions, beside the bare scan of the same
// file (read it and count its lines), which is the floor any reader of the file stands on.

#include "bench/QifStoreBench.h"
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

} // namespace

BENCHMARK_CAPTURE(BM_QifFileScan, Bytes8, QifEncoding::Bytes8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QifFileScan, Utf16, QifEncoding::Utf16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QifExport, Bytes8, QifEncoding::Bytes8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QifExport, Utf16, QifEncoding::Utf16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QifImport, Bytes8, QifEncoding::Bytes8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_QifImport, Utf16, QifEncoding::Utf16)->Unit(benchmark::kMillisecond)->Iterations(3);
