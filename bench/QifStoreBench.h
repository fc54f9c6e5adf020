#pragma once
// The stores the QIF and graph benchmarks work on: an empty store in a fresh temporary folder, and
// one shared store holding the generated data set of 100,000 transactions (built once per run).

#include "bench/FinanceDataSet.h"
#include "platform/objectstore/ObjectStore.h"
#include "store/RecordStore.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace qm::bench {

// A store opened and loaded as at start-up, removed with its folder afterwards.
class ScratchStore {
public:
    ScratchStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        volume_ = objectstore::Volume::open(folder_ / "store").volume;
        if (!volume_)
            throw std::runtime_error("cannot open a store in " + folder_.string());
        session_ = std::make_unique<SessionState>(dataSetToday());
        store_ = std::make_unique<RecordStore>(*volume_, *session_);
        store_->OpenAll();
        store_->Refresh(Reload::Yes);
    }
    ~ScratchStore()
    {
        store_.reset();
        volume_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    RecordStore& store() { return *store_; }
    const std::filesystem::path& folder() const { return folder_; }

    // The generated data set of 100,000 transactions.
    static ScratchStore& generated()
    {
        static ScratchStore* data = [] {
            auto* made = new ScratchStore;
            if (!generateDataSet(made->store()))
                throw std::runtime_error("cannot generate the data set");
            return made;
        }();
        return *data;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<objectstore::Volume> volume_;
    std::unique_ptr<SessionState> session_;
    std::unique_ptr<RecordStore> store_;
};

} // namespace qm::bench
