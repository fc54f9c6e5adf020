// Adding one transaction through the form, as a user does it on the large data set (100,000
// transactions, or as many as QUORVEL_BENCH_TRANSACTIONS says): from the register of an account,
// New > Transaction, a payee and a category picked from their drop-downs, an amount on the
// keypad, and the check mark, through to the register painted again with the new transaction.
// The program runs on the Driver, as in the screens' tests. Compare it with OpenTheAccountSummary
// (bench/ChartScreensBench.cpp) and OneDurableWriteAndTotals (bench/RecordStoreBench.cpp) in the
// same run: what it costs beyond them must not grow with the store.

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

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace qm::bench {
namespace {

using testing::Outcome;

// Where the user taps, in device pixels: the strip's buttons along the bottom, the form's fields.
constexpr gfx::Point newButton{19, 275};
constexpr gfx::Point saveButton{121, 275};
constexpr gfx::Point payeeArrow{221, 58};
constexpr gfx::Point categoryArrow{221, 98};
constexpr gfx::Point amountField{93, 138};

class FormSession {
public:
    explicit FormSession(const std::filesystem::path& dataFolder)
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
        play({[&] { return driver_->wait(1); }, [&] { return driver_->tapText(u"Account 1"); },
              [&] { return pause(); }, [&] { return driver_->tap({53, 275}); }});
    }
    ~FormSession() { driver_.reset(); }

    // The whole entry of one transaction; false (with failure set) when a step did not go through.
    bool addOneTransaction()
    {
        return play({[&] { return pause(); }, [&] { return driver_->tap(newButton); },
                     [&] { return driver_->tapText(u"Transaction"); },
                     [&] { return pause(); }, [&] { return driver_->tap(payeeArrow); },
                     [&] { return driver_->tapText(u"Payee number 1"); },
                     [&] { return pause(); }, [&] { return driver_->tap(categoryArrow); },
                     [&] { return driver_->tapText(u"Group 1"); },
                     [&] { return pause(); }, [&] { return driver_->tap(amountField); },
                     [&] { return driver_->tapText(u"5"); }, [&] { return driver_->tapText(u"="); },
                     [&] { return pause(); }, [&] { return driver_->tap(saveButton); }}) &&
               onTheRegister();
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
    bool onTheRegister()
    {
        if (shell::UiContext::current().hostOf().current() == shell::screens::transactions)
            return true;
        failure = "the check mark did not lead back to the register";
        return false;
    }

    std::unique_ptr<objectstore::Volume> volume_;
    std::unique_ptr<testing::Driver> driver_;
};

void AddATransactionThroughTheForm(benchmark::State& state)
{
    FormSession session(largeDataFolder());
    if (!session.failure.empty()) {
        state.SkipWithError(session.failure.c_str());
        return;
    }
    // The first entry pays for what is built once (and shows the memory it takes).
    malloc_trim(0);
    const std::size_t heapBefore = heapBytes();
    const std::size_t residentBefore = residentBytes();
    const std::size_t peakBefore = peakResidentBytes();
    if (!session.addOneTransaction()) {
        state.SkipWithError(session.failure.c_str());
        return;
    }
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
BENCHMARK(AddATransactionThroughTheForm)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
} // namespace qm::bench
