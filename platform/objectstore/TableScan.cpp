// The whole-table read; see TableScan.h for what it guarantees.
//
// The shared read works with a ring of range buffers, one slot for each range that may be read
// ahead. Range r goes into slot r % slots.size(); a reader that takes range r waits until the
// visitor is done with range r - slots.size(), which used the slot before it, and the visitor
// waits for range r to be ready in its slot. Readers take ranges in ascending order, so the range
// the visitor waits for has always been taken by a reader that can fill it: no wait goes round.

#include "platform/objectstore/TableScan.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace qm::objectstore {

namespace {

constexpr std::int64_t idsPerRange = 1024;
constexpr std::int64_t fewestIdsToShare = 8 * idsPerRange; // below, the threads cost more than they save
// A reader steps through its ranges once: a small page cache of its own does, where the default
// would add a couple of megabytes per reader to the memory a load takes.
constexpr const char* readerCacheSize = "PRAGMA cache_size = -256";
constexpr unsigned mostReaders = 4;
constexpr unsigned rangesAheadPerReader = 2;

// The current row's values into views (and the texts into the scratch strings they point to).
bool readValues(sqlite3_stmt* statement, const TableQuery& query, StoredText storedText, std::span<PropertyView> views,
                std::vector<std::u16string>& texts)
{
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i] = PropertyView{};
        views[i].type = query.types[i];
        if (query.resultColumns[i] != 0 &&
            !readView(statement, query.resultColumns[i], query.types[i], storedText, views[i], texts[i]))
            return false;
    }
    return true;
}

bool scanOnOneConnection(Connection& connection, const TableQuery& query, StoredText storedText,
                         const RecordVisitor& visit, int& failure)
{
    const Statement s = connection.prepare(query.selectFrom + " ORDER BY id");
    if (!s) {
        failure = sqlite3_extended_errcode(connection.handle());
        return false;
    }
    std::vector<PropertyView> views(query.types.size());
    std::vector<std::u16string> texts(query.types.size());
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (!readValues(s.get(), query, storedText, views, texts)) {
            failure = SQLITE_MISMATCH;
            return false;
        }
        if (!visit(RecordId(sqlite3_column_int64(s.get(), 0)), views))
            return true;
    }
    failure = rc;
    return rc == SQLITE_DONE;
}

// The rows of one range of ids, with their texts in one string that the views point into.
struct Range {
    std::int64_t index = -1;
    bool ready = false;
    bool read = false; // false: the range could not be read, for the reason failure says
    int failure = SQLITE_OK;
    std::vector<RecordId> ids;
    std::vector<PropertyView> values; // ids.size() rows of the query's properties
    std::u16string texts;
    std::vector<std::uint32_t> textAt; // for each value that is a text, where it starts in texts
};

class SharedScan {
public:
    SharedScan(const TableQuery& query, StoredText storedText, std::string file, std::int64_t firstId,
               std::int64_t ranges, unsigned readers)
        : query_(query), storedText_(storedText), file_(std::move(file)), firstId_(firstId), ranges_(ranges),
          slots_(readers * rangesAheadPerReader)
    {
        for (unsigned i = 0; i < readers; ++i)
            threads_.emplace_back([this] { read(); });
    }
    ~SharedScan()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        slotFree_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    SharedScan(const SharedScan&) = delete;
    SharedScan& operator=(const SharedScan&) = delete;

    bool visitAll(const RecordVisitor& visit, int& failure)
    {
        const std::size_t width = query_.types.size();
        for (std::int64_t r = 0; r < ranges_; ++r) {
            Range& range = slots_[std::size_t(r) % slots_.size()];
            {
                std::unique_lock lock(mutex_);
                rangeReady_.wait(lock, [&] { return range.ready && range.index == r; });
            }
            if (!range.read) {
                failure = range.failure;
                return false;
            }
            for (std::size_t row = 0; row < range.ids.size(); ++row)
                if (!visit(range.ids[row], std::span<const PropertyView>(range.values.data() + row * width, width)))
                    return true;
            {
                std::lock_guard lock(mutex_);
                range.ready = false;
                visited_ = r + 1;
            }
            slotFree_.notify_all();
        }
        return true;
    }

private:
    void read()
    {
        sqlite3* handle = nullptr;
        const int opened = sqlite3_open_v2(file_.c_str(), &handle,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE |
                                               SQLITE_OPEN_NOFOLLOW,
                                           nullptr);
        Connection connection(handle); // closes it, after the statement below is finalized
        const Statement s = opened == SQLITE_OK && connection.exec(readerCacheSize)
                                ? connection.prepare(query_.selectFrom + " WHERE id BETWEEN ?1 AND ?2 ORDER BY id")
                                : Statement();
        const int unprepared = opened != SQLITE_OK ? opened : sqlite3_extended_errcode(handle);
        std::vector<std::u16string> texts(query_.types.size());
        for (;;) {
            std::int64_t r = 0;
            {
                std::unique_lock lock(mutex_);
                if (stopped_ || next_ >= ranges_)
                    return;
                r = next_++;
                slotFree_.wait(lock, [&] { return stopped_ || r < visited_ + std::int64_t(slots_.size()); });
                if (stopped_)
                    return;
            }
            Range& range = slots_[std::size_t(r) % slots_.size()];
            range.failure = unprepared;
            range.read = s && fill(s.get(), r, range, texts);
            {
                std::lock_guard lock(mutex_);
                range.index = r;
                range.ready = true;
            }
            rangeReady_.notify_all();
        }
    }

    bool fill(sqlite3_stmt* s, std::int64_t r, Range& range, std::vector<std::u16string>& texts)
    {
        range.ids.clear();
        range.values.clear();
        range.texts.clear();
        range.textAt.clear();
        const std::size_t width = query_.types.size();
        StatementReset reset(s);
        const std::int64_t first = firstId_ + r * idsPerRange;
        sqlite3_bind_int64(s, 1, first);
        sqlite3_bind_int64(s, 2, first + idsPerRange - 1);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            range.ids.push_back(RecordId(sqlite3_column_int64(s, 0)));
            const std::size_t start = range.values.size();
            range.values.resize(start + width);
            range.textAt.resize(start + width);
            const std::span<PropertyView> views(range.values.data() + start, width);
            if (!readValues(s, query_, storedText_, views, texts)) {
                range.failure = SQLITE_MISMATCH;
                return false;
            }
            for (std::size_t i = 0; i < width; ++i) {
                if (views[i].present && views[i].type == PropertyType::Text) {
                    range.textAt[start + i] = static_cast<std::uint32_t>(range.texts.size());
                    range.texts += views[i].text;
                }
            }
        }
        // The texts are all in place now: the views can point at them.
        for (std::size_t k = 0; k < range.values.size(); ++k) {
            PropertyView& view = range.values[k];
            if (view.present && view.type == PropertyType::Text)
                view.text = std::u16string_view(range.texts).substr(range.textAt[k], view.text.size());
        }
        range.failure = rc;
        return rc == SQLITE_DONE;
    }

    const TableQuery& query_;
    const StoredText storedText_;
    const std::string file_;
    const std::int64_t firstId_;
    const std::int64_t ranges_;
    std::vector<Range> slots_;

    std::mutex mutex_;
    std::condition_variable slotFree_;
    std::condition_variable rangeReady_;
    std::int64_t next_ = 0;    // the next range a reader takes
    std::int64_t visited_ = 0; // the ranges before it have been handed to the visitor
    bool stopped_ = false;
    std::vector<std::thread> threads_; // last: they start once everything above is made
};

} // namespace

bool scanTable(Connection& connection, const std::string& tableName, const TableQuery& query,
               const RecordVisitor& visit, int& failure)
{
    const StoredText storedText = connection.storedText();
    const unsigned cores = std::thread::hardware_concurrency();
    const char* file = sqlite3_db_filename(connection.handle(), "main");
    // Inside a transaction the caller's connection may see what others do not yet.
    if (cores < 2 || !file || *file == '\0' || !sqlite3_get_autocommit(connection.handle()))
        return scanOnOneConnection(connection, query, storedText, visit, failure);
    // Two subqueries: SQLite finds a lone min() or max() of the key at once, but scans for both.
    const Statement bounds =
        connection.prepare("SELECT (SELECT min(id) FROM " + tableName + "), (SELECT max(id) FROM " + tableName + ")");
    if (!bounds || sqlite3_step(bounds.get()) != SQLITE_ROW || sqlite3_column_type(bounds.get(), 0) == SQLITE_NULL)
        return scanOnOneConnection(connection, query, storedText, visit, failure);
    const std::int64_t firstId = sqlite3_column_int64(bounds.get(), 0);
    const std::int64_t span = sqlite3_column_int64(bounds.get(), 1) - firstId + 1;
    sqlite3_reset(bounds.get());
    if (span < fewestIdsToShare)
        return scanOnOneConnection(connection, query, storedText, visit, failure);
    SharedScan scan(query, storedText, file, firstId, (span + idsPerRange - 1) / idsPerRange,
                    std::min(cores - 1, mostReaders));
    return scan.visitAll(visit, failure);
}

} // namespace qm::objectstore
