// The record cursor; see SqliteDatabase.h for its place and invariants.
#include "platform/objectstore/SqliteDatabase.h"

#include <algorithm>

namespace qm::objectstore {

namespace {

// Pages start with one row, so a loop that writes after every step reads no more than it uses,
// and double while nothing is written, so a plain read of a whole database costs few queries.
constexpr int largestPage = 256;

} // namespace

SqliteDatabase::SqliteDatabase(std::shared_ptr<Table> table, std::optional<PropertyId> sortProperty)
    : table_(std::move(table)), sortProperty_(sortProperty)
{
}

RecordId SqliteDatabase::seekFirst()
{
    auto table = table_.lock();
    if (!table)
        return pastEnd();
    restartReading();
    place_ = Place::BeforeFirst;
    return advance(*table);
}

RecordId SqliteDatabase::seekNext()
{
    auto table = table_.lock();
    if (!table)
        return pastEnd();
    return advance(*table);
}

RecordId SqliteDatabase::seekToId(RecordId id)
{
    auto table = table_.lock();
    if (!table)
        return pastEnd();
    restartReading();
    Row row;
    if (id == 0 || !table->readById(id, sortProperty_, row) || row.id == 0)
        return pastEnd();
    return moveTo(row, table->connection().generation());
}

RecordId SqliteDatabase::seekFirstValue(const Value& value)
{
    auto table = table_.lock();
    if (!table || !sortProperty_ || table->typeOfProperty(*sortProperty_) != typeOf(value))
        return pastEnd();
    restartReading();
    // Stand just before the first record that could hold the value: (value, id 0).
    place_ = Place::On;
    key_ = value;
    id_ = 0;
    currentGone_ = true;
    soughtValue_ = value;
    return seekNextValue();
}

RecordId SqliteDatabase::seekNextValue()
{
    auto table = table_.lock();
    if (!table || !soughtValue_)
        return pastEnd();
    // Records with the sought value are neighbours in the order, so the first other one ends them.
    if (advance(*table) != 0 && key_ == soughtValue_)
        return id_;
    return pastEnd();
}

RecordId SqliteDatabase::currentId() const { return place_ == Place::On && !currentGone_ ? id_ : 0; }

bool SqliteDatabase::readCurrent(Record& out)
{
    out.clear();
    auto table = table_.lock();
    if (!table || currentId() == 0)
        return false;
    if (holdsCurrent_ && currentAt_ == table->connection().generation()) {
        std::swap(out, current_);
        holdsCurrent_ = false;
        return true;
    }
    holdsCurrent_ = false;
    Row row;
    if (!table->readById(id_, sortProperty_, row) || row.id == 0)
        return false;
    out = std::move(row.record);
    return true;
}

bool SqliteDatabase::readAll(std::span<const PropertyId> properties, const RecordVisitor& visit)
{
    auto table = table_.lock();
    return table && table->readAll(properties, visit);
}

std::size_t SqliteDatabase::count()
{
    auto table = table_.lock();
    return table ? table->count() : 0;
}

RecordId SqliteDatabase::writeNew(const Record& record)
{
    auto table = table_.lock();
    return table ? table->insert(record) : 0;
}

bool SqliteDatabase::writeOverCurrent(const Record& record)
{
    auto table = table_.lock();
    if (!table || currentId() == 0)
        return false;
    // The current record as read at this generation is what the file holds.
    const bool held = holdsCurrent_ && currentAt_ == table->connection().generation();
    if (!table->update(id_, record, held ? &current_ : nullptr))
        return false;
    // The record keeps being current, at the place its new values sort to.
    if (sortProperty_) {
        const Value* key = record.find(*sortProperty_);
        key_ = key ? std::optional<Value>(*key) : std::nullopt;
    }
    return true;
}

bool SqliteDatabase::writeProperties(RecordId id, const Record& properties)
{
    auto table = table_.lock();
    if (!table || id == 0 || !table->updateProperties(id, properties))
        return false;
    if (sortProperty_ && place_ == Place::On && id == id_ && !currentGone_)
        if (const Value* key = properties.find(*sortProperty_))
            key_ = *key;
    return true;
}

bool SqliteDatabase::writePropertiesOfRun(RecordId first, RecordId last, const Record& properties)
{
    auto table = table_.lock();
    if (!table || first == 0 || last < first || !table->updatePropertiesOfRun(first, last, properties))
        return false;
    if (sortProperty_ && place_ == Place::On && id_ >= first && id_ <= last && !currentGone_)
        if (const Value* key = properties.find(*sortProperty_))
            key_ = *key;
    return true;
}

bool SqliteDatabase::deleteRecord(RecordId id)
{
    auto table = table_.lock();
    if (!table || id == 0 || !table->remove(id))
        return false;
    if (place_ == Place::On && id == id_) {
        currentGone_ = true;
        holdsCurrent_ = false;
    }
    return true;
}

bool SqliteDatabase::deleteDatabase()
{
    auto table = table_.lock();
    if (!table)
        return false;
    Connection& connection = table->connection();
    if (!connection.canWrite())
        return false;
    connection.noteWrite();
    Connection::Change change(connection);
    if (!change.started() || !table->drop() || !change.commit())
        return false;
    connection.forget(table->number());
    table_.reset();
    pastEnd();
    return true;
}

RecordId SqliteDatabase::advance(Table& table)
{
    if (place_ == Place::PastEnd)
        return 0;
    const auto generation = table.connection().generation();
    if (aheadNext_ >= ahead_.count || aheadAt_ != generation) {
        if (aheadAt_ != generation)
            pageSize_ = 1;
        if (!readAhead(table) || ahead_.count == 0)
            return pastEnd();
    }
    return moveTo(ahead_.rows[aheadNext_++], generation);
}

bool SqliteDatabase::readAhead(Table& table)
{
    ahead_.count = 0;
    aheadNext_ = 0;
    aheadAt_ = table.connection().generation();
    const int limit = pageSize_;
    pageSize_ = std::min(pageSize_ * 2, largestPage);

    const RecordId after = place_ == Place::On ? id_ : 0;
    if (!sortProperty_)
        return table.readPage(std::nullopt, PageStart::First, std::nullopt, after, limit, ahead_);
    // The order is: the rest of the current key's ties, the keys above it, then the records that
    // lack the property; each part is read only when the ones before ran out.
    const auto part = [&](PageStart start, RecordId from) {
        const int wanted = limit - int(ahead_.count);
        return wanted == 0 || table.readPage(sortProperty_, start, key_, from, wanted, ahead_);
    };
    if (place_ != Place::On)
        return part(PageStart::First, 0) && part(PageStart::MissingAfterId, 0);
    if (key_)
        return part(PageStart::SameKey, after) && part(PageStart::AboveKey, 0) && part(PageStart::MissingAfterId, 0);
    return part(PageStart::MissingAfterId, after);
}

RecordId SqliteDatabase::moveTo(Row& row, std::uint64_t generation)
{
    place_ = Place::On;
    id_ = row.id;
    key_ = std::move(row.key);
    currentGone_ = false;
    std::swap(current_, row.record);
    holdsCurrent_ = true;
    currentAt_ = generation;
    return id_;
}

RecordId SqliteDatabase::pastEnd()
{
    place_ = Place::PastEnd;
    id_ = 0;
    key_.reset();
    currentGone_ = false;
    holdsCurrent_ = false;
    ahead_.count = 0;
    aheadNext_ = 0;
    return 0;
}

void SqliteDatabase::restartReading()
{
    soughtValue_.reset();
    holdsCurrent_ = false;
    ahead_.count = 0;
    aheadNext_ = 0;
    pageSize_ = 1;
}

} // namespace qm::objectstore
