// `quorvel-money balances` against `ledger bal` on the same generated data set (100,000
// transactions), each timed as a shell runs it: the process start, reading the data and printing
// the balances, output to /dev/null. The ledger journal holds one entry per transaction (a transfer
// once, with both accounts), so both tools add up the same postings. ledger (Debian's package
// `ledger`) is the baseline; without it that benchmark is skipped, saying so.

#include "bench/DataSetFiles.h"
#include "bench/FinanceDataSet.h"
#include "platform/testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qm::bench {
namespace {

// The data set in a data folder, and the same data as a ledger journal beside it; removed at the
// end of the run.
class Journals {
public:
    Journals() { writeDataSetFolder(data(), [this](RecordStore& store) { writeLedgerJournal(store, ledger()); }); }

    std::filesystem::path data() const { return folder_.path() / "data"; }
    std::filesystem::path ledger() const { return folder_.path() / "money.ledger"; }

private:
    testing::TemporaryFolder folder_;
};

const Journals& journals()
{
    static const Journals made;
    return made;
}

void run(benchmark::State& state, const std::string& command)
{
    for (auto _ : state) {
        if (std::system((command + " >/dev/null").c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
}

void QuorvelMoneyBalances(benchmark::State& state)
{
    run(state, std::string(QUORVEL_BENCH_PROGRAM_DIR) + "/quorvel-money --data-dir " + journals().data().string() + " balances");
}
BENCHMARK(QuorvelMoneyBalances)->Unit(benchmark::kMillisecond)->UseRealTime();

void LedgerBal(benchmark::State& state)
{
    if (std::system("command -v ledger >/dev/null") != 0) {
        state.SkipWithError("ledger is not installed (apt-get install ledger)");
        return;
    }
    run(state, "ledger -f " + journals().ledger().string() + " bal");
}
BENCHMARK(LedgerBal)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace qm::bench
