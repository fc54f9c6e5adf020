#pragma once
// The read of a whole record table in id order behind Database::readAll. Stepping through the
// rows and decoding their values is most of the cost of loading a large store, so a large table
// is read by several threads at once: each has its own read-only connection to the store file
// and takes the next range of ids, while the caller's thread hands the rows to the visitor, in id
// order, as their ranges come in. The visitor, which fills the caller's tables, so runs on the
// caller's thread, as the one-thread rule of ObjectStore.h wants.
//
// Guarantees:
//   1. The visitor gets exactly the rows, values and order that one statement over the table on
//      the caller's connection gives. The readers see the last committed state of the file, which
//      is the caller's as long as its connection holds no transaction open; when it does (inside
//      a batch), the table is read on the caller's connection alone.
//   2. Memory stays bounded: at most a few ranges per reader are read ahead of the visitor, and
//      their buffers serve again for the ranges that follow.
//   3. Every reader thread has ended, and closed its connection, when the read returns.

#include "platform/objectstore/Connection.h"

#include <span>
#include <string>
#include <vector>

namespace qm::objectstore {

// What a whole-table read asks for: its query up to the WHERE clause ("SELECT id, ... FROM
// db_N"), and for each property asked for, its result column (0 when the table has no column for
// it, so that every record lacks it) and its type.
struct TableQuery {
    std::string selectFrom;
    std::vector<int> resultColumns;
    std::vector<PropertyType> types;
};

// Reads the rows of the table named in query into visit; false when the read failed, and failure
// then says what SQLite said (SQLITE_MISMATCH for a value that is not of its column's type).
bool scanTable(Connection& connection, const std::string& tableName, const TableQuery& query,
               const RecordVisitor& visit, int& failure);

} // namespace qm::objectstore
