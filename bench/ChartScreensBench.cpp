// Opening the two chart screens on the large data set (100,000 transactions) and painting them:
// the graph data built over the whole register, the chart laid out and the device screen
// repainted, as when the user opens the screen. The clock stands on the data set's last day, so
// that the charts' first ranges (the last 13 weeks, the last year) hold its latest transactions.
// Opening the account summary on the same data is the baseline. Redrawing an open chart screen,
// as every menu choice does, is timed too, and so is the first draw after each menu choice: the
// chart's and the pie's numbers for a question other than the last one (another kind, period,
// account, grouping, transfer choice or range), on the shared generated data set; and the memory
// the pie's block totals take.

#include "bench/DataFolders.h"
#include "bench/FinanceDataSet.h"
#include "bench/MemoryUse.h"
#include "bench/QifStoreBench.h"
#include "bench/RunningProgram.h"
#include "graphs/GraphData.h"
#include "graphs/GraphSeries.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
    standOnTheLastDay();
    RunningProgram program(largeDataFolder());
    if (!program.error().empty()) {
        state.SkipWithError(program.error().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        program.show(from);
        state.ResumeTiming();
        program.show(target);
        benchmark::DoNotOptimize(program.samplePixel());
    }
    state.counters["transactions"] = double(program.store().registerTable().Count());
}

// Each round redraws the open screen `target` as a menu choice does (the screen entered again and
// painted), the data unchanged.
void redraw(benchmark::State& state, int target)
{
    standOnTheLastDay();
    RunningProgram program(largeDataFolder());
    if (!program.error().empty()) {
        state.SkipWithError(program.error().c_str());
        return;
    }
    program.show(target);
    for (auto _ : state) {
        program.redraw();
        benchmark::DoNotOptimize(program.samplePixel());
    }
    state.counters["transactions"] = double(program.store().registerTable().Count());
}

void RedrawTheChartView(benchmark::State& state) { redraw(state, screens::chartView); }
void RedrawThePieView(benchmark::State& state) { redraw(state, screens::pieView); }

void OpenTheChartView(benchmark::State& state) { openAndPaint(state, screens::chartView, screens::accountSummary); }
void OpenThePieView(benchmark::State& state) { openAndPaint(state, screens::pieView, screens::accountSummary); }
void OpenTheAccountSummary(benchmark::State& state)
{
    openAndPaint(state, screens::accountSummary, screens::categoryList);
}

// The screens' first questions: the chart of the last 13 weeks by week over all accounts with
// transfers, and the pie of net expense by account over the last year.
constexpr CalendarDate day = 24;
constexpr std::size_t chartSlots = 15;

struct ChartChoice {
    graphs::GraphKind kind = graphs::GraphKind::NetWorth;
    char16_t period = u'W';
    bool oneAccount = false;
    graphs::Transfers transfers = graphs::Transfers::Include;
    CalendarDate daysBack = 91; // the start
};

struct PieChoice {
    graphs::Grouping grouping = graphs::Grouping::ByAccount;
    graphs::FlowKind flow = graphs::FlowKind::NetExpense;
    bool oneAccount = false;
    graphs::Transfers transfers = graphs::Transfers::Include;
    CalendarDate daysBack = 364; // the first day
};

RecordId firstAccount(RecordStore& store) { return store.accounts().EntryAt(0, WithAll::No)->id; }

void drawChart(graphs::GraphData& graph, RecordStore& store, const ChartChoice& choice)
{
    graph.buildPeriodSeries(store, choice.oneAccount ? firstAccount(store) : allAccountsId,
                            dataSetToday() + day - choice.daysBack * day, choice.period, choice.transfers, chartSlots);
    benchmark::DoNotOptimize(graphs::computeSeriesValues(graph.buckets(), choice.kind));
}

void drawPie(graphs::GraphData& graph, RecordStore& store, const PieChoice& choice)
{
    benchmark::DoNotOptimize(graph.buildEntityTotals(store, choice.grouping, choice.flow,
                                                     choice.oneAccount ? firstAccount(store) : allAccountsId,
                                                     dataSetToday() - choice.daysBack * day, dataSetToday() + day,
                                                     choice.transfers));
}

// Each round draws the screen's first question (not timed), then the choice's (timed), so that
// the timed draw always follows a change of the question, as after a menu choice.
template <typename Choice, void (*draw)(graphs::GraphData&, RecordStore&, const Choice&)>
void firstDrawAfter(benchmark::State& state, Choice choice)
{
    RecordStore& store = ScratchStore::generated().store();
    graphs::GraphData graph;
    const Choice first;
    draw(graph, store, first);
    for (auto _ : state) {
        state.PauseTiming();
        draw(graph, store, first);
        state.ResumeTiming();
        draw(graph, store, choice);
    }
    state.counters["transactions"] = double(store.registerTable().Count());
}

// Each round draws the choice (not timed), saves a plain transaction of the middle of the
// register again with its date a week later, or a week earlier again, as the edit screen saves an
// edit (not timed), and draws the choice again (timed): the first draw after a save.
template <typename Choice, void (*draw)(graphs::GraphData&, RecordStore&, const Choice&)>
void firstDrawAfterASave(benchmark::State& state, Choice choice)
{
    RecordStore& store = ScratchStore::generated().store();
    const TransactionTable& reg = store.registerTable();
    std::size_t middle = reg.Count() / 2;
    while (middle < reg.Count() && (reg.At(middle).splitCount != 0 || reg.At(middle).transferAccountId != 0))
        ++middle;
    if (middle == reg.Count()) {
        state.SkipWithError("no plain transaction in the register's second half");
        return;
    }
    Transaction edited = reg.At(middle);
    constexpr std::int32_t week = 7 * day;
    std::int32_t shift = week;
    graphs::GraphData graph;
    for (auto _ : state) {
        state.PauseTiming();
        draw(graph, store, choice);
        edited.date = static_cast<CalendarDate>(static_cast<std::int32_t>(edited.date) + shift);
        shift = -shift;
        edited.flags |= syncChanged;
        const bool saved = store.ReplaceTransaction(edited, Recompute::Yes);
        state.ResumeTiming();
        if (!saved) {
            state.SkipWithError("ReplaceTransaction failed");
            break;
        }
        draw(graph, store, choice);
    }
    state.counters["transactions"] = double(store.registerTable().Count());
}

void ChartAfterAMenuChoice(benchmark::State& state, ChartChoice choice)
{
    firstDrawAfter<ChartChoice, drawChart>(state, choice);
}
void PieAfterAMenuChoice(benchmark::State& state, PieChoice choice)
{
    firstDrawAfter<PieChoice, drawPie>(state, choice);
}
void ChartAfterASave(benchmark::State& state, ChartChoice choice)
{
    firstDrawAfterASave<ChartChoice, drawChart>(state, choice);
}
void PieAfterASave(benchmark::State& state, PieChoice choice)
{
    firstDrawAfterASave<PieChoice, drawPie>(state, choice);
}

using graphs::FlowKind;
using graphs::GraphKind;
using graphs::Grouping;
using graphs::Transfers;

// Five runs, reported by their median and their range.
void timed(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void registerMenuChoices()
{
    const std::pair<GraphKind, const char*> kinds[] = {
        {GraphKind::NetWorth, "NetWorth"},         {GraphKind::AccountBalance, "AccountBalance"},
        {GraphKind::IncomeExpenseTrend, "IETrend"}, {GraphKind::IncomeExpense, "IE"},
        {GraphKind::IncomeTrend, "IncomeTrend"},   {GraphKind::ExpenseTrend, "ExpenseTrend"},
        {GraphKind::IncomeActivities, "IncomeActivities"}, {GraphKind::ExpenseActivities, "ExpenseActivities"}};
    const std::pair<char16_t, const char*> periods[] = {{u'D', "Day"}, {u'W', "Week"}, {u'M', "Month"}, {u'Q', "Quarter"}};
    for (const auto& [kind, kindName] : kinds) {
        for (const auto& [period, periodName] : periods) {
            // The first question's period is a week: the week's choice changes the transfers.
            ChartChoice choice{kind, period, kind == GraphKind::AccountBalance,
                               period == u'W' ? Transfers::Exclude : Transfers::Include};
            timed(benchmark::RegisterBenchmark(
                (std::string("ChartAfterAMenuChoice/") + kindName + "/" + periodName).c_str(), ChartAfterAMenuChoice,
                choice));
        }
    }
    timed(benchmark::RegisterBenchmark("ChartAfterAMenuChoice/OneAccountWithoutTransfers", ChartAfterAMenuChoice,
                                       ChartChoice{GraphKind::AccountBalance, u'W', true, Transfers::Exclude}));
    const std::pair<Grouping, const char*> groupings[] = {
        {Grouping::ByAccount, "ByAccount"}, {Grouping::ByCategory, "ByCategory"}, {Grouping::ByPayee, "ByPayee"}};
    const std::pair<FlowKind, const char*> flows[] = {{FlowKind::Income, "Income"},
                                                      {FlowKind::Expense, "Expense"},
                                                      {FlowKind::NetIncome, "NetIncome"},
                                                      {FlowKind::NetExpense, "NetExpense"}};
    for (const auto& [grouping, groupingName] : groupings) {
        for (const auto& [flow, flowName] : flows) {
            for (const Transfers transfers : {Transfers::Include, Transfers::Exclude}) {
                // The first question is net expense by account with transfers.
                if (grouping == Grouping::ByAccount && flow == FlowKind::NetExpense && transfers == Transfers::Include)
                    continue;
                timed(benchmark::RegisterBenchmark(
                    (std::string("PieAfterAMenuChoice/") + groupingName + "/" + flowName
                     + (transfers == Transfers::Include ? "/WithTransfers" : "/WithoutTransfers"))
                        .c_str(),
                    PieAfterAMenuChoice, PieChoice{grouping, flow, false, transfers}));
            }
        }
    }
    timed(benchmark::RegisterBenchmark("PieAfterAMenuChoice/ByCategory/OneAccount", PieAfterAMenuChoice,
                                       PieChoice{Grouping::ByCategory, FlowKind::Expense, true, Transfers::Include}));
    // The range choices: the chart's start three years back, the pie over two years and over the
    // whole register (six years).
    timed(benchmark::RegisterBenchmark("ChartAfterAMenuChoice/StartThreeYearsBack", ChartAfterAMenuChoice,
                                       ChartChoice{GraphKind::NetWorth, u'Q', false, Transfers::Include, 3 * 365}));
    timed(benchmark::RegisterBenchmark("PieAfterAMenuChoice/ByCategory/TwoYears", PieAfterAMenuChoice,
                                       PieChoice{Grouping::ByCategory, FlowKind::Expense, false, Transfers::Include,
                                                 2 * 365}));
    timed(benchmark::RegisterBenchmark("PieAfterAMenuChoice/ByCategory/EveryYear", PieAfterAMenuChoice,
                                       PieChoice{Grouping::ByCategory, FlowKind::Expense, false, Transfers::Include,
                                                 7 * 365}));
    // Every grouping over two years and over the whole register, of all accounts and of one, with
    // and without transfers; and the same long pies as the first draw after a save.
    for (const auto& [grouping, groupingName] : groupings) {
        for (const bool oneAccount : {false, true}) {
            for (const Transfers transfers : {Transfers::Include, Transfers::Exclude}) {
                const std::string variant = std::string(groupingName) + (oneAccount ? "/OneAccount" : "/AllAccounts")
                                          + (transfers == Transfers::Include ? "/WithTransfers" : "/WithoutTransfers");
                for (const auto& [daysBack, rangeName] : {std::pair{2 * 365, "/TwoYears"}, {7 * 365, "/EveryYear"}}) {
                    const PieChoice choice{grouping, FlowKind::Expense, oneAccount, transfers, CalendarDate(daysBack)};
                    timed(benchmark::RegisterBenchmark(("PieAfterAMenuChoice/" + variant + rangeName).c_str(),
                                                       PieAfterAMenuChoice, choice));
                    if (daysBack == 7 * 365)
                        timed(benchmark::RegisterBenchmark(("PieAfterASave/" + variant + rangeName).c_str(),
                                                           PieAfterASave, choice));
                }
            }
        }
    }
    timed(benchmark::RegisterBenchmark("ChartAfterASave", ChartAfterASave, ChartChoice{}));
    timed(benchmark::RegisterBenchmark("PieAfterASave", PieAfterASave, PieChoice{}));
}

// The memory the pie keeps for its block totals: the heap a graph data holds once it has drawn
// every grouping over the whole register, of all accounts and of one, beyond what it held after
// one draw by account over a single day (its buckets and answer, without block totals).
void PieBlockTotalsMemory(benchmark::State& state)
{
    RecordStore& store = ScratchStore::generated().store();
    std::size_t held = 0;
    for (auto _ : state) {
        graphs::GraphData graph;
        drawPie(graph, store, PieChoice{Grouping::ByPayee, FlowKind::Expense, false, Transfers::Include, 1});
        const std::size_t before = heapBytes();
        for (const Grouping grouping : {Grouping::ByAccount, Grouping::ByCategory, Grouping::ByPayee}) {
            for (const bool oneAccount : {false, true})
                drawPie(graph, store, PieChoice{grouping, FlowKind::Expense, oneAccount, Transfers::Include, 7 * 365});
        }
        held = heapBytes() - before;
    }
    state.counters["heldBytes"] = double(held);
    state.counters["bytesPerTransaction"] = double(held) / double(store.registerTable().Count());
}

const bool menuChoicesRegistered = (registerMenuChoices(), true);

BENCHMARK(OpenTheAccountSummary)->Apply(timed);
BENCHMARK(RedrawTheChartView)->Apply(timed);
BENCHMARK(RedrawThePieView)->Apply(timed);
BENCHMARK(OpenTheChartView)->Apply(timed);
BENCHMARK(OpenThePieView)->Apply(timed);
BENCHMARK(PieBlockTotalsMemory)->Iterations(1);

} // namespace
} // namespace qm::bench
