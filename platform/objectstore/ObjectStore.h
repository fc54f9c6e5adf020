#pragma once
// Record databases in the manner of the handheld's object store, kept in one SQLite file.
//
// A Volume is the store file of a data folder. It holds named record databases; each database holds
// records, and a record is a set of typed properties identified by 16-bit property ids. A database
// is created with up to four ascending sort orders and opened on one of them (or on none, which
// enumerates in record-id order); the open Database then walks its records in that order with a
// current-record cursor, as the program's record code expects.
//
// Guarantees:
//   1. Every write (writeNew, writeOverCurrent, deleteRecord, createDatabase, deleteDatabase) is
//      durable when it returns true: the file survives a crash or a kill right after the call.
//   2. Inside a Volume::Batch, the writes land together when the batch commits, and not at all
//      when it is abandoned or the process dies first.
//   3. A property a record lacks reads as missing; text sorts case-sensitively, by character code.
//   4. The store file and its folder are private to the user (0600 and 0700).
//   5. One process holds a data folder at a time; a second open is refused (OpenError::Locked)
//      and the store is left alone. A file that is not a store is refused (OpenError::NotAStore)
//      and never overwritten.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qm::objectstore {

using PropertyId = std::uint16_t; // high byte: the database's prefix; low byte: the property number
using RecordId = std::uint32_t;   // given by the store, never 0 for a stored record

enum class PropertyType : std::uint8_t { I16, I32, Text, F64 };

using Value = std::variant<std::int16_t, std::int32_t, std::u16string, double>;

PropertyType typeOf(const Value& v);

struct Property {
    PropertyId id = 0;
    Value value;
};

// The properties of one record, in the order they were written or read.
class Record {
public:
    void clear() { properties_.clear(); }
    void add(PropertyId id, Value value) { properties_.push_back({id, std::move(value)}); }
    // The property with that id, or nullptr when the record lacks it.
    const Value* find(PropertyId id) const;
    const std::vector<Property>& properties() const { return properties_; }

private:
    std::vector<Property> properties_;
};

struct SortOrder {
    PropertyId property = 0;
    PropertyType type = PropertyType::I32;
};

class Volume;

// One open record database with its enumeration cursor. Seek operations give the id of the record
// they move to, or 0 when there is none (the cursor is then past the end).
class Database {
public:
    virtual ~Database() = default;

    virtual RecordId seekFirst() = 0;
    virtual RecordId seekNext() = 0;
    virtual RecordId seekToId(RecordId id) = 0;
    // First or next record, in sort order, whose sort property equals value.
    virtual RecordId seekFirstValue(const Value& value) = 0;
    virtual RecordId seekNextValue() = 0;
    virtual RecordId currentId() const = 0;

    // All properties of the current record; false when there is none or the read failed.
    virtual bool readCurrent(Record& out) = 0;
    // Adds a record; gives its new id, 0 on failure.
    virtual RecordId writeNew(const Record& record) = 0;
    // Replaces every property of the current record with those given.
    virtual bool writeOverCurrent(const Record& record) = 0;
    virtual bool deleteRecord(RecordId id) = 0;
    // Removes this database and all its records; the object is unusable afterwards.
    virtual bool deleteDatabase() = 0;
};

enum class OpenError { None, Locked, NotAStore, Io };

class Volume {
public:
    struct OpenResult {
        std::unique_ptr<Volume> volume; // null on failure
        OpenError error = OpenError::None;
        std::string message;            // a sentence for the user when volume is null
    };

    // Opens or creates "store.sqlite" in folder (creating the folder when missing).
    static OpenResult open(const std::filesystem::path& folder);

    virtual ~Volume() = default;

    virtual bool exists(const std::string& name) = 0;
    virtual bool createDatabase(const std::string& name, std::uint32_t typeId, std::span<const SortOrder> sortOrders) = 0;
    // Null when no database of that name exists. sortProperty must be one of its sort orders.
    virtual std::unique_ptr<Database> openDatabase(const std::string& name, std::optional<PropertyId> sortProperty) = 0;

    // Runs the writes made while it lives in one transaction: commit() lands them all; destroying
    // an uncommitted batch rolls them back. Batches do not nest (an inner one joins the outer).
    class Batch {
    public:
        explicit Batch(Volume& volume);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool commit();

    private:
        Volume& volume_;
        bool owner_ = false;
        bool done_ = false;
    };

protected:
    virtual bool beginBatch() = 0;        // false when a batch is already running
    virtual bool commitBatch() = 0;
    virtual void rollbackBatch() = 0;
};

} // namespace qm::objectstore
