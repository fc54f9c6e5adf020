// quorvel-bench-data: writes the generated data set of a chosen size into a folder, in every form
// the paired whole-process timings need, so that the program and the baseline tools read the same
// data:
//   FOLDER/data/         a data folder holding the store (--data-dir)
//   FOLDER/data.journal  the same transactions as a ledger journal
//   FOLDER/data.csv      the register as CSV, for sqlite3's import
//   FOLDER/data.qif      an 8-bit QIF export of all accounts, for the program's import
//   FOLDER/data.uqif     a backup, for the program's restore
//   FOLDER/empty/        a data folder holding an empty store

#include "bench/DataSetFiles.h"
#include "bench/FinanceDataSet.h"
#include "interchange/BackupRestore.h"
#include "interchange/QifContext.h"
#include "interchange/QifWriter.h"
#include "platform/objectstore/ObjectStore.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace qm;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: quorvel-bench-data [--transactions N] FOLDER  (FOLDER must not exist)\n");
    return 2;
}

void writeEmptyDataFolder(const std::filesystem::path& folder)
{
    auto opened = objectstore::Volume::open(folder);
    if (!opened.volume)
        throw std::runtime_error(opened.message);
    SessionState session(bench::dataSetToday());
    RecordStore store(*opened.volume, session);
    store.OpenAll();
    store.Refresh(Reload::Yes);
}

} // namespace

int main(int argc, char** argv)
{
    bench::DataSetSize size;
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--transactions" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long n = std::strtoull(argv[++i], &end, 10);
            if (*end != '\0' || n == 0)
                return usage();
            size.transactions = n;
        } else if (folder.empty() && !arg.starts_with("-")) {
            folder = arg;
        } else {
            return usage();
        }
    }
    if (folder.empty() || std::filesystem::exists(folder))
        return usage();
    try {
        std::filesystem::create_directories(folder);
        writeEmptyDataFolder(folder / "empty");
        bench::writeDataSetFolder(folder / "data", [&](RecordStore& store) {
            bench::writeLedgerJournal(store, folder / "data.journal");
            bench::writeRegisterCsv(store, folder / "data.csv");
            interchange::QifContext context;
            if (!interchange::QifWriter(store, context).write(folder / "data.qif", allAccountsId, registerFlagMask,
                                                              interchange::QifEncoding::Bytes8))
                throw std::runtime_error("cannot write the QIF export");
            if (!interchange::writeBackup(store, folder / "data.uqif"))
                throw std::runtime_error("cannot write the backup");
        }, size);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-bench-data: %s\n", e.what());
        return 1;
    }
    return 0;
}
