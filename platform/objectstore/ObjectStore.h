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
//   1. Every write (writeNew, writeOverCurrent, writeProperties, deleteRecord, createDatabase,
//      deleteDatabase) is durable when it returns true outside a batch: the file survives a crash
//      or a kill right after the call.
//   2. Inside a Volume::Batch, the writes land together when the batch commits, and not at all
//      when it is abandoned or the process dies first.
//   3. A property a record lacks reads as missing; text sorts case-sensitively, by 16-bit
//      character code. Records that lack the sort property come after all others, in id order.
//   4. The store file and its folder are private to the user (0600 and 0700); looser ones found at
//      open are tightened (and said in OpenResult::notes). A store, side or lock file that is a
//      symbolic link, or that cannot be written, is refused at open rather than failing every save.
//   5. One process holds a data folder at a time; a second open is refused (OpenError::Locked)
//      and the store is left alone. A file that is not a store is refused (OpenError::NotAStore)
//      and never overwritten; a damaged store is refused (OpenError::Damaged) and never parted
//      from its side files, whose write-ahead log may hold the rest of its data. No open deletes
//      a side file that belongs to a store it did not open.
//   6. Nothing throws across this interface; every failure of the engine is a result (false, 0,
//      null). A Volume and its Databases are used from one thread at a time.

#include "platform/sys/Progress.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    void reserve(std::size_t count) { properties_.reserve(count); }
    void add(PropertyId id, Value value) { properties_.push_back({id, std::move(value)}); }
    // Gives property id the value: in its place when the record has it, added when not.
    void set(PropertyId id, Value value);
    // Writes the property at position of a record that is filled again and again with records of
    // one kind: in the place, and the storage, of the one there (a text keeps its buffer), or
    // added when position is the record's size. keepFirst then drops what a longer one left.
    void put(std::size_t position, PropertyId id, std::int32_t number);
    void put(std::size_t position, PropertyId id, std::int16_t number);
    void put(std::size_t position, PropertyId id, double amount);
    void put(std::size_t position, PropertyId id, std::u16string_view text);
    void keepFirst(std::size_t count)
    {
        if (count < properties_.size())
            properties_.resize(count);
    }
    // The property with that id, or nullptr when the record lacks it.
    const Value* find(PropertyId id) const;
    const std::vector<Property>& properties() const { return properties_; }

private:
    // The property at position, given id; added when position is the record's size.
    Property& slot(std::size_t position, PropertyId id);

    std::vector<Property> properties_;
};

// One property of a record as a whole-database read gives it (Database::readAll): missing, or its
// value as the property's type. A text points into the read's own storage and is valid only
// during the call it is handed to.
struct PropertyView {
    PropertyType type = PropertyType::I32;
    bool present = false;
    std::int32_t number = 0; // I16 and I32
    double amount = 0;       // F64
    std::u16string_view text;
};

// A value of a record held in memory as a view (missing for nullptr); the text points into value.
PropertyView viewOf(const Value* value);

// Takes one record of a whole-database read: its id and its properties in the order asked for.
// Giving false ends the read.
using RecordVisitor = std::function<bool(RecordId id, std::span<const PropertyView> properties)>;

struct SortOrder {
    PropertyId property = 0;
    PropertyType type = PropertyType::I32;
};

class Volume;

// One open record database with its enumeration cursor. Seek operations give the id of the record
// they move to, or 0 when there is none (the cursor is then past the end). A freshly opened
// database stands before its first record, so seekNext gives the first one.
//
// The cursor is a place in the sort order, not a held statement, so it survives writes:
//   - after writeOverCurrent the record stays current at the place its new values sort to;
//   - after deleteRecord of the current record, currentId is 0 and seekNext gives the record that
//     followed it;
//   - records written or deleted elsewhere are seen or skipped by the next seek.
// Each property id has one type per database, fixed by its first write (or by its sort order); a
// record that gives it another type, gives one property twice, or holds a NaN (which the engine
// cannot keep) is refused. A Database whose Volume is gone, or whose database was deleted, fails
// every call.
class Database {
public:
    virtual ~Database() = default;

    virtual RecordId seekFirst() = 0;
    virtual RecordId seekNext() = 0;
    virtual RecordId seekToId(RecordId id) = 0;
    // First or next record, in sort order, whose sort property equals value. The value has the
    // sort property's type; a database opened on no sort order has no values to seek.
    virtual RecordId seekFirstValue(const Value& value) = 0;
    virtual RecordId seekNextValue() = 0;
    virtual RecordId currentId() const = 0;

    // All properties of the current record; false when there is none or the read failed.
    virtual bool readCurrent(Record& out) = 0;
    // Hands every record to visit, in id order, with the given properties (each read the way
    // readCurrent reads it). The order of storage, so the cheapest way to read a whole database;
    // the cursor stays where it is. Nothing may be written to the volume while it runs. False when
    // the read failed (the records handed out until then were read as they are).
    virtual bool readAll(std::span<const PropertyId> properties, const RecordVisitor& visit) = 0;
    // How many records the database holds; 0 also when that cannot be read.
    virtual std::size_t count() = 0;
    // Adds a record; gives its new id, 0 on failure.
    virtual RecordId writeNew(const Record& record) = 0;
    // Replaces every property of the current record with those given (the others become missing).
    virtual bool writeOverCurrent(const Record& record) = 0;
    // Sets the given properties of record id and leaves its others as they are, without moving
    // the cursor there (a record it is on stays current, at the place its new values sort to).
    // False when there is no such record or the write failed.
    virtual bool writeProperties(RecordId id, const Record& properties) = 0;
    // The same for every record from id first through last, in one write where as many calls of
    // writeProperties would be as many: false, having written none of them, when one of those
    // ids has no record or the write failed.
    virtual bool writePropertiesOfRun(RecordId first, RecordId last, const Record& properties) = 0;
    virtual bool deleteRecord(RecordId id) = 0;
    // Removes this database and all its records; the object is unusable afterwards.
    virtual bool deleteDatabase() = 0;
};

// NotAStore: a file of someone else's, or of another format; Damaged: one of our stores that
// cannot be read whole (its side files may hold the rest, so it is never parted from them).
enum class OpenError { None, Locked, NotAStore, Damaged, Io };

// What an open does with a store it finds damaged: refuse it, or (for recovering a safety copy)
// move it with its side files into safety/ and start with an empty store.
enum class OnDamage { Refuse, SetAside };

class Volume {
public:
    struct OpenResult {
        std::unique_ptr<Volume> volume; // null on failure
        OpenError error = OpenError::None;
        std::string message;            // a sentence for the user when volume is null
        // Sentences for the user on what the open changed: a folder or file that others could
        // read or write made private again.
        std::vector<std::string> notes;
    };

    // Opens or creates "store.sqlite" in folder (creating the folder when missing). The folder
    // stays held until the Volume is destroyed, which closes the store. A folder or store that
    // belongs to another user is refused (OpenError::Io) before anything in it is touched.
    static OpenResult open(const std::filesystem::path& folder, OnDamage onDamage = OnDamage::Refuse);

    virtual ~Volume() = default;

    virtual bool exists(const std::string& name) = 0;
    // False when the name is taken, or for more than four sort orders or one property twice.
    virtual bool createDatabase(const std::string& name, std::uint32_t typeId, std::span<const SortOrder> sortOrders) = 0;
    // Null when no database of that name exists. sortProperty must be one of its sort orders.
    virtual std::unique_ptr<Database> openDatabase(const std::string& name, std::optional<PropertyId> sortProperty) = 0;

    // The data folder this store lives in.
    virtual const std::filesystem::path& folder() const = 0;
    // Writes a consistent copy of the whole store into target, an empty file the caller created,
    // and flushes it to the disk. The copy is a store file that replaceWhole takes back. Refused
    // inside a batch. Empty on success, else why not (target then holds nothing to be used).
    virtual std::string copyWhole(const std::filesystem::path& target) = 0;
    // Replaces everything the store holds with the content of the store file at source (a copy
    // made by copyWhole) in one transaction, after checking that source is a whole store of this
    // format. Refused inside a batch; open Databases must be opened again afterwards. Empty on
    // success, else why not, and then the store is as it was. progress, when given, hears how
    // far the copy has come.
    virtual std::string replaceWhole(const std::filesystem::path& source, const sys::ProgressReport& progress) = 0;
    // Reads every page of the store and checks it, as the open after an unclean end does (a
    // clean open checks only what the header shows). Empty when it is sound, else what is wrong.
    virtual std::string checkWhole() = 0;
    // When the damage in the store lies in its sort-order indexes alone (the records are whole),
    // copies the damaged file into safety/ (safetyCopy names the copy) and rebuilds the indexes
    // from the records. Empty when that was done; else why not, and the store is as it was.
    virtual std::string repairIndexes(std::string& safetyCopy) = 0;
    // Writes every committed change from the write-ahead log into the store file itself, as the
    // close at the end of a run does. Empty on success, else why not: the changes then stay whole
    // in the log, the store is opened through it next time, and the run must not claim success.
    virtual std::string writeBack() = 0;
    // Why the last write that failed did (the disk is full, the file-size limit), for the user's
    // message; empty when none failed or the engine cannot say.
    virtual std::string lastWriteFailure() const = 0;
    // Why a read since the open stopped before the end of what it read (a damaged page, or any
    // other error): a seek that then gave 0, or a readAll that gave false, was no end of a
    // database, and what was read must not be taken for all there is. Empty when every read went
    // to its end.
    virtual std::string readFailure() const = 0;

    // Runs the writes made while it lives in one transaction: commit() lands them all (once; a
    // second commit() gives false); destroying an uncommitted batch rolls them back. Batches do not nest: an inner one joins the outermost,
    // its commit() only says whether the whole can still land, and abandoning it spoils the whole
    // (later writes fail, the outermost commit() rolls everything back and gives false).
    // A Batch ends before its Volume.
    class Batch {
    public:
        explicit Batch(Volume& volume);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool commit();

    private:
        Volume& volume_;
        bool done_ = false;
    };

protected:
    // The Batch protocol; calls nest in the order of the Batch objects' lives.
    virtual void beginBatch() = 0;
    virtual bool commitBatch() = 0;   // false when the writes did not (or, nested, cannot) land
    virtual void rollbackBatch() = 0;
};

} // namespace qm::objectstore
