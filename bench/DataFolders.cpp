/*
 * Makes each data folder on the first request and returns the same path from then on. A
 * function-local static owns the folder until the program ends, and where there is data to write,
 * a second static's initialiser writes it once. The held import goes through a QIF file exported
 * from a scratch store, then read into the store that is kept.
 */
#include "bench/DataFolders.h"

#include "bench/FinanceDataSet.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/testing/TemporaryFolder.h"

#include <stdexcept>

namespace qm::bench {

const std::filesystem::path& emptyDataFolder()
{
    static const testing::TemporaryFolder folder;
    return folder.path();
}

const std::filesystem::path& largeDataFolder()
{
    static const testing::TemporaryFolder folder;
    // The comma expression gives the static a value to be initialised with. If writing throws, the
    // static stays uninitialised and the next call tries again in the same folder.
    static const bool written = (writeDataSetFolder(folder.path(), {}, benchDataSetSize()), true);
    static_cast<void>(written);
    return folder.path();
}

namespace {

// The data set exported as 8-bit QIF beside a scratch store, then read into the holding area of
// the store in folder, as the import screen reads a file.
void writeHeldImport(const std::filesystem::path& folder)
{
    const testing::TemporaryFolder scratch;
    const std::filesystem::path file = scratch.path() / "all.qif";
    writeDataSetFolder(
        scratch.path() / "data",
        [&](RecordStore& store) {
            interchange::QifContext context;
            interchange::QifWriter(store, context).write(file, allAccountsId, registerFlagMask,
                                                        interchange::QifEncoding::Bytes8);
        },
        benchDataSetSize());
    auto opened = objectstore::Volume::open(folder);
    if (!opened.volume)
        throw std::runtime_error(opened.message);
    SessionState session(dataSetToday());
    RecordStore store(*opened.volume, session);
    store.OpenAll();
    store.Refresh(Reload::Yes);
    interchange::QifContext context;
    // Taken before the read, as RefreshAfterRead needs the register's size from before it.
    const std::size_t readFrom = store.registerTable().Count();
    interchange::QifReader(store, context).read(file, syncImported, interchange::QifEncoding::Bytes8);
    store.RefreshAfterRead(readFrom);
    store.EndImportRead();
}

} // namespace

const std::filesystem::path& heldImportDataFolder()
{
    static const testing::TemporaryFolder folder;
    static const bool written = (writeHeldImport(folder.path()), true);
    static_cast<void>(written);
    return folder.path();
}

} // namespace qm::bench
