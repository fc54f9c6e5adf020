// The program's start-up as far as the first painted frame, headless: opening the store of the
// data folder, the application object with its UI context, the main frame with the screen host
// and every table loaded, and the first repaint of the device screen. Once on an empty store and
// once on the large generated data set (100,000 transactions). Beside the start on a store whose
// holding area holds the data set, opening the Import QIF screen there and painting it: the
// held transactions loaded, their duplicates marked and the list filled.

#include "app/Application.h"
#include "bench/DataFolders.h"
#include "bench/RunningProgram.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/ui/EventLoop.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qm::bench {
namespace {

void startUp(benchmark::State& state, const std::filesystem::path& folder)
{
    // The pictures lie in the build's program folder, not beside the benchmark.
    setenv("QUORVEL_MONEY_PROGRAM_DIR", QUORVEL_BENCH_PROGRAM_DIR, 1);
    std::size_t transactions = 0;
    for (auto _ : state) {
        auto opened = objectstore::Volume::open(folder);
        if (!opened.volume) {
            state.SkipWithError(opened.message.c_str());
            return;
        }
        backend::HeadlessBackend backend;
        ui::EventLoop loop(backend);
        app::Application application(loop, *opened.volume);
        application.startUp({});
        benchmark::DoNotOptimize(loop.screen().bitmap().pixel(120, 200));
        transactions = shell::UiContext::current().store().registerTable().Count();
    }
    state.counters["transactions"] = static_cast<double>(transactions);
}

void StartUpOnAnEmptyStore(benchmark::State& state) { startUp(state, emptyDataFolder()); }
BENCHMARK(StartUpOnAnEmptyStore)->Unit(benchmark::kMillisecond);

void StartUpOnTheLargeDataSet(benchmark::State& state) { startUp(state, largeDataFolder()); }
BENCHMARK(StartUpOnTheLargeDataSet)->Unit(benchmark::kMillisecond);

void StartUpOnTheHeldImport(benchmark::State& state) { startUp(state, heldImportDataFolder()); }
BENCHMARK(StartUpOnTheHeldImport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Each round opens the Import QIF screen from the account summary (not timed) and paints it.
void OpenTheImportScreenOnTheHeldImport(benchmark::State& state)
{
    RunningProgram program(heldImportDataFolder());
    if (!program.error().empty()) {
        state.SkipWithError(program.error().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        program.show(shell::screens::accountSummary);
        state.ResumeTiming();
        program.show(shell::screens::qifImport);
        benchmark::DoNotOptimize(program.samplePixel());
    }
    state.counters["held"] = double(program.store().importTable().Count());
}
BENCHMARK(OpenTheImportScreenOnTheHeldImport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
} // namespace qm::bench
