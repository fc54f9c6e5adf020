#include "bench/DataFolders.h"

#include <cstdlib>
#include <string>

#include "bench/FinanceDataSet.h"
#include "platform/testing/TemporaryFolder.h"

namespace qm::bench {

const std::filesystem::path& emptyDataFolder()
{
    static const testing::TemporaryFolder folder;
    return folder.path();
}

const std::filesystem::path& largeDataFolder()
{
    static const testing::TemporaryFolder folder;
    static const bool written = [] {
        DataSetSize size;
        if (const char* transactions = std::getenv("QUORVEL_BENCH_TRANSACTIONS"))
            size.transactions = std::stoul(transactions);
        writeDataSetFolder(folder.path(), {}, size);
        return true;
    }();
    static_cast<void>(written);
    return folder.path();
}

} // namespace qm::bench
