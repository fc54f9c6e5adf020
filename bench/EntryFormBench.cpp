// Adding one transaction through the form, as a user does it on the large data set (100,000
// transactions, or as many as QUORVEL_BENCH_TRANSACTIONS says): New > Transaction, a payee and a
// category picked from their drop-downs, an amount on the keypad, and the check mark, through to
// the screen the form was opened from painted again with the new transaction. Once from the
// register of an account (its list is filled again on the way back), once from the account
// summary through the menu bar's New (the account picked in the form as well). The program runs
// on the Driver, as in the screens' tests. Compare them with OpenTheAccountSummary
// (bench/ChartScreensBench.cpp) in the same run: what they cost beyond it must not grow with the
// store. Beside them, the register of the account opened from the summary on its own, once the
// same account again (its rows kept from before) and once two accounts in turn (each opening
// fills its list whole).

#include "app/Program.h"
#include "bench/DataFolders.h"
#include "bench/MemoryUse.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/testing/Driver.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"
#include "store/RecordStore.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qm::bench {
namespace {

using testing::Outcome;

// Where the user taps, in device pixels: the strip's buttons along the bottom, the form's fields.
constexpr gfx::Point newButton{19, 275};
constexpr gfx::Point saveButton{121, 275};
constexpr gfx::Point backButton{221, 275};
constexpr gfx::Point registerButton{53, 275};
constexpr gfx::Point payeeArrow{221, 58};
constexpr gfx::Point accountArrow{221, 78};
constexpr gfx::Point categoryArrow{221, 98};
constexpr gfx::Point amountField{93, 138};

// Where the form is opened from, and where its check mark leads back to.
enum class OpenedFrom { Register, Summary };

class FormSession {
public:
    FormSession(const std::filesystem::path& dataFolder, OpenedFrom from)
        : from_(from)
    {
        // The pictures lie in the build's program folder, not beside the benchmark.
        setenv("QUORVEL_MONEY_PROGRAM_DIR", QUORVEL_BENCH_PROGRAM_DIR, 1);
        auto opened = objectstore::Volume::open(dataFolder);
        if (!opened.volume) {
            failure = opened.message;
            return;
        }
        volume_ = std::move(opened.volume);
        driver_ = std::make_unique<testing::Driver>(
            [this](ui::EventLoop& loop) { return app::runProgram(loop, *volume_); }, std::chrono::seconds(60));
        play({[&] { return driver_->wait(1); }});
        if (from_ == OpenedFrom::Register)
            play({[&] { return driver_->tapText(u"Account 1"); }, [&] { return pause(); },
                  [&] { return driver_->tap(registerButton); }});
    }
    ~FormSession() { driver_.reset(); }

    // The whole entry of one transaction; false (with failure set) when a step did not go through.
    bool addOneTransaction()
    {
        const bool opened =
            from_ == OpenedFrom::Register
                ? play({[&] { return pause(); }, [&] { return driver_->tap(newButton); },
                        [&] { return driver_->tapText(u"Transaction"); }})
                : play({[&] { return pause(); }, [&] { return driver_->tapText(u"New"); },
                        [&] { return driver_->tapText(u"Transaction"); }, [&] { return pause(); },
                        [&] { return driver_->tap(accountArrow); }, [&] { return driver_->tapText(u"Account 1"); }});
        return opened &&
               play({[&] { return pause(); }, [&] { return driver_->tap(payeeArrow); },
                     [&] { return driver_->tapText(u"Payee number 1"); },
                     [&] { return pause(); }, [&] { return driver_->tap(categoryArrow); },
                     [&] { return driver_->tapText(u"Group 1"); },
                     [&] { return pause(); }, [&] { return driver_->tap(amountField); },
                     [&] { return driver_->tapText(u"5"); }, [&] { return driver_->tapText(u"="); },
                     [&] { return pause(); }, [&] { return driver_->tap(saveButton); }}) &&
               backWhereItWasOpened();
    }

    // From the register, back to the account summary, where the account stays selected or
    // another is tapped (not timed), then the register opened from there (timed).
    bool reopenTheRegister(benchmark::State& state, const std::u16string& account = {})
    {
        state.PauseTiming();
        const bool ready = play({[&] { return pause(); }, [&] { return driver_->tap(backButton); },
                                 [&] { return pause(); },
                                 [&] { return account.empty() ? Outcome{} : driver_->tapText(account); },
                                 [&] { return pause(); }});
        state.ResumeTiming();
        return ready && play({[&] { return driver_->tap(registerButton); }}) && backWhereItWasOpened();
    }

    RecordStore& store() { return shell::UiContext::current().store(); }
    std::string failure;

private:
    // The user's pause between two taps, so that no two of them make a double tap.
    Outcome pause() { return driver_->wait(1000); }
    bool play(std::initializer_list<std::function<Outcome()>> steps)
    {
        for (const auto& step : steps) {
            if (Outcome done = step(); !done.ok()) {
                failure = done.failure;
                return false;
            }
        }
        return true;
    }
    bool backWhereItWasOpened()
    {
        const int expected = from_ == OpenedFrom::Register ? shell::screens::transactions : shell::screens::accountSummary;
        if (shell::UiContext::current().hostOf().current() == expected &&
            driver_->openModal().kind == ui::ModalKind::None)
            return true;
        failure = "the check mark did not lead back to where the form was opened";
        return false;
    }

    OpenedFrom from_;
    std::unique_ptr<objectstore::Volume> volume_;
    std::unique_ptr<testing::Driver> driver_;
};

void addThroughTheForm(benchmark::State& state, OpenedFrom from)
{
    FormSession session(largeDataFolder(), from);
    if (!session.failure.empty()) {
        state.SkipWithError(session.failure.c_str());
        return;
    }
    // The first entry pays for what is built once: its time and the memory it takes.
    malloc_trim(0);
    const std::size_t heapBefore = heapBytes();
    const std::size_t residentBefore = residentBytes();
    // The peak from here on, above what is resident now (without a reset, the start's own peak).
    const std::size_t peakBefore = resetPeakResident() ? residentBytes() : peakResidentBytes();
    const auto firstStart = std::chrono::steady_clock::now();
    if (!session.addOneTransaction()) {
        state.SkipWithError(session.failure.c_str());
        return;
    }
    state.counters["first_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStart).count();
    constexpr double mebibyte = 1 << 20;
    state.counters["first_heap_MiB"] = (double(heapBytes()) - double(heapBefore)) / mebibyte;
    state.counters["first_resident_MiB"] = (double(residentBytes()) - double(residentBefore)) / mebibyte;
    state.counters["first_peak_MiB"] = (double(peakResidentBytes()) - double(peakBefore)) / mebibyte;
    for (auto _ : state) {
        if (!session.addOneTransaction()) {
            state.SkipWithError(session.failure.c_str());
            return;
        }
    }
    state.counters["transactions"] = double(session.store().registerTable().Count());
}
void AddATransactionThroughTheFormFromTheRegister(benchmark::State& state)
{
    addThroughTheForm(state, OpenedFrom::Register);
}
void AddATransactionThroughTheFormFromTheSummary(benchmark::State& state)
{
    addThroughTheForm(state, OpenedFrom::Summary);
}

// What the way back to the register costs on its own: its list of the account brought up to
// date, with nothing changed since it was last shown.
void OpenTheRegisterOfAnAccount(benchmark::State& state)
{
    FormSession session(largeDataFolder(), OpenedFrom::Register);
    for (auto _ : state) {
        if (!session.reopenTheRegister(state)) {
            state.SkipWithError(session.failure.c_str());
            return;
        }
    }
}

// The registers of two accounts opened in turn from the summary: each fills its list whole.
void OpenTheRegistersOfTwoAccountsInTurn(benchmark::State& state)
{
    FormSession session(largeDataFolder(), OpenedFrom::Register);
    bool second = false;
    for (auto _ : state) {
        second = !second;
        if (!session.reopenTheRegister(state, second ? u"Account 2" : u"Account 1")) {
            state.SkipWithError(session.failure.c_str());
            return;
        }
    }
}

// Five runs of 50, reported by their median and their range.
void fiveRuns(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly();
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
BENCHMARK(AddATransactionThroughTheFormFromTheRegister)->Apply(fiveRuns);
BENCHMARK(AddATransactionThroughTheFormFromTheSummary)->Apply(fiveRuns);
BENCHMARK(OpenTheRegisterOfAnAccount)->Apply(fiveRuns);
BENCHMARK(OpenTheRegistersOfTwoAccountsInTurn)->Apply(fiveRuns);

} // namespace
} // namespace qm::bench
