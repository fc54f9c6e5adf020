// Memory over a session of restores: ten backups of different data sets (50,000 transactions each,
// with 50,000 payee names of their own) restored one after the other into one store, as the
// Restore command does. The resident memory after the tenth restore should stay near what it is
// after the first: the texts of data that is gone must not stay behind.

#include "bench/FinanceDataSet.h"
#include "bench/MemoryUse.h"
#include "bench/QifStoreBench.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::bench {
namespace {

constexpr std::size_t backupCount = 10;

// The backups. A child process writes them, so that nothing of their making (the texts above all)
// is in this process before the restores.
const std::vector<std::filesystem::path>& backups()
{
    static const testing::TemporaryFolder folder;
    static const std::vector<std::filesystem::path> files = [] {
        std::vector<std::filesystem::path> made;
        for (std::size_t i = 0; i < backupCount; ++i)
            made.push_back(folder.path() / ("backup-" + std::to_string(i) + ".uqif"));
        const pid_t child = fork();
        if (child == 0) {
            bool written = true;
            for (std::size_t i = 0; i < backupCount && written; ++i) {
                ScratchStore scratch;
                DataSetSize size;
                size.transactions = 50000;
                size.payees = 50000;
                size.payeeStem = u"Payee of backup " + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u" number ";
                size.seed = static_cast<std::uint32_t>(1000 + i);
                interchange::QifContext context;
                written = generateDataSet(scratch.store(), size) &&
                          interchange::QifWriter(scratch.store(), context)
                              .write(made[i], allAccountsId, registerFlagMask, interchange::QifEncoding::Utf16);
            }
            std::fflush(nullptr);
            _exit(written ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the backups could not be written");
        return made;
    }();
    return files;
}

// What Restore does to the store: everything deleted, the file read in one batch, every table
// loaded again.
void restore(RecordStore& store, const std::filesystem::path& file)
{
    {
        RecordStore::Batch batch(store);
        if (!store.DeleteAll())
            throw std::runtime_error("the store could not be emptied");
        store.OpenAll();
        store.Refresh(Reload::Yes);
        interchange::QifContext context;
        interchange::QifReader(store, context).read(file, syncAccepted, interchange::QifEncoding::Utf16);
        if (!batch.commit())
            throw std::runtime_error("the restore did not land");
    }
    store.Refresh(Reload::Yes);
    store.LoadTransactions(store.importTable(), syncImported);
}

constexpr double megabyte = 1024.0 * 1024.0;

void TenRestoresOfDifferentBackups(benchmark::State& state)
{
    const std::vector<std::filesystem::path>& files = backups();
    for (auto _ : state) {
        ScratchStore target;
        restore(target.store(), files[0]);
        malloc_trim(0);
        const double residentAfterOne = static_cast<double>(residentBytes());
        const double heapAfterOne = static_cast<double>(heapBytes());
        for (std::size_t i = 1; i < files.size(); ++i)
            restore(target.store(), files[i]);
        malloc_trim(0);
        const double residentAfterTen = static_cast<double>(residentBytes());
        const double heapAfterTen = static_cast<double>(heapBytes());
        state.counters["resident_MB_after_one"] = residentAfterOne / megabyte;
        state.counters["resident_MB_after_ten"] = residentAfterTen / megabyte;
        state.counters["resident_growth_percent"] = 100.0 * (residentAfterTen - residentAfterOne) / residentAfterOne;
        state.counters["heap_MB_after_one"] = heapAfterOne / megabyte;
        state.counters["heap_MB_after_ten"] = heapAfterTen / megabyte;
        state.counters["transactions"] = static_cast<double>(target.store().registerTable().Count());
    }
}
BENCHMARK(TenRestoresOfDifferentBackups)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace qm::bench
