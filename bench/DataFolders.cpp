#include "bench/DataFolders.h"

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
    static const bool written = (writeDataSetFolder(folder.path(), {}, benchDataSetSize()), true);
    static_cast<void>(written);
    return folder.path();
}

} // namespace qm::bench
