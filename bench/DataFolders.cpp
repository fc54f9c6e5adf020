#include "bench/DataFolders.h"

#include "bench/FinanceDataSet.h"

#include <unistd.h>

#include <string>

namespace qm::bench {

namespace {

// A data folder below the temporary folder, removed at the end of the run.
class DataFolder {
public:
    explicit DataFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("quorvel-bench-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path_);
    }
    ~DataFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

const std::filesystem::path& emptyDataFolder()
{
    static const DataFolder folder("startup-empty");
    return folder.path();
}

const std::filesystem::path& largeDataFolder()
{
    static const DataFolder folder = [] {
        DataFolder made("startup-large");
        writeDataSetFolder(made.path());
        return made;
    }();
    return folder.path();
}

} // namespace qm::bench
