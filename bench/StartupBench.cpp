// The program's start-up as far as the first painted frame, headless: opening the store of the
// data folder, the application object with its UI context, the main frame with the screen host
// and every table loaded, and the first repaint of the device screen. Once on an empty store and
// once on the large generated data set (100,000 transactions). Beside the start on a store whose
// holding area holds the data set, the first opening of the Import QIF screen after that start
// (what a user waits for beyond the start to see the held transactions) and the later openings
// of that screen: their duplicates marked, the list filled and painted. Each start reports the
// heap and the resident memory it adds to what the process held before it.

#include "app/Application.h"
#include "bench/DataFolders.h"
#include "bench/MemoryUse.h"
#include "bench/RunningProgram.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/ui/EventLoop.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace qm::bench {
namespace {

constexpr double megabyte = 1024.0 * 1024.0;

void startUp(benchmark::State& state, const std::filesystem::path& folder)
{
    // The pictures lie in the build's program folder, not beside the benchmark.
    setenv("QUORVEL_MONEY_PROGRAM_DIR", QUORVEL_BENCH_PROGRAM_DIR, 1);
    std::size_t transactions = 0;
    std::size_t held = 0;
    malloc_trim(0);
    const double heapBefore = static_cast<double>(heapBytes());
    const double residentBefore = static_cast<double>(residentBytes());
    double heapStarted = 0;
    double residentStarted = 0;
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
        held = shell::UiContext::current().store().importTable().Count();
        state.PauseTiming();
        malloc_trim(0);
        heapStarted = static_cast<double>(heapBytes());
        residentStarted = static_cast<double>(residentBytes());
        state.ResumeTiming();
    }
    state.counters["transactions"] = static_cast<double>(transactions);
    state.counters["held"] = static_cast<double>(held);
    state.counters["heap_MB_started"] = (heapStarted - heapBefore) / megabyte;
    state.counters["resident_MB_started"] = (residentStarted - residentBefore) / megabyte;
}

void StartUpOnAnEmptyStore(benchmark::State& state) { startUp(state, emptyDataFolder()); }
BENCHMARK(StartUpOnAnEmptyStore)->Unit(benchmark::kMillisecond);

void StartUpOnTheLargeDataSet(benchmark::State& state) { startUp(state, largeDataFolder()); }
BENCHMARK(StartUpOnTheLargeDataSet)->Unit(benchmark::kMillisecond);

void StartUpOnTheHeldImport(benchmark::State& state) { startUp(state, heldImportDataFolder()); }
BENCHMARK(StartUpOnTheHeldImport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Each round starts the program (not timed) and opens the Import QIF screen from the account
// summary, as a user does who starts it to look at what the command line imported.
void OpenTheImportScreenFirstAfterTheStart(benchmark::State& state)
{
    const std::filesystem::path& folder = heldImportDataFolder();
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<RunningProgram> program(std::in_place, folder);
        if (!program->error().empty()) {
            state.SkipWithError(program->error().c_str());
            return;
        }
        state.ResumeTiming();
        program->show(shell::screens::qifImport);
        benchmark::DoNotOptimize(program->samplePixel());
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenTheImportScreenFirstAfterTheStart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// After a first opening (not timed), each round opens the Import QIF screen again from the
// account summary (not timed) and paints it.
void OpenTheImportScreenOnTheHeldImport(benchmark::State& state)
{
    RunningProgram program(heldImportDataFolder());
    if (!program.error().empty()) {
        state.SkipWithError(program.error().c_str());
        return;
    }
    program.show(shell::screens::qifImport);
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
