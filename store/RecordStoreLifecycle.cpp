// Opening, creating and deleting the nine databases, the key counter, the safety copy before a
// destructive command, and the batches that make every change land whole or not at all.

#include "store/RecordStore.h"

#include "platform/objectstore/SafetyCopies.h"

#include <string>
#include <vector>

namespace qm {

using namespace schema;

RecordStore::RecordStore(objectstore::Volume& volume, SessionState& session) : volume_(volume), session_(session) {}

RecordStore::~RecordStore() = default;

void RecordStore::OpenAll()
{
    for (std::size_t i = 0; i < databaseCount; ++i) {
        const DatabaseLayout& layout = databases[i];
        const std::string name(layout.name);
        std::optional<PropertyId> readOrder;
        if (!layout.sortOrders.empty())
            readOrder = propertyId(layout.prefix, layout.sortOrders.front());
        databases_[i].handle = volume_.openDatabase(name, readOrder);
        if (databases_[i].handle)
            continue;
        std::vector<objectstore::SortOrder> sortOrders;
        for (std::uint8_t number : layout.sortOrders)
            sortOrders.push_back({propertyId(layout.prefix, number), layout.properties[number - 1u]});
        // A database that can be neither opened nor created stays closed: reads find nothing and
        // writes fail, which the operations report. One whose catalogue entry could not be read
        // is not missing, and nothing is added to a damaged store.
        if (volume_.readFailure().empty() && volume_.createDatabase(name, databaseTypeId, sortOrders))
            databases_[i].handle = volume_.openDatabase(name, readOrder);
    }
    openBankDatabases();
}

bool RecordStore::DeleteAll()
{
    // Lines prepared for a transaction of the data that goes (Restore, Reset) belong to none of
    // the data that comes.
    pendingSplits_.Clear();
    tablesChanged();
    // The Version record goes with the rest.
    takenKeys_.reset();
    // A rollback brings the databases back; reloadAfterFailure opens them again. Whether a
    // deletion reported an error does not matter, only whether any database is left.
    return runChange(Batch::OnFailure::ReloadTables, [&] {
        for (std::size_t i = 0; i < databaseCount; ++i) {
            const std::string name(databases[i].name);
            std::unique_ptr<objectstore::Database> handle = std::move(databases_[i].handle);
            if (!handle && volume_.exists(name))
                handle = volume_.openDatabase(name, std::nullopt);
            if (handle)
                handle->deleteDatabase();
        }
        for (const DatabaseLayout& layout : databases)
            if (volume_.exists(std::string(layout.name)))
                return false;
        // The bank ids and statement accounts name keys that the data to come gives anew.
        return deleteBankDatabases();
    });
}

RecordKey RecordStore::NextKey()
{
    // A read of a hundred thousand transactions takes a key for each: reading and writing the
    // Version record every time would be a third of its cost.
    if (takenKeys_)
        return ++takenKeys_->last;
    objectstore::Database* version = database(versionDatabase);
    if (!version)
        return 0;
    if (version->seekFirst() == 0) {
        objectstore::Record first;
        first.add(V1, dataVersion);
        first.add(V2, std::int32_t{1});
        return version->writeNew(first) != 0 ? 1 : 0;
    }
    objectstore::Record& current = databases_[versionDatabase].buffer;
    current.clear();
    if (!version->readCurrent(current))
        return 0;
    const auto* last = current.find(V2) ? std::get_if<std::int32_t>(current.find(V2)) : nullptr;
    if (!last)
        return 0;
    const auto* data = current.find(V1) ? std::get_if<std::int32_t>(current.find(V1)) : nullptr;
    const auto next = static_cast<RecordKey>(*last) + 1;
    if (batchDepth_ > 0) {
        takenKeys_ = TakenKeys{data ? *data : dataVersion, next};
        return next;
    }
    objectstore::Record updated;
    updated.add(V1, data ? *data : dataVersion);
    updated.add(V2, static_cast<std::int32_t>(next));
    return version->writeOverCurrent(updated) ? next : 0;
}

bool RecordStore::storeTakenKeys()
{
    if (!takenKeys_)
        return true;
    const TakenKeys taken = *takenKeys_;
    takenKeys_.reset();
    objectstore::Database* version = database(versionDatabase);
    if (!version || version->seekFirst() == 0)
        return false;
    objectstore::Record updated;
    updated.add(V1, taken.dataVersion);
    updated.add(V2, static_cast<std::int32_t>(taken.last));
    return version->writeOverCurrent(updated);
}

objectstore::SafetyCopyResult RecordStore::makeSafetyCopy(std::string_view command)
{
    return objectstore::makeSafetyCopy(volume_, command);
}

std::string RecordStore::lastWriteFailure() const { return volume_.lastWriteFailure(); }

RecordStore::Batch::Batch(RecordStore& store, OnFailure onFailure) : store_(store), onFailure_(onFailure)
{
    if (store_.batchDepth_++ == 0) {
        store_.batchFailed_ = false;
        store_.takenKeys_.reset();
        volumeBatch_.emplace(store_.volume_);
    }
}

bool RecordStore::Batch::commit()
{
    if (committed_)
        return true;
    if (store_.batchFailed_)
        return false;
    if (volumeBatch_ && (!store_.storeTakenKeys() || !volumeBatch_->commit()))
        return false;
    committed_ = true;
    return true;
}

RecordStore::Batch::~Batch()
{
    const bool outermost = --store_.batchDepth_ == 0;
    if (committed_)
        return;
    if (!outermost) {
        store_.batchFailed_ = true;
        return;
    }
    store_.takenKeys_.reset();
    volumeBatch_.reset(); // rolls the writes back
    if (onFailure_ == OnFailure::ReloadTables || store_.batchFailed_)
        store_.reloadAfterFailure();
}

void RecordStore::reloadAfterFailure()
{
    if (reloading_)
        return;
    reloading_ = true;
    OpenAll();
    Refresh(Reload::WithImportTable);
    reloading_ = false;
}

} // namespace qm
