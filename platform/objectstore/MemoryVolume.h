#pragma once
// A volume held in memory only, for scratch work that must touch no file and no user's store: the
// same record databases, sort orders and cursor rules as the store file (ObjectStore.h), without
// durability. The export's read-back check reads a written file into one.
//
// Guarantees 3 and 6 of ObjectStore.h hold as they are; 2 holds for the volume's life (an
// abandoned batch rolls back to what was there when it began); 1, 4 and 5 have no file to hold for.

#include "platform/objectstore/ObjectStore.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace qm::objectstore {

class MemoryVolume final : public Volume {
public:
    MemoryVolume();
    ~MemoryVolume() override;

    bool exists(const std::string& name) override;
    bool createDatabase(const std::string& name, std::uint32_t typeId, std::span<const SortOrder> sortOrders) override;
    std::unique_ptr<Database> openDatabase(const std::string& name, std::optional<PropertyId> sortProperty) override;
    // No folder (an empty path), and no file to copy or to replace: copyWhole and replaceWhole
    // refuse, saying so.
    const std::filesystem::path& folder() const override;
    std::string copyWhole(const std::filesystem::path& target) override;
    std::string replaceWhole(const std::filesystem::path& source, const sys::ProgressReport& progress) override;
    // Nothing held in memory can be cut short or damaged on a disk.
    std::string checkWhole() override { return {}; }
    std::string writeBack() override { return {}; }
    std::string repairIndexes(std::string&) override { return "the store is held in memory only"; }
    std::string lastWriteFailure() const override { return {}; }
    std::string readFailure() const override { return {}; }

    // One database's records with an index per sort order (its Database handles read them).
    struct Contents;
    using Databases = std::map<std::string, std::shared_ptr<Contents>>;
    // What the Database handles share with their volume.
    struct State {
        Databases databases;
        RecordId nextId = 1;
        bool batchSpoilt = false; // an inner batch was abandoned: every write fails until the end
    };

protected:
    void beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch() override;

private:
    // Puts back what the outermost batch began with.
    void restore();

    // Shared with the Database handles, which fail quietly once the volume is gone.
    std::shared_ptr<State> state_;
    std::optional<Databases> beforeBatch_; // copies, while the outermost batch runs
    RecordId nextIdBeforeBatch_ = 1;
    int batchDepth_ = 0;
};

} // namespace qm::objectstore
