#pragma once
// An open record database: the enumeration cursor over one Table in the order of one sort
// property (or of ids).
//
// The cursor is a place, never an open statement: (key, id) of the current record, where key is
// its sort value (none when it lacks the property). The next record is fetched by a keyset query
// from that place, in pages that are read ahead while nothing is written. The order is: records
// with the property by (key, id), then records without it by id.
//
// Invariants:
//   1. Rows read ahead, and the properties of the current record as fetched, are used only while
//      the connection's generation is the one they were read at; after any write the next seek
//      queries again from the place.
//   2. place_ == On means (key_, id_) is the current place. currentGone_ says that no record is
//      there (it was deleted, or the place stands just before a sought value).

#include "platform/objectstore/Table.h"

#include <memory>
#include <optional>
#include <vector>

namespace qm::objectstore {

class SqliteDatabase final : public Database {
public:
    SqliteDatabase(std::shared_ptr<Table> table, std::optional<PropertyId> sortProperty);

    RecordId seekFirst() override;
    RecordId seekNext() override;
    RecordId seekToId(RecordId id) override;
    RecordId seekFirstValue(const Value& value) override;
    RecordId seekNextValue() override;
    RecordId currentId() const override;
    bool readCurrent(Record& out) override;
    bool readAll(std::span<const PropertyId> properties, const RecordVisitor& visit) override;
    std::size_t count() override;
    RecordId writeNew(const Record& record) override;
    bool writeOverCurrent(const Record& record) override;
    bool writeProperties(RecordId id, const Record& properties) override;
    bool writePropertiesOfRun(RecordId first, RecordId last, const Record& properties) override;
    bool deleteRecord(RecordId id) override;
    bool deleteDatabase() override;

private:
    enum class Place { BeforeFirst, On, PastEnd };

    RecordId advance(Table& table);
    bool readAhead(Table& table);
    RecordId moveTo(Row& row, std::uint64_t generation);
    RecordId pastEnd();
    void restartReading();

    std::weak_ptr<Table> table_;
    std::optional<PropertyId> sortProperty_;

    Place place_ = Place::BeforeFirst;
    RecordId id_ = 0;
    std::optional<Value> key_;
    bool currentGone_ = false;
    std::optional<Value> soughtValue_;

    // The current record's properties as read at currentAt_, while holdsCurrent_ (until
    // readCurrent hands them out). Records move between ahead_, current_ and the caller's record
    // by swapping, so their storage is used again.
    Record current_;
    bool holdsCurrent_ = false;
    std::uint64_t currentAt_ = 0;
    Page ahead_;
    std::size_t aheadNext_ = 0;
    std::uint64_t aheadAt_ = 0;
    int pageSize_ = 1;
};

} // namespace qm::objectstore
