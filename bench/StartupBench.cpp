// The program's start-up as far as the first painted frame, headless: opening the store of the
// data folder, the application object with its UI context, the main frame with the screen host
// and every table loaded, and the first repaint of the device screen. Once on an empty store and
// once on the large generated data set (100,000 transactions).

#include "app/Application.h"
#include "bench/FinanceDataSet.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/ui/EventLoop.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qm::bench {
namespace {

// A data folder below the temporary folder, removed at the end of the run.
class DataFolder {
public:
    explicit DataFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("quorvel-bench-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path_);
    }
    ~DataFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const DataFolder& emptyStore()
{
    static const DataFolder folder("startup-empty");
    return folder;
}

const DataFolder& largeStore()
{
    static const DataFolder folder = [] {
        DataFolder made("startup-large");
        writeDataSetFolder(made.path());
        return made;
    }();
    return folder;
}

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

void StartUpOnAnEmptyStore(benchmark::State& state) { startUp(state, emptyStore().path()); }
BENCHMARK(StartUpOnAnEmptyStore)->Unit(benchmark::kMillisecond);

void StartUpOnTheLargeDataSet(benchmark::State& state) { startUp(state, largeStore().path()); }
BENCHMARK(StartUpOnTheLargeDataSet)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qm::bench
