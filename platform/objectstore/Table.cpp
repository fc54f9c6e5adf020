// Records as rows of one SQLite table; see Table.h for the layout and invariants.
#include "platform/objectstore/Table.h"

#include "platform/objectstore/TableScan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace qm::objectstore {

namespace {

// F64 columns declare no type: with REAL affinity SQLite keeps integral doubles as integers,
// which turns -0.0 into 0.
const char* declaredType(PropertyType type)
{
    // The empty string leaves the column without a type. The declared type matters only to SQLite:
    // the type a value is read back as comes from the qm_property row that insertProperty writes.
    switch (type) {
    case PropertyType::I16:
    case PropertyType::I32: return " INTEGER";
    case PropertyType::Text: return " TEXT";
    case PropertyType::F64: return "";
    }
    return "";
}

// Records a column in the table's catalogue, from which loadColumns rebuilds columns_ and
// sortProperties_. Without a sort position the fourth parameter gets no value and is stored as
// NULL, which loadColumns takes to mean that no sort order belongs to the column.
bool insertProperty(Connection& connection, std::int64_t number, const Column& column, std::optional<int> sortPosition)
{
    sqlite3_stmt* s = connection.cached("INSERT INTO qm_property(database, property, type, sort) VALUES(?1, ?2, ?3, ?4)");
    if (!s)
        return false;
    StatementReset reset(s);
    sqlite3_bind_int64(s, 1, number);
    sqlite3_bind_int(s, 2, column.property);
    sqlite3_bind_text(s, 3, typeName(column.type), -1, SQLITE_STATIC);
    if (sortPosition)
        sqlite3_bind_int(s, 4, *sortPosition);
    return sqlite3_step(s) == SQLITE_DONE;
}

// Inserts of one batch into a table that held none of its own after which its indexes are built
// once at the end instead of kept up to date with every row (Table.h, invariant 3). Below it the
// few statements of setting them aside and building them again would cost more than they save.
constexpr int bulkInserts = 256;
// Rows of one INSERT while the indexes are aside: each statement also reads and writes the table's
// sequence, which one statement for many rows does once.
constexpr std::size_t rowsPerInsert = 32;

// The name follows the position of the sort order, not its property: position 0 of table 7 gives
// db_7_s0. Creating, dropping and rebuilding an index must therefore agree on positions, which is
// why they are stored in qm_property.
std::string indexName(std::int64_t number, std::size_t position)
{
    return "db_" + std::to_string(number) + "_s" + std::to_string(position);
}

// Only the first sort order, the one a database is opened and read in, has an index: the others
// stay in the catalogue, and a read in one of their orders is sorted when it comes. An index of
// each would cost every write, and the bulk write of an import or restore a sort of every row,
// for reads that never come.
constexpr std::size_t indexedSortOrders = 1;

} // namespace

// Property 26 becomes p001A. Four hex digits hold any 16-bit id, so the name takes five characters
// and its terminator, within the eight of the buffer.
std::string columnName(PropertyId property)
{
    char name[8];
    std::snprintf(name, sizeof name, "p%04X", unsigned(property));
    return name;
}

// For table 7, position 0 and property 26 this gives CREATE INDEX db_7_s0 ON db_7(p001A, id). A
// non-empty ifNotExists has to end in a space, because the index name follows it directly.
std::string sortIndexSql(std::int64_t number, std::size_t position, PropertyId property, const char* ifNotExists)
{
    // Ties enumerate in id order because the id is the index's second key.
    return std::string("CREATE INDEX ") + ifNotExists + indexName(number, position) + " ON db_" +
           std::to_string(number) + "(" + columnName(property) + ", id)";
}

std::optional<std::int64_t> Table::create(Connection& connection, const std::string& name, std::uint32_t typeId,
                                          std::span<const SortOrder> sortOrders)
{
    if (sortOrders.size() > maxSortOrders)
        return std::nullopt;
    for (std::size_t i = 0; i < sortOrders.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (sortOrders[i].property == sortOrders[j].property)
                return std::nullopt;
        }
    }
    sqlite3_stmt* s = connection.cached("INSERT INTO qm_database(name, type_id) VALUES(?1, ?2)");
    if (!s)
        return std::nullopt;
    {
        StatementReset reset(s);
        sqlite3_bind_text(s, 1, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(s, 2, typeId);
        if (sqlite3_step(s) != SQLITE_DONE)
            return std::nullopt;
    }
    const std::int64_t number = sqlite3_last_insert_rowid(connection.handle());
    const std::string table = "db_" + std::to_string(number);

    std::string sql = "CREATE TABLE " + table + "(id INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const auto& order : sortOrders)
        sql += ", " + columnName(order.property) + declaredType(order.type);
    sql += ")";
    if (!connection.exec(sql.c_str()))
        return std::nullopt;
    for (std::size_t k = 0; k < sortOrders.size(); ++k) {
        const auto& order = sortOrders[k];
        if (!insertProperty(connection, number, {order.property, order.type}, int(k)))
            return std::nullopt;
        if (k < indexedSortOrders && !connection.exec(sortIndexSql(number, k, order.property).c_str()))
            return std::nullopt;
    }
    return number;
}

std::optional<std::int64_t> Table::numberOf(Connection& connection, const std::string& name)
{
    sqlite3_stmt* s = connection.cached("SELECT number FROM qm_database WHERE name = ?1");
    if (!s)
        return std::nullopt;
    StatementReset reset(s);
    sqlite3_bind_text(s, 1, name.data(), int(name.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        connection.noteReadFailure(rc); // a catalogue that cannot be read is no missing database
    if (rc != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(s, 0);
}

// Gives null when the number isn't in qm_database or its columns can't be read, so a table is
// handed out only with its column list complete.
std::shared_ptr<Table> Table::load(Connection& connection, std::int64_t number)
{
    auto table = std::make_shared<Table>(connection, number);
    if (!table->loadColumns())
        return nullptr;
    return table;
}

bool Table::reload()
{
    // The rollback may have taken columns away, and the prepared statements name columns and
    // number their parameters by position. They have to go before the list is read again.
    dropStatements();
    // A rollback of the whole batch brought back the indexes it had set aside; one of a part of it
    // may not have, and building them again creates only those that are missing.
    indexesAside_ = indexesAside_ && connection_.inBatch();
    // The collected inserts went with the rollback; more are written one by one.
    pendingCount_ = 0;
    nextPendingId_ = 0;
    return loadColumns();
}

std::size_t Table::indexedCount() const { return std::min(sortProperties_.size(), indexedSortOrders); }

bool Table::dropIndexesOfOtherOrders(Connection& connection)
{
    // Stores written before only the first order was indexed hold one index for every order.
    std::vector<std::string> names;
    {
        const Statement others = connection.prepare(
            "SELECT name FROM sqlite_schema WHERE type = 'index' AND name GLOB 'db_*_s*' AND name NOT GLOB 'db_*_s0'");
        if (!others)
            return false;
        int rc;
        while ((rc = sqlite3_step(others.get())) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(others.get(), 0)));
        if (rc != SQLITE_DONE)
            return false;
    }
    if (names.empty())
        return true;
    Connection::Change change(connection);
    if (!change.started())
        return false;
    for (const std::string& name : names)
        if (!connection.exec(("DROP INDEX " + name).c_str()))
            return false;
    return change.commit();
}

std::string Table::indexSql(std::size_t position, const char* ifNotExists) const
{
    return sortIndexSql(number_, position, sortProperties_[position], ifNotExists);
}

void Table::noteInsertInBatch()
{
    if (!connection_.inBatch() || indexesAside_ || sortProperties_.empty())
        return;
    if (insertsBatch_ != connection_.batchSerial()) {
        insertsBatch_ = connection_.batchSerial();
        insertsInBatch_ = 0;
    }
    if (++insertsInBatch_ != bulkInserts)
        return;
    // Building the indexes again reads every row: worth it when the rows are this batch's.
    {
        // Finalized before the indexes are dropped, which a statement still running would block.
        const Statement count = connection_.prepare("SELECT count(*) FROM " + tableName());
        if (!count || sqlite3_step(count.get()) != SQLITE_ROW || sqlite3_column_int64(count.get(), 0) >= bulkInserts)
            return;
    }
    indexesAside_ = true;
    for (std::size_t k = 0; k < indexedCount(); ++k) {
        if (!connection_.exec(("DROP INDEX " + indexName(number_, k)).c_str())) {
            connection_.noteFailure();
            return;
        }
    }
    // An AUTOINCREMENT table gives each new row the one after the highest it ever gave.
    sqlite3_stmt* s = connection_.cached("SELECT seq FROM sqlite_sequence WHERE name = ?1");
    if (!s)
        return;
    StatementReset reset(s);
    const std::string name = tableName();
    sqlite3_bind_text(s, 1, name.c_str(), int(name.size()), SQLITE_STATIC);
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) > 0 && sqlite3_column_int64(s, 0) < 0xFFFFFFF0)
        nextPendingId_ = RecordId(sqlite3_column_int64(s, 0) + 1);
}

std::string Table::insertRowsSql(std::size_t rows) const
{
    std::string names = "id";
    for (const Column& column : columns_)
        names += ", " + columnName(column.property);
    std::string values;
    int parameter = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        values += r == 0 ? "(" : ", (";
        values += "NULL";
        for (std::size_t i = 0; i < columns_.size(); ++i)
            values += ", ?" + std::to_string(++parameter);
        values += ")";
    }
    return "INSERT INTO " + tableName() + "(" + names + ") VALUES" + values;
}

bool Table::writePending()
{
    const std::size_t count = pendingCount_;
    pendingCount_ = 0;
    // A spoiled batch rolls back: nothing more may be written, least of all once SQLite has ended
    // the transaction and a statement would land on its own.
    if (count != 0 && !connection_.canWrite())
        return false;
    const int perRow = int(columns_.size());
    bool written = true;
    for (std::size_t done = 0; written && done < count;) {
        const std::size_t rows = count - done >= rowsPerInsert ? rowsPerInsert : 1;
        sqlite3_stmt* s = rows == 1 ? statement(insertRow_, [&] { return insertRowsSql(1); })
                                    : statement(insertRows_, [&] { return insertRowsSql(rowsPerInsert); });
        written = s != nullptr;
        if (!written)
            break;
        StatementReset reset(s, StatementReset::Bindings::Kept);
        const auto givesEveryColumn = [&](const PendingRow& row) {
            return row.record.properties().size() == std::size_t(perRow);
        };
        if (!std::all_of(pending_.begin() + done, pending_.begin() + done + rows, givesEveryColumn))
            sqlite3_clear_bindings(s); // a column a row leaves out is NULL, not the last use's value
        startBinding();
        for (std::size_t r = 0; written && r < rows; ++r) {
            const PendingRow& row = pending_[done + r];
            written = bindRecord(s, row.record, int(r) * perRow + 1);
        }
        written = written && sqlite3_step(s) == SQLITE_DONE &&
                  RecordId(sqlite3_last_insert_rowid(connection_.handle())) == pending_[done + rows - 1].id;
        done += rows;
    }
    if (!written) {
        // The inserts were reported done: the batch must not commit without them.
        connection_.noteFailure();
        connection_.spoilBatch();
    }
    return written;
}

bool Table::buildSetAsideIndexes()
{
    if (!indexesAside_)
        return true;
    // With the indexes back, rows are inserted one by one again: many to a statement would then
    // cost more, not less.
    const bool written = writePending();
    nextPendingId_ = 0;
    if (!written)
        return false;
    for (std::size_t k = 0; k < indexedCount(); ++k) {
        if (!connection_.exec(indexSql(k, "IF NOT EXISTS ").c_str())) {
            connection_.noteFailure();
            return false;
        }
    }
    indexesAside_ = false;
    return true;
}

// Rebuilds columns_ in property order, which lowerBound depends on, and sortProperties_ in the
// order of the sort positions. After a false return the lists may be empty or partly filled.
bool Table::loadColumns()
{
    columns_.clear();
    sortProperties_.clear();
    // A table without properties has no qm_property rows, just like a table that doesn't exist.
    // This query tells them apart.
    if (connection_.stepOnce("SELECT 1 FROM qm_database WHERE number = ?1", number_) != SQLITE_ROW)
        return false;
    sqlite3_stmt* s = connection_.cached("SELECT property, type, sort FROM qm_property WHERE database = ?1 ORDER BY property");
    if (!s)
        return false;
    StatementReset reset(s);
    sqlite3_bind_int64(s, 1, number_);
    std::vector<std::pair<int, PropertyId>> sorts;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto property = sqlite3_column_int64(s, 0);
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const auto type = name ? typeFromName(name) : std::nullopt;
        // An id beyond 16 bits or an unknown type name fails the whole load instead of leaving the
        // column out.
        if (property < 0 || property > 0xFFFF || !type)
            return false;
        columns_.push_back({PropertyId(property), *type});
        if (sqlite3_column_type(s, 2) != SQLITE_NULL)
            sorts.emplace_back(sqlite3_column_int(s, 2), PropertyId(property));
    }
    // The query orders by property, so the sort positions come in any order. The pairs (1, 3) and
    // (0, 9) sort to (0, 9), (1, 3) and give the properties 9, 3.
    std::sort(sorts.begin(), sorts.end());
    for (const auto& [position, property] : sorts)
        sortProperties_.push_back(property);
    // Any other code means that the loop ended on an error and the list may be cut short.
    return rc == SQLITE_DONE;
}

bool Table::isSortProperty(PropertyId property) const
{
    return std::find(sortProperties_.begin(), sortProperties_.end(), property) != sortProperties_.end();
}

// Returns nothing for a property that has no column.
std::optional<PropertyType> Table::typeOfProperty(PropertyId property) const
{
    const int i = columnIndex(property);
    if (i < 0)
        return std::nullopt;
    return columns_[i].type;
}

// Finds the first column whose property isn't below the given one: the column itself if there is
// one, else the place where addColumns must insert it to keep the order.
std::vector<Column>::const_iterator Table::lowerBound(PropertyId property) const
{
    return std::lower_bound(columns_.begin(), columns_.end(), property,
                            [](const Column& c, PropertyId p) { return c.property < p; });
}

// The position in columns_, or -1 without a column. Result columns, parameters and the bits of
// update masks all derive from this position, so they go stale when a column is inserted before
// it.
int Table::columnIndex(PropertyId property) const
{
    auto it = lowerBound(property);
    if (it == columns_.end() || it->property != property)
        return -1;
    return int(it - columns_.begin());
}

int Table::columnOf(const Record& record, std::size_t position) const
{
    // The records the store writes give every column, in column order: then the column is the
    // property's place in the record, and no search is needed.
    const PropertyId property = record.properties()[position].id;
    if (position < columns_.size() && columns_[position].property == property)
        return int(position);
    return columnIndex(property);
}

Table::Fit Table::fit(const Record& record, std::vector<Column>& missing)
{
    const auto& properties = record.properties();
    // A record whose properties stand in column order gives none twice.
    bool inColumnOrder = properties.size() <= columns_.size();
    for (std::size_t k = 0; inColumnOrder && k < properties.size(); ++k) {
        const Property& p = properties[k];
        const auto type = typeOf(p.value);
        if (type == PropertyType::F64 && std::isnan(std::get<double>(p.value)))
            return Fit::Refused; // SQLite would keep it as NULL, that is as a missing property
        inColumnOrder = columns_[k].property == p.id;
        if (inColumnOrder && columns_[k].type != type)
            return Fit::Refused;
    }
    if (inColumnOrder)
        return Fit::Fits;
    seen_.assign(columns_.size(), false);
    for (const auto& p : properties) {
        const auto type = typeOf(p.value);
        if (type == PropertyType::F64 && std::isnan(std::get<double>(p.value)))
            return Fit::Refused;
        const int i = columnIndex(p.id);
        if (i >= 0) {
            if (columns_[i].type != type || seen_[i])
                return Fit::Refused;
            seen_[i] = true;
        } else {
            for (const auto& m : missing) {
                if (m.property == p.id)
                    return Fit::Refused;
            }
            missing.push_back({p.id, type});
        }
    }
    return missing.empty() ? Fit::Fits : Fit::NeedsColumns;
}

// Adds the columns to the table, its catalogue and columns_ alike. They get no sort position, so
// sort orders come only from create. writeRecord calls this within a Change, as a failure can
// leave some of the columns added.
bool Table::addColumns(const std::vector<Column>& missing)
{
    for (const auto& column : missing) {
        const std::string sql = "ALTER TABLE " + tableName() + " ADD COLUMN " + columnName(column.property) +
                                declaredType(column.type);
        if (!connection_.exec(sql.c_str()) || !insertProperty(connection_, number_, column, std::nullopt))
            return false;
        columns_.insert(lowerBound(column.property), column);
    }
    // An inserted column shifts those after it: adding property 2 between 1 and 3 moves 3 from
    // position 1 to 2. Statements made earlier would bind its value to the wrong parameter.
    dropStatements();
    return true;
}

bool Table::bindRecord(sqlite3_stmt* statement, const Record& record, int first)
{
    const auto& properties = record.properties();
    for (std::size_t k = 0; k < properties.size(); ++k) {
        if (!bindValue(statement, columnOf(record, k) + first, properties[k].value, boundTexts_))
            return false;
    }
    return true;
}

void Table::startBinding() { boundTexts_.start(connection_.storedText()); }

// The common path of inserts and updates: check the record, add columns if needed, then run step.
// As step runs last, it must look up its statement and column positions itself; anything worked
// out before addColumns would be stale.
template <typename Step> bool Table::writeRecord(const Record& record, Step step)
{
    if (!connection_.canWrite())
        return false;
    connection_.noteWrite();
    std::vector<Column> missing;
    switch (fit(record, missing)) {
    // A refused record hasn't reached the table, so no failure is noted, unlike a step that fails
    // below.
    case Fit::Refused:
        return false;
    case Fit::Fits:
        if (step())
            return true;
        connection_.noteFailure();
        return false;
    case Fit::NeedsColumns: {
        // The new columns and the row land together; on failure the Change undoes both and
        // reloads the columns.
        Connection::Change change(connection_);
        return change.started() && addColumns(missing) && step() && change.commit();
    }
    }
    return false;
}

RecordId Table::insert(const Record& record)
{
    noteInsertInBatch();
    if (nextPendingId_ != 0 && connection_.canWrite()) {
        std::vector<Column> missing;
        const Fit fits = fit(record, missing);
        if (fits == Fit::Refused)
            return 0;
        if (fits == Fit::Fits) {
            connection_.noteWrite();
            if (pendingCount_ == pending_.size())
                pending_.emplace_back();
            PendingRow& row = pending_[pendingCount_++];
            row.id = nextPendingId_;
            row.record = record;
            if (pendingCount_ == rowsPerInsert && !writePending())
                return 0;
            return nextPendingId_++;
        }
        // New columns: the table takes them with this row, once the rows before it are in.
        if (!writePending())
            return 0;
    }
    RecordId id = 0;
    const bool ok = writeRecord(record, [&] {
        sqlite3_stmt* s = statement(insert_, [&] {
            std::string names = "id", values = "NULL";
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                names += ", " + columnName(columns_[i].property);
                values += ", ?" + std::to_string(i + 1);
            }
            return "INSERT INTO " + tableName() + "(" + names + ") VALUES(" + values + ")";
        });
        if (!s)
            return false;
        StatementReset reset(s);
        startBinding();
        if (!bindRecord(s, record) || sqlite3_step(s) != SQLITE_DONE)
            return false;
        id = RecordId(sqlite3_last_insert_rowid(connection_.handle()));
        return true;
    });
    if (ok && nextPendingId_ != 0)
        nextPendingId_ = id + 1;
    return ok ? id : 0;
}

// Bit i of the result stands for columns_[i]. With columns 1, 2, 3, a stored {1: 5, 2: 7} and a
// new {1: 5, 3: 9}, column 2 loses its value and column 3 gains one, so the mask is 6. Without a
// stored record, or with more than 64 columns, all bits are set.
std::uint64_t Table::changedColumns(const Record& record, const Record* stored) const
{
    if (!stored || columns_.size() > 64)
        return ~std::uint64_t{0};
    std::vector<const Value*> now(columns_.size(), nullptr);
    std::vector<const Value*> before(columns_.size(), nullptr);
    // The new record has passed fit, so each property has a column. The stored one comes from the
    // caller and is checked.
    for (const auto& p : record.properties())
        now[std::size_t(columnIndex(p.id))] = &p.value;
    for (const auto& p : stored->properties()) {
        const int i = columnIndex(p.id);
        if (i >= 0)
            before[std::size_t(i)] = &p.value;
    }
    // Values compare exactly: -0.0 is not 0.0 here.
    const auto same = [](const Value* a, const Value* b) {
        // A null pointer stands for a property the record lacks; two of them are equal, one
        // against a value is a change.
        if (!a || !b)
            return a == b;
        if (a->index() != b->index())
            return false;
        if (const auto* x = std::get_if<double>(a))
            return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(*b));
        return *a == *b;
    };
    std::uint64_t changed = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (!same(now[i], before[i]))
            changed |= std::uint64_t{1} << i;
    return changed;
}

// Makes the row equal to record: a property it lacks becomes NULL. The mask comes from stored, so
// stored must match the row, or a column that differs may be left out. The mask is computed inside
// the step because adding columns shifts the positions its bits stand for.
bool Table::update(RecordId id, const Record& record, const Record* stored)
{
    if (!writePending())
        return false;
    // Only the columns that change are set, so that SQLite leaves alone every index on the
    // others: linking a transfer or accepting an import changes no sorted property.
    return writeRecord(record, [&] { return setColumns(id, record, changedColumns(record, stored)); });
}

// Sets only the given properties and keeps the others, where update would clear those that aren't
// in the record.
bool Table::updateProperties(RecordId id, const Record& properties)
{
    if (!writePending())
        return false;
    // Counts as if each given property needed a new column: 60 columns and 5 properties take this
    // path even if all 5 exist already. Below, the mask is then sure to have room for every
    // position.
    if (columns_.size() + properties.properties().size() > 64) {
        // Too many columns to name in a mask: the record as stored, with the given values.
        Row row;
        // readById succeeds with id 0 when there is no such row, so both have to be checked.
        if (!readById(id, std::nullopt, row) || row.id == 0)
            return false;
        // Changed in a copy, because update compares the result with row.record to find what
        // differs.
        Record record = row.record;
        for (const auto& p : properties.properties())
            record.set(p.id, p.value);
        return update(id, record, &row.record);
    }
    return writeRecord(properties, [&] {
        std::uint64_t given = 0;
        for (const auto& p : properties.properties())
            given |= std::uint64_t{1} << columnIndex(p.id);
        return setColumns(id, properties, given);
    });
}

bool Table::setColumns(RecordId id, const Record& record, std::uint64_t columns)
{
    if (columns == 0)
        return true; // the record as stored already, and there: nothing to write
    sqlite3_stmt* s = statement(updates_[columns], [&] {
        return "UPDATE " + tableName() + " SET " + assignmentsOf(columns) + " WHERE id = ?" +
               std::to_string(columns_.size() + 1);
    });
    if (!s)
        return false;
    StatementReset reset(s);
    startBinding();
    if (!bindRecord(s, record) || sqlite3_bind_int64(s, int(columns_.size() + 1), id) != SQLITE_OK ||
        sqlite3_step(s) != SQLITE_DONE)
        return false;
    return sqlite3_changes(connection_.handle()) == 1;
}

std::string Table::assignmentsOf(std::uint64_t columns) const
{
    std::string assignments;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i >= 64 || (columns >> i & 1) != 0)
            assignments +=
                (assignments.empty() ? "" : ", ") + columnName(columns_[i].property) + " = ?" + std::to_string(i + 1);
    }
    return assignments.empty() ? "id = id" : assignments; // no columns yet: the update only finds the record
}

bool Table::updatePropertiesOfRun(RecordId first, RecordId last, const Record& properties)
{
    if (!writePending() || last < first)
        return false;
    Connection::Change change(connection_);
    if (!change.started())
        return false;
    if (columns_.size() + properties.properties().size() > 64) {
        for (RecordId id = first; id <= last && id != 0; ++id)
            if (!updateProperties(id, properties))
                return false;
        return change.commit();
    }
    const bool written = writeRecord(properties, [&] {
        std::uint64_t given = 0;
        for (const auto& p : properties.properties())
            given |= std::uint64_t{1} << columnIndex(p.id);
        sqlite3_stmt* s = statement(runUpdates_[given], [&] {
            const std::string from = std::to_string(columns_.size() + 1);
            const std::string to = std::to_string(columns_.size() + 2);
            return "UPDATE " + tableName() + " SET " + assignmentsOf(given) + " WHERE id BETWEEN ?" + from + " AND ?" + to;
        });
        if (!s)
            return false;
        StatementReset reset(s);
        const int at = int(columns_.size());
        startBinding();
        if (!bindRecord(s, properties) || sqlite3_bind_int64(s, at + 1, first) != SQLITE_OK ||
            sqlite3_bind_int64(s, at + 2, last) != SQLITE_OK || sqlite3_step(s) != SQLITE_DONE)
            return false;
        // Ids are unique, so as many rows changed as the run has ids only when each one is there.
        return std::uint64_t(sqlite3_changes64(connection_.handle())) == std::uint64_t(last - first) + 1;
    });
    return written && change.commit();
}

// The row may still be among the collected ones, so these are written first. Returns false for an
// unknown id too, but notes a failure only when the statement itself fails.
bool Table::remove(RecordId id)
{
    if (!writePending() || !connection_.canWrite())
        return false;
    connection_.noteWrite();
    sqlite3_stmt* s = statement(remove_, [&] { return "DELETE FROM " + tableName() + " WHERE id = ?1"; });
    if (!s)
        return false;
    StatementReset reset(s);
    sqlite3_bind_int64(s, 1, id);
    if (sqlite3_step(s) != SQLITE_DONE) {
        connection_.noteFailure();
        return false;
    }
    return sqlite3_changes(connection_.handle()) == 1;
}

bool Table::drop()
{
    // Collected rows are discarded, not written, as they would go with the table anyway.
    pendingCount_ = 0;
    nextPendingId_ = 0;
    dropStatements();
    const std::string sql = "DROP TABLE " + tableName();
    if (!connection_.exec(sql.c_str()))
        return false;
    return connection_.stepOnce("DELETE FROM qm_property WHERE database = ?1", number_) == SQLITE_DONE &&
           connection_.stepOnce("DELETE FROM qm_database WHERE number = ?1", number_) == SQLITE_DONE;
}

bool Table::readById(RecordId id, std::optional<PropertyId> sortProperty, Row& row)
{
    row.id = 0;
    if (!writePending())
        return false;
    sqlite3_stmt* s =
        statement(byId_, [&] { return "SELECT " + selectColumns() + " FROM " + tableName() + " WHERE id = ?1"; });
    if (!s)
        return false;
    StatementReset reset(s);
    sqlite3_bind_int64(s, 1, id);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE)
        return true;
    if (rc != SQLITE_ROW)
        connection_.noteReadFailure(rc);
    return rc == SQLITE_ROW && readRow(s, sortProperty, row);
}

bool Table::readPage(std::optional<PropertyId> sortProperty, PageStart start, const std::optional<Value>& key,
                     RecordId afterId, int limit, Page& page)
{
    if (!writePending() || (sortProperty && !buildSetAsideIndexes()))
        return false;
    const auto from = [&] { return "SELECT " + selectColumns() + " FROM " + tableName() + " WHERE "; };
    sqlite3_stmt* s = nullptr;
    if (!sortProperty) {
        s = statement(idPage_, [&] { return from() + "id > ?1 ORDER BY id LIMIT ?2"; });
        start = PageStart::MissingAfterId; // binds like it: an id, then the limit
    } else {
        SortStatements* sorted = sortStatements(*sortProperty);
        const auto c = [&] { return columnName(*sortProperty); };
        switch (start) {
        case PageStart::First:
            s = statement(sorted->first, [&] { return from() + c() + " IS NOT NULL ORDER BY " + c() + ", id LIMIT ?1"; });
            break;
        case PageStart::SameKey:
            // Equality on the column and a range on the id: an exact seek into the (column, id)
            // index, where a row-value comparison would walk every tie before the id.
            s = statement(sorted->sameKey, [&] { return from() + c() + " = ?1 AND id > ?2 ORDER BY id LIMIT ?3"; });
            break;
        case PageStart::AboveKey:
            s = statement(sorted->aboveKey, [&] { return from() + c() + " > ?1 ORDER BY " + c() + ", id LIMIT ?2"; });
            break;
        case PageStart::MissingAfterId:
            s = statement(sorted->missingAfterId,
                          [&] { return from() + c() + " IS NULL AND id > ?1 ORDER BY id LIMIT ?2"; });
            break;
        }
    }
    if (!s)
        return false;
    StatementReset reset(s);
    int next = 1;
    const bool byKey = start == PageStart::SameKey || start == PageStart::AboveKey;
    startBinding();
    if (byKey && (!key || !bindValue(s, next++, *key, boundTexts_)))
        return false;
    if (start == PageStart::SameKey || start == PageStart::MissingAfterId)
        sqlite3_bind_int64(s, next++, afterId);
    sqlite3_bind_int(s, next, limit);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (!readRow(s, sortProperty, page.append()))
            return false;
    }
    if (rc != SQLITE_DONE)
        connection_.noteReadFailure(rc);
    return rc == SQLITE_DONE;
}

bool Table::readAll(std::span<const PropertyId> properties, const RecordVisitor& visit)
{
    // A read in id order needs the rows, not the sort-order indexes.
    if (!writePending())
        return false;
    TableQuery query;
    query.selectFrom = "SELECT id";
    query.resultColumns.assign(properties.size(), 0);
    query.types.assign(properties.size(), PropertyType::I32);
    int next = 1;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const int c = columnIndex(properties[i]);
        if (c < 0)
            continue;
        query.selectFrom += ", " + columnName(properties[i]);
        query.types[i] = columns_[c].type;
        query.resultColumns[i] = next++;
    }
    query.selectFrom += " FROM " + tableName();
    // A damaged page does not always make SQLite fail: a seek into it can give fewer rows and no
    // error. The count, which SQLite takes from an index, is a second account of the rows.
    std::size_t visited = 0;
    bool stopped = false;
    const RecordVisitor counting = [&](RecordId id, std::span<const PropertyView> values) {
        ++visited;
        stopped = !visit(id, values);
        return !stopped;
    };
    int failure = SQLITE_OK;
    if (!scanTable(connection_, tableName(), query, counting, failure)) {
        connection_.noteReadFailure(failure);
        return false;
    }
    if (!stopped && visited != count()) {
        connection_.noteReadFailure(SQLITE_CORRUPT);
        return false;
    }
    return true;
}

std::size_t Table::count()
{
    if (!writePending())
        return 0;
    sqlite3_stmt* s = statement(count_, [&] { return "SELECT count(*) FROM " + tableName(); });
    if (!s)
        return 0;
    StatementReset reset(s);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW)
        connection_.noteReadFailure(rc);
    return rc == SQLITE_ROW ? std::size_t(sqlite3_column_int64(s, 0)) : 0;
}

// Expects the result columns in the order of selectColumns: the id at 0, columns_[i] at i + 1. A
// NULL is left out of the record, and row.key stays empty without a sort property or when the row
// lacks it.
bool Table::readRow(sqlite3_stmt* statement, std::optional<PropertyId> sortProperty, Row& row)
{
    row.id = RecordId(sqlite3_column_int64(statement, 0));
    row.record.clear();
    row.key.reset();
    std::optional<Value> value;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!readValue(statement, int(i + 1), columns_[i].type, value))
            return false;
        if (!value)
            continue;
        // Copied before the value is moved into the record below.
        if (sortProperty == columns_[i].property)
            row.key = *value;
        row.record.add(columns_[i].property, std::move(*value));
    }
    return true;
}

// Prepares a statement on first use; makeSql isn't called while the slot is filled. The SQL of a
// slot may therefore depend only on what stays the same until dropStatements. If preparing fails,
// the result is null.
template <typename MakeSql> sqlite3_stmt* Table::statement(Statement& slot, MakeSql makeSql)
{
    if (!slot)
        slot = connection_.prepare(makeSql());
    return slot.get();
}

std::string Table::tableName() const { return "db_" + std::to_string(number_); }

// readRow relies on this order, so the two have to change together.
std::string Table::selectColumns() const
{
    std::string names = "id";
    for (const auto& column : columns_)
        names += ", " + columnName(column.property);
    return names;
}

// Finds or adds the entry for a property; its statements are prepared by readPage as each is
// needed. The pointer is for immediate use, since dropStatements clears the list.
Table::SortStatements* Table::sortStatements(PropertyId property)
{
    for (auto& s : sortStatements_) {
        if (s.property == property)
            return &s;
    }
    sortStatements_.push_back({});
    sortStatements_.back().property = property;
    return &sortStatements_.back();
}

void Table::dropStatements()
{
    insertRows_.reset();
    insertRow_.reset();
    insert_.reset();
    updates_.clear();
    runUpdates_.clear();
    remove_.reset();
    byId_.reset();
    idPage_.reset();
    count_.reset();
    sortStatements_.clear();
}

} // namespace qm::objectstore
