#pragma once
// One record database as an SQLite table: its catalogue entry, its columns and its prepared
// statements, and the writing and reading of whole records.
//
// Layout in the file (all names are derived from numbers, never from a caller's text):
//   qm_database(number, name, type_id)            one row per record database
//   qm_property(database, property, type, sort)   one row per column; sort is the sort order's
//                                                  position (0..3) or NULL
//   db_<number>(id, p<XXXX>...)                    the records; p<XXXX> holds property 0xXXXX,
//                                                  NULL where a record lacks it
//   db_<number>_s0                                 the index of the first sort order: (column, id);
//                                                  the other orders have none
//
// Invariants:
//   1. columns() is ascending by property id and equals the table's qm_property rows.
//   2. Every prepared statement of the table was prepared for the current columns(); adding a
//      column or reloading drops them all.
//   3. The index of the first sort order is in the file, except inside a batch that has written many rows
//      into a table that held none of its own: there they are dropped (indexesAside_) and built
//      again in one sorted pass before the table is next read in a sort order and before the
//      batch commits, which costs a fraction of keeping four indexes up to date row by row. No
//      committed file and no sorted read sees the table without them.
//   4. While they are aside, inserts are collected (pending_) with the ids SQLite will give them
//      (the next of the table's sequence) and written rowsPerInsert to a statement, which lets
//      SQLite number them (it then appends each row without searching for its place) and is
//      checked to have given the last one its id. Every other use of the table, the start of a
//      Change and the commit write them first; a rollback drops them with the rest. A write of
//      them that fails, or numbers them otherwise, spoils the batch, so that it cannot commit.

#include "platform/objectstore/Connection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm::objectstore {

struct Column {
    PropertyId property = 0;
    PropertyType type = PropertyType::I32;
};

// A record as the table reads it: its id, its value of the cursor's sort property, its properties.
struct Row {
    RecordId id = 0;
    std::optional<Value> key;
    Record record;
};

// Rows read in one go. Its slots, and the storage of the records in them, serve again for the
// next page, so that reading a database page by page does not allocate every record anew.
struct Page {
    std::vector<Row> rows; // rows[0, count) are the page's
    std::size_t count = 0;

    Row& append()
    {
        if (count == rows.size())
            rows.emplace_back();
        return rows[count++];
    }
};

// Where a page of rows starts, in the order of one sort property (or of ids, with none).
enum class PageStart {
    First,          // the first rows that have the sort property
    SameKey,        // rows with exactly key, after id
    AboveKey,       // rows whose sort value is above key
    MissingAfterId, // rows that lack it, after id
};

class Table {
public:
    static constexpr int maxSortOrders = 4;

    // Adds the catalogue entry and the table of a new database; part of the caller's Change.
    static std::optional<std::int64_t> create(Connection& connection, const std::string& name, std::uint32_t typeId,
                                              std::span<const SortOrder> sortOrders);
    static std::optional<std::int64_t> numberOf(Connection& connection, const std::string& name);
    // Null when the catalogue cannot be read or does not describe the database.
    static std::shared_ptr<Table> load(Connection& connection, std::int64_t number);

    Table(Connection& connection, std::int64_t number) : connection_(connection), number_(number) {}

    Connection& connection() const { return connection_; }
    std::int64_t number() const { return number_; }
    const std::vector<Column>& columns() const { return columns_; }
    bool isSortProperty(PropertyId property) const;
    std::optional<PropertyType> typeOfProperty(PropertyId property) const;

    // Drops the indexes of every sort order but the first, which stores of an earlier version
    // kept, in one Change; false when they could not be read or dropped.
    static bool dropIndexesOfOtherOrders(Connection& connection);

    // Re-reads the columns from the catalogue; false when the database is gone from it.
    bool reload();
    // Builds the indexes set aside by a bulk insert (invariant 3); false when that failed.
    bool buildSetAsideIndexes();
    // Writes the inserts collected so far (invariant 4); false when that failed.
    bool writePending();

    // Writes a new record; its id, or 0.
    RecordId insert(const Record& record);
    // Replaces the properties of record id; false when it is not there or the write failed.
    // stored, when given, is the record as the file holds it now: only what differs is written.
    bool update(RecordId id, const Record& record, const Record* stored = nullptr);
    // Sets the given properties of record id and leaves its others as they are.
    bool updateProperties(RecordId id, const Record& properties);
    // The same for every record from id first through last; false, having changed none, when
    // one of them is not there or the write failed.
    bool updatePropertiesOfRun(RecordId first, RecordId last, const Record& properties);
    bool remove(RecordId id);
    // Drops the table and its catalogue entry; part of the caller's Change.
    bool drop();

    // The record with that id; false on an error, and row.id 0 when there is none.
    bool readById(RecordId id, std::optional<PropertyId> sortProperty, Row& row);
    // Up to limit rows from start, appended to page in the order of sortProperty. With no sort
    // property the rows after afterId in id order, whatever start says.
    bool readPage(std::optional<PropertyId> sortProperty, PageStart start, const std::optional<Value>& key,
                  RecordId afterId, int limit, Page& page);
    // Every row in id order with the given properties, in one statement (Database::readAll).
    bool readAll(std::span<const PropertyId> properties, const RecordVisitor& visit);
    std::size_t count();

private:
    enum class Fit { Fits, NeedsColumns, Refused };
    struct SortStatements {
        PropertyId property = 0;
        Statement first, sameKey, aboveKey, missingAfterId;
    };

    bool loadColumns();
    // Counts an insert of the running batch, and sets the indexes aside when it is a bulk one.
    void noteInsertInBatch();
    // How many of the sort orders have an index: the first, when there is one.
    std::size_t indexedCount() const;
    std::string indexSql(std::size_t position, const char* ifNotExists) const;
    std::vector<Column>::const_iterator lowerBound(PropertyId property) const;
    int columnIndex(PropertyId property) const;
    Fit fit(const Record& record, std::vector<Column>& missing);
    bool addColumns(const std::vector<Column>& missing);
    // The column of the record's property at position; -1 when the table has none.
    int columnOf(const Record& record, std::size_t position) const;
    // Begins the bindings of a statement (BoundTexts::start); each statement's run starts with it.
    void startBinding();
    // Binds the record's values to the statement's parameters from first on, one per column.
    bool bindRecord(sqlite3_stmt* statement, const Record& record, int first = 1);
    // The columns (one bit each, from the first) whose values differ between record and stored;
    // every column without stored.
    std::uint64_t changedColumns(const Record& record, const Record* stored) const;
    // UPDATE of record id setting the given columns (one bit each) from record's values.
    bool setColumns(RecordId id, const Record& record, std::uint64_t columns);
    // INSERT of rows rows, each numbered by SQLite.
    std::string insertRowsSql(std::size_t rows) const;
    // Runs a write statement prepared for record: through a Change when columns are missing.
    template <typename Step> bool writeRecord(const Record& record, Step step);
    bool readRow(sqlite3_stmt* statement, std::optional<PropertyId> sortProperty, Row& row);
    // The statement in slot, prepared from makeSql() when the slot is empty (null on failure).
    template <typename MakeSql> sqlite3_stmt* statement(Statement& slot, MakeSql makeSql);
    std::string tableName() const;
    std::string selectColumns() const;
    SortStatements* sortStatements(PropertyId property);
    void dropStatements();

    Connection& connection_;
    std::int64_t number_;
    std::vector<Column> columns_;
    std::vector<PropertyId> sortProperties_;
    std::vector<bool> seen_; // scratch for fit(): which columns a record has given already
    BoundTexts boundTexts_;
    Statement insert_, remove_, byId_, idPage_, count_;
    std::map<std::uint64_t, Statement> updates_; // by the columns they set, one bit each
    std::map<std::uint64_t, Statement> runUpdates_; // the same over a run of ids
    // "column = ?n, ..." for the columns of the mask, as the update statements bind them.
    std::string assignmentsOf(std::uint64_t columns) const;
    std::vector<SortStatements> sortStatements_;
    std::uint64_t insertsBatch_ = 0; // the batch that insertsInBatch_ counts the inserts of
    int insertsInBatch_ = 0;
    bool indexesAside_ = false;
    struct PendingRow {
        RecordId id = 0;
        Record record;
    };
    std::vector<PendingRow> pending_; // pending_[0, pendingCount_) wait; the others keep their storage
    std::size_t pendingCount_ = 0;
    RecordId nextPendingId_ = 0; // the id of the next insert collected; 0 while inserts go one by one
    Statement insertRows_, insertRow_;
};

std::string columnName(PropertyId property);
// The statement that creates index position of database number on property.
std::string sortIndexSql(std::int64_t number, std::size_t position, PropertyId property, const char* ifNotExists = "");

} // namespace qm::objectstore
