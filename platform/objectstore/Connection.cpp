// The connection's statements and transaction state; see Connection.h for the invariants.
#include "platform/objectstore/Connection.h"

#include "platform/objectstore/Table.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace qm::objectstore {

bool BoundTexts::bind(sqlite3_stmt* statement, int index, std::u16string_view text)
{
    if (text.size() > INT_MAX / 2)
        return false;
    if (stored_ != StoredText::BigEndian || std::endian::native == std::endian::big)
        return sqlite3_bind_text16(statement, index, text.data(), int(text.size() * 2), SQLITE_STATIC) == SQLITE_OK;
    if (used_ == texts_.size())
        texts_.emplace_back();
    std::u16string& swapped = texts_[used_++];
    swapped.resize(text.size());
    std::transform(text.begin(), text.end(), swapped.begin(), [](char16_t c) { return char16_t(c << 8 | c >> 8); });
    return sqlite3_bind_text64(statement, index, reinterpret_cast<const char*>(swapped.data()), swapped.size() * 2,
                               SQLITE_STATIC, SQLITE_UTF16BE) == SQLITE_OK;
}

bool bindValue(sqlite3_stmt* statement, int index, const Value& value, BoundTexts& texts)
{
    int rc = SQLITE_OK;
    switch (typeOf(value)) {
    case PropertyType::I16:
        rc = sqlite3_bind_int(statement, index, std::get<std::int16_t>(value));
        break;
    case PropertyType::I32:
        rc = sqlite3_bind_int(statement, index, std::get<std::int32_t>(value));
        break;
    case PropertyType::Text:
        return texts.bind(statement, index, std::get<std::u16string>(value));
    case PropertyType::F64:
        rc = sqlite3_bind_double(statement, index, std::get<double>(value));
        break;
    }
    return rc == SQLITE_OK;
}

bool readValue(sqlite3_stmt* statement, int column, PropertyType type, std::optional<Value>& out)
{
    out.reset();
    PropertyView view;
    std::u16string text;
    if (!readView(statement, column, type, StoredText::Other, view, text))
        return false;
    if (!view.present)
        return true;
    switch (type) {
    case PropertyType::I16: out = std::int16_t(view.number); break;
    case PropertyType::I32: out = view.number; break;
    case PropertyType::Text: out = std::move(text); break;
    case PropertyType::F64: out = view.amount; break;
    }
    return true;
}

bool readView(sqlite3_stmt* statement, int column, PropertyType type, StoredText storedText, PropertyView& out,
              std::u16string& text)
{
    // One value object for the type test and the read: each sqlite3_column_* call looks the
    // column up again.
    sqlite3_value* value = sqlite3_column_value(statement, column);
    const int stored = sqlite3_value_type(value);
    out.type = type;
    out.present = stored != SQLITE_NULL;
    if (!out.present)
        return true;
    switch (type) {
    case PropertyType::I16:
    case PropertyType::I32: {
        // As sqlite3_column_int gives it, then cut to the type.
        const std::int64_t number = sqlite3_value_int64(value);
        out.number = type == PropertyType::I16 ? std::int16_t(number) : std::int32_t(number);
        return true;
    }
    case PropertyType::Text: {
        const unsigned char* bytes = nullptr;
        std::size_t size = 0;
        if (stored == SQLITE_TEXT && storedText == StoredText::BigEndian) {
            // A text taken as a blob comes as it is stored, where asking for UTF-16 would make
            // SQLite copy it to add a terminator.
            bytes = static_cast<const unsigned char*>(sqlite3_value_blob(value));
            size = std::size_t(sqlite3_value_bytes(value));
        } else {
            bytes = static_cast<const unsigned char*>(sqlite3_value_text16be(value));
            if (!bytes)
                return false; // out of memory while converting
            size = std::size_t(sqlite3_value_bytes16(value));
        }
        text.resize(size / 2);
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = char16_t(bytes[2 * i] << 8 | bytes[2 * i + 1]);
        out.text = text;
        return true;
    }
    case PropertyType::F64:
        out.amount = sqlite3_value_double(value);
        return true;
    }
    return false;
}

const char* typeName(PropertyType type)
{
    switch (type) {
    case PropertyType::I16: return "I16";
    case PropertyType::I32: return "I32";
    case PropertyType::Text: return "TEXT";
    case PropertyType::F64: return "F64";
    }
    return "";
}

std::optional<PropertyType> typeFromName(std::string_view name)
{
    for (auto type : {PropertyType::I16, PropertyType::I32, PropertyType::Text, PropertyType::F64}) {
        if (name == typeName(type))
            return type;
    }
    return std::nullopt;
}

Connection::Connection(sqlite3* handle) : handle_(handle) {}

Connection::~Connection()
{
    // Statements first: a connection with statements left open cannot close.
    tables_.clear();
    cached_.clear();
    sqlite3_close(handle_);
}

bool Connection::exec(const char* sql)
{
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    recordFailure();
    return false;
}

void Connection::recordFailure() { lastFailure_ = {sqlite3_extended_errcode(handle_), sqlite3_system_errno(handle_)}; }

StoredText Connection::storedText()
{
    if (storedText_)
        return *storedText_;
    sqlite3_stmt* s = cached("PRAGMA encoding");
    if (!s)
        return StoredText::Other;
    StatementReset reset(s);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW)
        return StoredText::Other; // asked again next time
    const bool bigEndian = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "UTF-16be") == 0;
    storedText_ = bigEndian ? StoredText::BigEndian : StoredText::Other;
    return *storedText_;
}

sqlite3_stmt* Connection::cached(const char* sql)
{
    auto& slot = cached_[sql];
    if (!slot)
        slot = prepare(sql);
    return slot.get();
}

Statement Connection::prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(handle_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

int Connection::stepOnce(const char* sql, std::int64_t parameter)
{
    sqlite3_stmt* s = cached(sql);
    if (!s)
        return SQLITE_ERROR;
    StatementReset reset(s);
    sqlite3_bind_int64(s, 1, parameter);
    return sqlite3_step(s);
}

void Connection::noteFailure()
{
    recordFailure();
    if (depth_ > 0 && sqlite3_get_autocommit(handle_))
        spoiled_ = true;
}

namespace {

// The page cache of a batch, and SQLite's own default outside: a bulk write of a million records
// with their index holds about a hundred MiB of pages, and a smaller cache would write them out to
// the log and read them back, most of them several times, before it commits. The cache takes only
// the pages a batch touches, so a small one costs no more than before. Memory, not durability: the
// commit is as before. The sort that builds an index after a bulk write keeps what exceeds the
// cache in memory too, where a temporary file would be written and read back once.
constexpr const char* batchCacheSize = "PRAGMA cache_size = -262144; PRAGMA temp_store = MEMORY";
constexpr const char* defaultCacheSize = "PRAGMA cache_size = -2000; PRAGMA temp_store = DEFAULT";

} // namespace

void Connection::beginBatch()
{
    if (depth_++ == 0) {
        ++batchSerial_;
        // Before the transaction: SQLite refuses a change of the temporary storage within one.
        exec(batchCacheSize);
        spoiled_ = !exec("BEGIN IMMEDIATE");
    }
}

bool Connection::commitBatch()
{
    if (--depth_ > 0)
        return !spoiled_;
    const auto indexed = [&] {
        return std::all_of(tables_.begin(), tables_.end(),
                           [](const auto& entry) { return entry.second->buildSetAsideIndexes(); });
    };
    const bool committed = !spoiled_ && indexed() && exec("COMMIT");
    if (!committed)
        rollbackAll();
    exec(defaultCacheSize);
    return committed;
}

void Connection::rollbackBatch()
{
    if (--depth_ > 0) {
        spoiled_ = true;
        return;
    }
    rollbackAll();
    exec(defaultCacheSize);
}

void Connection::rollbackAll()
{
    if (!sqlite3_get_autocommit(handle_))
        exec("ROLLBACK");
    spoiled_ = false;
    reloadTables();
}

void Connection::reloadTables()
{
    ++generation_;
    // Replacing the content replaces the file's pages, and with them the encoding of its texts.
    storedText_.reset();
    for (auto it = tables_.begin(); it != tables_.end();) {
        if (it->second->reload())
            ++it;
        else
            it = tables_.erase(it);
    }
}

bool Connection::writePending()
{
    return std::all_of(tables_.begin(), tables_.end(), [](const auto& entry) { return entry.second->writePending(); });
}

Connection::Change::Change(Connection& connection) : connection_(connection)
{
    started_ = connection_.writePending() && connection_.canWrite() && connection_.exec("SAVEPOINT change");
}

bool Connection::Change::commit()
{
    done_ = started_ && connection_.exec("RELEASE change");
    return done_;
}

Connection::Change::~Change()
{
    if (!started_ || done_)
        return;
    if (connection_.depth_ == 0) {
        // The savepoint began the transaction, so all of it is this change.
        connection_.rollbackAll();
        return;
    }
    if (sqlite3_get_autocommit(connection_.handle_)) {
        connection_.spoiled_ = true; // SQLite dropped the batch's transaction after an error
    } else {
        connection_.exec("ROLLBACK TO change");
        connection_.exec("RELEASE change");
    }
    connection_.reloadTables();
}

std::shared_ptr<Table> Connection::table(std::int64_t number)
{
    auto& slot = tables_[number];
    if (!slot)
        slot = Table::load(*this, number);
    if (!slot) {
        tables_.erase(number);
        return nullptr;
    }
    return slot;
}

void Connection::forget(std::int64_t number) { tables_.erase(number); }

} // namespace qm::objectstore
