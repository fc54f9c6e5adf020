#include "bench/DataFolders.h"

#include "bench/FinanceDataSet.h"
#include "platform/objectstore/ObjectStore.h"
#include "store/RecordStore.h"

#include <unistd.h>

#include <stdexcept>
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
        auto opened = objectstore::Volume::open(made.path());
        if (!opened.volume)
            throw std::runtime_error(opened.message);
        SessionState session(dataSetToday());
        RecordStore store(*opened.volume, session);
        store.OpenAll();
        store.Refresh(Reload::Yes);
        if (!generateDataSet(store))
            throw std::runtime_error("the data set could not be written");
        return made;
    }();
    return folder.path();
}

} // namespace qm::bench
