#pragma once
// The one SQLite connection of a Volume: statements, the transaction state behind Batch and
// behind multi-statement writes, and the record tables that are in use.
//
// Invariants (kept by the member functions named):
//   1. Outside a call into the store no statement is active: every step runs under a
//      StatementReset, so no read keeps a transaction open and every write outside a batch is
//      committed when its call returns (beginBatch/commitBatch/rollbackBatch are the only
//      places that leave a transaction open between calls).
//   2. generation() changes whenever the file's rows may have changed (noteWrite, and every
//      rollback), so a cursor that buffered rows at one generation knows to fetch again.
//   3. After any rollback the in-memory schema of every live Table equals the catalogue again
//      (reloadTables), because a rollback also undoes the columns and tables it covered.
//   4. While a batch is spoiled (an inner one was abandoned, its BEGIN failed, or SQLite dropped
//      the transaction after an error) canWrite() is false and the outermost end rolls back.
//   5. The outermost commit builds the indexes that bulk inserts set aside (Table.h, invariant 3)
//      before COMMIT, and rolls everything back when it cannot. Collected inserts (invariant 4)
//      are written before a Change starts, so that its rollback takes nothing from before it.

#include "platform/objectstore/ObjectStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::objectstore {

class Table;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a statement (and drops its bindings) when the scope of its use ends. Bindings may be
// kept only for a statement whose every use binds each parameter or drops them first: dropping
// the hundreds of a many-row insert after each use costs more than binding them did.
class StatementReset {
public:
    enum class Bindings { Dropped, Kept };
    explicit StatementReset(sqlite3_stmt* statement, Bindings bindings = Bindings::Dropped)
        : statement_(statement), bindings_(bindings)
    {
    }
    ~StatementReset()
    {
        sqlite3_reset(statement_);
        if (bindings_ == Bindings::Dropped)
            sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
    Bindings bindings_;
};

// How the store file keeps its texts: the format's UTF-16 big-endian, or another encoding.
enum class StoredText { BigEndian, Other };

// The texts bound to a statement, in the encoding the store keeps them in: handed over in the
// machine's own UTF-16, SQLite would copy and convert each one as it is bound. The texts stay
// here, unchanged, until start() begins the bindings of the next statement, so that SQLite can
// read them where they are for as long as the statement runs.
class BoundTexts {
public:
    // Begins the bindings of a statement whose earlier run is over, for a store that keeps its
    // texts as stored says.
    void start(StoredText stored)
    {
        stored_ = stored;
        used_ = 0;
    }
    bool bind(sqlite3_stmt* statement, int index, std::u16string_view text);

private:
    StoredText stored_ = StoredText::Other;
    // texts_[0, used_) are bound; the others keep their storage. A deque, because adding to it
    // moves none of the texts already bound (a short one lives inside its string object).
    std::deque<std::u16string> texts_;
    std::size_t used_ = 0;
};

// Binds value to the statement's parameter index; a text through texts, which must hold it until
// the statement has run.
bool bindValue(sqlite3_stmt* statement, int index, const Value& value, BoundTexts& texts);
// The column's value read as type; nullopt when it is NULL. False when SQLite could not give it.
bool readValue(sqlite3_stmt* statement, int column, PropertyType type, std::optional<Value>& out);
// The same read into a view; a text lands in text, which the view then points to.
bool readView(sqlite3_stmt* statement, int column, PropertyType type, StoredText storedText, PropertyView& out,
              std::u16string& text);

const char* typeName(PropertyType type);
std::optional<PropertyType> typeFromName(std::string_view name);

class Connection {
public:
    explicit Connection(sqlite3* handle);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return handle_; }
    // Asked of the file once, and again after a rollback or a replacement of the whole content.
    StoredText storedText();
    bool exec(const char* sql);
    // A statement prepared once for this fixed text and kept for the connection's life.
    sqlite3_stmt* cached(const char* sql);
    Statement prepare(const std::string& sql);
    // Steps the cached statement for sql once, with parameter as ?1; gives sqlite3_step's result.
    int stepOnce(const char* sql, std::int64_t parameter);

    std::uint64_t generation() const { return generation_; }
    bool canWrite() const { return !(depth_ > 0 && spoiled_); }
    bool inBatch() const { return depth_ > 0; }
    // Changes with every outermost batch.
    std::uint64_t batchSerial() const { return batchSerial_; }
    void noteWrite() { ++generation_; }
    // After a statement failed: inside a batch, SQLite may have rolled the transaction back.
    void noteFailure();
    // What SQLite and the system said at the last failed write (noteFailure, exec), for the
    // user's message: the extended result code and the system's errno, 0 when none failed.
    struct Failure {
        int code = 0;
        int systemError = 0;
    };
    Failure lastFailure() const { return lastFailure_; }
    // After a read failed (rc, a damaged page or any other error): the read did not reach the
    // end of what it read, and what it gave must not be taken for all there is. The first such
    // failure is kept; SQLITE_OK when none was met.
    void noteReadFailure(int rc)
    {
        if (readFailure_ == SQLITE_OK)
            readFailure_ = rc;
    }
    int readFailure() const { return readFailure_; }
    // After a write that was reported done failed: the batch can no longer land.
    void spoilBatch()
    {
        if (depth_ > 0)
            spoiled_ = true;
    }
    // Writes the inserts that tables collected (Table.h, invariant 4); false when that failed.
    bool writePending();

    void beginBatch();
    bool commitBatch();
    void rollbackBatch();

    // A write made of several statements: it lands whole or not at all, inside or outside a batch.
    class Change {
    public:
        explicit Change(Connection& connection);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
        bool started() const { return started_; }
        bool commit();

    private:
        Connection& connection_;
        bool started_ = false;
        bool done_ = false;
    };

    // The record table of a database, loaded from the catalogue on first use; null when the
    // catalogue has no such database or it cannot be read.
    std::shared_ptr<Table> table(std::int64_t number);
    void forget(std::int64_t number);
    // Reads the schema of every live Table from the catalogue again (after a rollback, or after
    // the whole content was replaced), dropping those whose database is gone.
    void reloadTables();

private:
    void rollbackAll();

    sqlite3* handle_;
    std::map<std::string, Statement> cached_;
    std::map<std::int64_t, std::shared_ptr<Table>> tables_;
    std::optional<StoredText> storedText_;
    void recordFailure();

    Failure lastFailure_;
    int readFailure_ = SQLITE_OK;
    std::uint64_t generation_ = 0;
    std::uint64_t batchSerial_ = 0;
    int depth_ = 0;
    bool spoiled_ = false;
};

} // namespace qm::objectstore
