#pragma once
// The stores the QIF and graph benchmarks work on: an empty store in a fresh temporary folder, and
// one shared store holding the generated data set of 100,000 transactions (built once per run).

#include "bench/FinanceDataSet.h"
#include "platform/objectstore/ObjectStore.h"
#include "store/RecordStore.h"
#include "platform/testing/TemporaryFolder.h"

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
        volume_ = objectstore::Volume::open(folder_.path() / "store").volume;
        if (!volume_)
            throw std::runtime_error("cannot open a store in " + folder_.path().string());
        session_ = std::make_unique<SessionState>(dataSetToday());
        store_ = std::make_unique<RecordStore>(*volume_, *session_);
        store_->OpenAll();
        store_->Refresh(Reload::Yes);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    RecordStore& store() { return *store_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // The generated data set of 100,000 transactions (benchDataSetSize).
    static ScratchStore& generated()
    {
        static ScratchStore* data = [] {
            auto* made = new ScratchStore;
            if (!generateDataSet(made->store(), benchDataSetSize()))
                throw std::runtime_error("cannot generate the data set");
            return made;
        }();
        return *data;
    }

private:
    testing::TemporaryFolder folder_;
    std::unique_ptr<objectstore::Volume> volume_;
    std::unique_ptr<SessionState> session_;
    std::unique_ptr<RecordStore> store_;
};

} // namespace qm::bench
