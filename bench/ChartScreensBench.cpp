// Opening the two chart screens on the large data set (100,000 transactions) and painting them:
// the graph data built over the whole register, the chart laid out and the device screen
// repainted, as when the user opens the screen. The clock stands on the data set's last day, so
// that the charts' first ranges (the last 13 weeks, the last year) hold its latest transactions.
// Opening the account summary on the same data is the baseline. Redrawing an open chart screen,
// as every menu choice does, is timed too.

#include "app/Application.h"
#include "app/ScreenFactory.h"
#include "bench/DataFolders.h"
#include "bench/FinanceDataSet.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/ui/EventLoop.h"
#include "shell/UiContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace qm::bench {
namespace {

namespace screens = shell::screens;

// Sets the program's clock to 10:00 on the data set's last day.
void standOnTheLastDay()
{
    const std::optional<sys::LocalTime> last = sys::toLocalTime(TimeFromDate(dataSetToday()));
    char now[32];
    std::snprintf(now, sizeof now, "%04d-%02d-%02dT10:00", last->year, last->month, last->day);
    setenv("QUORVEL_MONEY_NOW", now, 1);
}

// Each round opens screen `target` (from screen `from`, not timed) and paints it.
void openAndPaint(benchmark::State& state, int target, int from)
{
    setenv("QUORVEL_MONEY_PROGRAM_DIR", QUORVEL_BENCH_PROGRAM_DIR, 1);
    standOnTheLastDay();
    auto opened = objectstore::Volume::open(largeDataFolder());
    if (!opened.volume) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    backend::HeadlessBackend backend;
    ui::EventLoop loop(backend);
    app::Application application(loop, *opened.volume);
    application.startUp(app::makeScreen);
    shell::ScreenHost& host = shell::UiContext::current().hostOf();
    for (auto _ : state) {
        state.PauseTiming();
        host.navigate(from, shell::NavigationMode::Plain, 0);
        loop.screen().repaint();
        state.ResumeTiming();
        host.navigate(target, shell::NavigationMode::Plain, 0);
        loop.screen().repaint();
        benchmark::DoNotOptimize(loop.screen().bitmap().pixel(120, 150));
    }
    state.counters["transactions"] = double(shell::UiContext::current().store().registerTable().Count());
}

// Each round redraws the open screen `target` as a menu choice does (the screen entered again and
// painted), the data unchanged.
void redraw(benchmark::State& state, int target)
{
    setenv("QUORVEL_MONEY_PROGRAM_DIR", QUORVEL_BENCH_PROGRAM_DIR, 1);
    standOnTheLastDay();
    auto opened = objectstore::Volume::open(largeDataFolder());
    if (!opened.volume) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    backend::HeadlessBackend backend;
    ui::EventLoop loop(backend);
    app::Application application(loop, *opened.volume);
    application.startUp(app::makeScreen);
    shell::ScreenHost& host = shell::UiContext::current().hostOf();
    host.navigate(target, shell::NavigationMode::Plain, 0);
    loop.screen().repaint();
    for (auto _ : state) {
        host.refreshCurrent(0);
        loop.screen().repaint();
        benchmark::DoNotOptimize(loop.screen().bitmap().pixel(120, 150));
    }
    state.counters["transactions"] = double(shell::UiContext::current().store().registerTable().Count());
}

void RedrawTheChartView(benchmark::State& state) { redraw(state, screens::chartView); }
void RedrawThePieView(benchmark::State& state) { redraw(state, screens::pieView); }

void OpenTheChartView(benchmark::State& state) { openAndPaint(state, screens::chartView, screens::accountSummary); }
void OpenThePieView(benchmark::State& state) { openAndPaint(state, screens::pieView, screens::accountSummary); }
void OpenTheAccountSummary(benchmark::State& state)
{
    openAndPaint(state, screens::accountSummary, screens::categoryList);
}

BENCHMARK(OpenTheAccountSummary)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(RedrawTheChartView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(RedrawThePieView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(OpenTheChartView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(OpenThePieView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
} // namespace qm::bench
