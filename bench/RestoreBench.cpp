// Restore of a backup that holds many accounts or many categories and nothing else: every name a
// read meets is looked up among those read before it, so the restore shows whether that lookup
// scans (the time grows with the square of the count) or hashes (it grows with the count).

#include "bench/QifStoreBench.h"
#include "interchange/QifContext.h"
#include "interchange/QifReader.h"
#include "interchange/QifTextStream.h"
#include "platform/sys/ReplacementFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace qm;
using namespace qm::interchange;

namespace {

enum class Names { Accounts, Categories };

std::u16string nameOf(std::size_t i)
{
    const std::string digits = std::to_string(i);
    return u"Name " + std::u16string(digits.begin(), digits.end());
}

// A backup as the writer makes it, with only the category list or only the account list.
std::filesystem::path backupWith(Names names, std::size_t count, const std::filesystem::path& folder)
{
    const auto path = folder / "names.uqif";
    sys::writeFileWhole(path, [&](std::FILE* file) {
        QifTextStream out;
        out.open(file, QifTextStream::Direction::Write, QifEncoding::Utf16);
        if (names == Names::Categories) {
            for (std::size_t i = 0; i < count; ++i) {
                out.writeLine(u"!Type:Cat");
                out.writeLine(u"N" + nameOf(i));
                out.writeLine(i % 4 == 0 ? u"I" : u"E");
                out.writeLine(u"^");
            }
        }
        out.writeLine(u"!Option:AutoSwitch");
        out.writeLine(u"!Account");
        if (names == Names::Accounts) {
            for (std::size_t i = 0; i < count; ++i) {
                out.writeLine(u"N" + nameOf(i));
                out.writeLine(u"TBank");
                out.writeLine(u"^");
            }
        }
        out.writeLine(u"!Clear:AutoSwitch");
        out.close();
        return !std::ferror(file);
    });
    return path;
}

// What Restore does after its checks: the reader into the emptied store and the reload that
// computes the totals and links the transfers, in one batch.
void restoreNames(benchmark::State& state, Names names)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    bench::ScratchStore source;
    const auto path = backupWith(names, count, source.folder());
    std::size_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::ScratchStore>();
        state.ResumeTiming();
        RecordStore& store = target->store();
        {
            RecordStore::Batch batch(store);
            QifContext context;
            QifReader(store, context).read(path, syncAccepted, QifEncoding::Utf16);
            store.Refresh(Reload::Yes);
            batch.commit();
        }
        store.LoadTransactions(store.importTable(), syncImported);
        state.PauseTiming();
        loaded = names == Names::Accounts ? store.accounts().Count(WithAll::No) : store.categories().Count();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["loaded"] = double(loaded);
}

void RestoreManyAccounts(benchmark::State& state) { restoreNames(state, Names::Accounts); }
void RestoreManyCategories(benchmark::State& state) { restoreNames(state, Names::Categories); }

} // namespace

BENCHMARK(RestoreManyAccounts)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RestoreManyCategories)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
