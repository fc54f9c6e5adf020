// The chart screens' numbers over a register of 100,000 transactions: a monthly period series of
// the standard 15 slots, and the pie's totals by category (split lines included) and by payee.

#include "bench/QifStoreBench.h"
#include "graphs/GraphData.h"

#include <benchmark/benchmark.h>

using namespace qm;
using namespace qm::graphs;

namespace {

void BM_GraphPeriodSeries(benchmark::State& state)
{
    bench::ScratchStore& data = bench::ScratchStore::generated();
    GraphData graph;
    const CalendarDate lastYear = bench::dataSetToday() - 365 * 24;
    for (auto _ : state) {
        graph.buildPeriodSeries(data.store(), allAccountsId, lastYear, u'M', Transfers::Include, 15);
        benchmark::DoNotOptimize(graph.bucketAt(1)->net);
    }
    state.counters["transactions"] = double(data.store().registerTable().Count());
}

void BM_GraphEntityTotals(benchmark::State& state, Grouping grouping)
{
    bench::ScratchStore& data = bench::ScratchStore::generated();
    GraphData graph;
    std::size_t kept = 0;
    for (auto _ : state) {
        kept = graph.buildEntityTotals(data.store(), grouping, FlowKind::Expense, allAccountsId, 0, 0xFFFFFFFF,
                                       Transfers::Include);
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = double(kept);
}

} // namespace

BENCHMARK(BM_GraphPeriodSeries)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphEntityTotals, ByCategory, Grouping::ByCategory)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphEntityTotals, ByPayee, Grouping::ByPayee)->Unit(benchmark::kMillisecond);
