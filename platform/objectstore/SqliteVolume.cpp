// The Volume over "store.sqlite": opening (the lock, the checks that keep a foreign or damaged
// file untouched, the creation of a new store) and the database catalogue operations.
//
// Opening runs in this order, and each step only starts when the one before succeeded:
//   1. the data folder exists (created 0700, or made 0700 again) and its lock is held (else
//      Locked); a lock file that is a link is refused;
//   2. the file is created empty (0600), or found empty (a creation that never finished), or
//      its header names it one of our stores: SQLite never touches any other file (NotAStore),
//      nor a link; a store, or side file beside it, that cannot be written is refused (Io);
//   3. SQLite opens it, with no checkpoint on close: a new store gets its catalogue; an existing
//      one is only read until it has shown its catalogue (NotAStore), and, when the last run did
//      not end cleanly, passed SQLite's quick check of every page;
//   4. only then does the store switch to WAL with synchronous=FULL and become writable; a store
//      (and its side files) open to others is made 0600.
//
// The marker "store.open" beside the store is made when it opens and removed when it closes with
// every change written back from the log into the file: found at an open, it says the last run
// ended without that (a crash, a kill, a power cut, a disk that filled during the write-back). A
// write-ahead log left beside the store says the same. After a clean close the file holds every
// page its header counts, which is checked from the header alone; the quick check reads the whole
// file, which at a large store is a good part of the start, and is left to the opens that follow
// an unclean end, when the log may hold pages the file still lacks.
//
// A damaged store is refused and left with its side files, or, when asked (recovering a safety
// copy), moved with them into safety/. A missing or empty store beside a log or index of its own
// is refused too: SQLite would delete that log when it creates a new store, and with it the
// changes of a store file that was moved away.

#include "platform/objectstore/Connection.h"
#include "platform/objectstore/DataFolder.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/objectstore/SqliteDatabase.h"
#include "platform/objectstore/Table.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qm::objectstore {

namespace {

constexpr std::uint32_t applicationId = 0x514D4E59; // "QMNY" in the file header
constexpr int formatVersion = 1;                   // the header's user version
constexpr const char* openMarker = "store.open";   // present while a run has the store open

class SqliteVolume final : public Volume {
public:
    SqliteVolume(std::filesystem::path folder, std::unique_ptr<FolderLock> lock, std::unique_ptr<Connection> connection)
        : folder_(std::move(folder)), lock_(std::move(lock)), connection_(std::move(connection))
    {
    }
    ~SqliteVolume() override
    {
        // When the changes cannot all be written into the file (a full disk), the log keeps them
        // and the marker stays: the next open then reads the store through its log.
        const bool writtenBack = writeBack().empty();
        if (!writtenBack)
            sqlite3_db_config(connection_->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        connection_.reset();
        if (writtenBack)
            unlink((folder_ / openMarker).c_str());
    }
    SqliteVolume(const SqliteVolume&) = delete;
    SqliteVolume& operator=(const SqliteVolume&) = delete;

    const std::filesystem::path& folder() const override { return folder_; }
    std::string copyWhole(const std::filesystem::path& target) override;
    std::string replaceWhole(const std::filesystem::path& source, const sys::ProgressReport& progress) override;
    std::string checkWhole() override;
    std::string repairIndexes(std::string& safetyCopy) override;
    std::string writeBack() override;
    std::string lastWriteFailure() const override;
    std::string readFailure() const override;

    bool exists(const std::string& name) override { return Table::numberOf(*connection_, name).has_value(); }

    bool createDatabase(const std::string& name, std::uint32_t typeId, std::span<const SortOrder> sortOrders) override
    {
        if (!connection_->canWrite())
            return false;
        connection_->noteWrite();
        Connection::Change change(*connection_);
        return change.started() && Table::create(*connection_, name, typeId, sortOrders) && change.commit();
    }

    std::unique_ptr<Database> openDatabase(const std::string& name, std::optional<PropertyId> sortProperty) override
    {
        const auto number = Table::numberOf(*connection_, name);
        if (!number)
            return nullptr;
        auto table = connection_->table(*number);
        if (!table || (sortProperty && !table->isSortProperty(*sortProperty)))
            return nullptr;
        return std::make_unique<SqliteDatabase>(std::move(table), sortProperty);
    }

protected:
    void beginBatch() override { connection_->beginBatch(); }
    bool commitBatch() override { return connection_->commitBatch(); }
    void rollbackBatch() override { connection_->rollbackBatch(); }

private:
    std::filesystem::path folder_;
    // Declared before the connection so that it is released after it: the store is closed before another program
    // may take the folder.
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<Connection> connection_;
};

// SQLite keeps a count of the memory it holds, under a lock taken at every allocation, for
// figures the store never asks for; a bulk write allocates for every row. The setting is the
// whole process's and only takes before SQLite's first use, which the first open is.
void configureSqlite()
{
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

Volume::OpenResult failure(OpenError error, std::string message) { return {nullptr, error, std::move(message), {}}; }

std::string quoted(const std::filesystem::path& path)
{
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

Volume::OpenResult notAStore(const std::filesystem::path& file, const std::string& why)
{
    return failure(OpenError::NotAStore, "The file " + quoted(file) + " is not a Quorvel Money store (" + why +
                                             "). It was left as it is; move it away to start with an empty store.");
}

constexpr const char* damagedReason = "it is damaged or cut short";

// Moving the file alone away would part it from the log that may hold the rest of its data, and
// the next start would begin empty: the advice keeps the three together.
Volume::OpenResult damagedStore(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    return failure(OpenError::Damaged,
                   "The store " + quoted(file) + " cannot be read whole (" + damagedReason
                       + "). It was left as it is; keep it together with \"" + name + "-wal\" and \"" + name
                       + "-shm\" beside it, which may hold the rest of its data. 'quorvel-money safety-copies' "
                         "lists the safety copies, newest last; 'quorvel-money recover COPY' puts one back and "
                         "moves the damaged store with its side files into the safety folder.");
}

enum class FileState { New, Ours, Foreign, Damaged, Failed };

std::string octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

// Takes from the file or folder at path every permission beyond mode (the user's own), saying so
// in notes when asked to; false when the system refused.
enum class Note { Say, Quietly };
bool makePrivate(const std::filesystem::path& path, mode_t mode, Note note, std::vector<std::string>& notes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool done = fstat(fd, &st) == 0;
    if (done && (st.st_mode & 07777 & ~mode) != 0) {
        done = fchmod(fd, mode) == 0;
        if (done && note == Note::Say)
            notes.push_back(quoted(path) + " was open to others (mode " + octal(st.st_mode) + "); it is now " + octal(mode) + ".");
    }
    close(fd);
    return done;
}

// Opens the existing file at path for writing as the store does, never through a link: the
// descriptor, or -1 with reason set to why the store cannot use it.
int openForWriting(const std::filesystem::path& path, std::string& reason)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    if (errno == ELOOP)
        reason = "it is a symbolic link";
    else if (errno == EISDIR)
        reason = "it is not a plain file";
    else if (errno == EACCES || errno == EPERM || errno == EROFS)
        reason = std::string("it cannot be written (") + std::strerror(errno) + "); make it writable to start";
    else
        reason = std::strerror(errno);
    return -1;
}

std::uint32_t bigEndian32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// False when the header counts more pages than the file holds. The count is only trusted when
// the header marks it current (its change counter matches the one the count was written at).
bool holdsItsPages(const std::array<unsigned char, 100>& header, off_t size)
{
    const unsigned rawPageSize = unsigned(header[16]) << 8 | header[17];
    const std::uint64_t pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const std::uint32_t pages = bigEndian32(&header[28]);
    if (pages == 0 || bigEndian32(&header[92]) != bigEndian32(&header[24]))
        return true;
    return std::uint64_t(size) >= pages * pageSize;
}

// Creates the file or reads its header, without SQLite: a file that is not ours must never reach
// SQLite, which could roll back a journal or write a header into it. A store closed cleanly
// (closedCleanly) must hold every page its header counts; after an unclean end a checkpoint may
// have stopped halfway, and its log still holds the pages. reason says why a file is Foreign or
// Failed.
FileState prepareFile(const std::filesystem::path& file, bool closedCleanly, std::string& reason)
{
    int fd = createPrivateFile(file);
    if (fd >= 0) {
        close(fd);
        return syncFolder(file.parent_path()) ? FileState::New : FileState::Failed;
    }
    if (errno != EEXIST) {
        reason = std::strerror(errno);
        return FileState::Failed;
    }
    // A store that cannot be written would start without a word and fail every save; a link
    // could lead to any file, or to another folder's store past that folder's lock.
    if ((fd = openForWriting(file, reason)) < 0)
        return errno == ELOOP || errno == EISDIR ? FileState::Foreign : FileState::Failed;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        close(fd);
        return FileState::Failed;
    }
    std::array<unsigned char, 100> header{};
    const bool regular = S_ISREG(st.st_mode);
    const ssize_t got = regular ? pread(fd, header.data(), header.size(), 0) : -1;
    close(fd);
    if (regular && st.st_size == 0)
        return FileState::New; // an earlier creation stopped before the first page was written
    reason = "it was not written by Quorvel Money";
    if (got != ssize_t(header.size())) {
        // Only what begins as a store can be a store cut short; a short text file is someone's.
        const std::size_t shown = got > 0 ? std::min(std::size_t(got), std::size_t(16)) : 0;
        if (!regular)
            reason = "it is not a plain file";
        else if (got >= 0 && std::memcmp(header.data(), "SQLite format 3", shown) == 0)
            return FileState::Damaged;
        return FileState::Foreign;
    }
    if (std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        return FileState::Foreign;
    if (bigEndian32(&header[68]) != applicationId)
        return FileState::Foreign;
    if (closedCleanly && !holdsItsPages(header, st.st_size))
        return FileState::Damaged;
    return FileState::Ours;
}

// The store's write-ahead log and its index, when a run left them: SQLite would follow a link or
// open an unwritable one read-only. Empty when they are fit.
std::string sideFileProblem(const std::filesystem::path& file)
{
    for (const char* suffix : {"-wal", "-shm"}) {
        auto path = file;
        path += suffix;
        std::string reason;
        const int fd = openForWriting(path, reason);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            return quoted(path) + " beside it: " + reason;
        }
        struct stat st {};
        const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        close(fd);
        if (!regular)
            return quoted(path) + " beside it is not a plain file";
    }
    return {};
}

// Whether the process may write files only up to a size (ulimit -f).
bool fileSizeLimited()
{
    struct rlimit limit {};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// What SQLite and the system said about a failed step, in the user's terms where they matter
// most. SQLite says "full" for every short write, the file-size limit's too.
std::string failureReason(int rc, int error)
{
    if (error == EFBIG || ((rc & 0xFF) == SQLITE_FULL && error != ENOSPC && fileSizeLimited()))
        return "the file-size limit (ulimit -f) does not let it grow";
    if ((rc & 0xFF) == SQLITE_FULL || error == ENOSPC)
        return "the disk that holds it is full";
    return sqlite3_errstr(rc);
}

std::string sqliteReason(sqlite3* db, int rc) { return failureReason(rc, sqlite3_system_errno(db)); }

// SQLite makes the -wal and -shm files of a WAL store while it opens it. A refused file is left
// with no side file that it did not have before.
class SideFiles {
public:
    explicit SideFiles(const std::filesystem::path& file)
    {
        for (const char* suffix : {"-wal", "-shm"}) {
            auto path = file;
            path += suffix;
            std::error_code ec;
            if (!std::filesystem::exists(path, ec) && !ec)
                made_.push_back(std::move(path));
        }
    }
    ~SideFiles()
    {
        for (const auto& path : made_) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    }
    SideFiles(const SideFiles&) = delete;
    SideFiles& operator=(const SideFiles&) = delete;
    void keep() { made_.clear(); }

private:
    std::vector<std::filesystem::path> made_;
};

bool isDamage(int rc)
{
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// The single integer or text that a pragma gives, read as text; empty on failure (rc says why).
std::string pragma(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    std::string value;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            if (const auto* text = sqlite3_column_text(s, 0))
                value = reinterpret_cast<const char*>(text);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return value;
}

// Empty when the catalogue was made; else why not (taken before the rollback, which would speak
// of itself).
std::string createCatalogue(Connection& connection)
{
    // The text encoding is fixed when the first page is written. In UTF-16 big-endian, SQLite's
    // byte-wise comparison orders text by 16-bit character code, which is the order we promise.
    const std::string sql = "PRAGMA encoding = 'UTF-16be';"
                            "BEGIN;"
                            "PRAGMA application_id = " + std::to_string(std::int32_t(applicationId)) + ";"
                            "PRAGMA user_version = " + std::to_string(formatVersion) + ";"
                            "CREATE TABLE qm_database(number INTEGER PRIMARY KEY AUTOINCREMENT,"
                            " name TEXT NOT NULL UNIQUE, type_id INTEGER NOT NULL);"
                            "CREATE TABLE qm_property(database INTEGER NOT NULL, property INTEGER NOT NULL,"
                            " type TEXT NOT NULL, sort INTEGER, PRIMARY KEY (database, property)) WITHOUT ROWID;"
                            "COMMIT;";
    sqlite3* db = connection.handle();
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return {};
    std::string reason = sqliteReason(db, sqlite3_extended_errcode(db));
    connection.exec("ROLLBACK");
    return reason;
}

// What is wrong with an opened file, or null when it is a store of our format (and, checked
// Whole, every page of it reads as sound). rc is left SQLITE_OK when SQLite read the file and
// found it wanting, and says why when it could not read.
enum class Check { Catalogue, Whole };
const char* storeProblem(sqlite3* db, Check check, int& rc)
{
    const char* damaged = damagedReason;
    const auto version = pragma(db, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK)
        return damaged;
    if (version != std::to_string(formatVersion))
        return "it was written in another format";
    for (const char* sql : {"SELECT number, name, type_id FROM qm_database LIMIT 0",
                            "SELECT database, property, type, sort FROM qm_property LIMIT 0"}) {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        sqlite3_finalize(s);
        if (rc == SQLITE_ERROR) { // no such table or column
            rc = SQLITE_OK;
            return "its catalogue of databases is missing";
        }
        if (rc != SQLITE_OK)
            return damaged;
    }
    if (check == Check::Whole && pragma(db, "PRAGMA quick_check", rc) != "ok")
        return damaged;
    return nullptr;
}

// What SQLite said when a statement on db failed.
std::string lastReason(sqlite3* db) { return sqliteReason(db, sqlite3_extended_errcode(db)); }

std::string SqliteVolume::copyWhole(const std::filesystem::path& target)
{
    if (connection_->inBatch())
        return "a change is still in progress";
    // VACUUM INTO reads one snapshot of the store, the write-ahead log included, and writes an
    // ordinary (rollback-journal) store file that needs no side files to be read.
    Statement into = connection_->prepare("VACUUM INTO ?1");
    if (!into)
        return lastReason(connection_->handle());
    const std::string name = target.string();
    sqlite3_bind_text(into.get(), 1, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(into.get()) != SQLITE_DONE)
        return lastReason(connection_->handle());
    // SQLite does not flush the file VACUUM INTO writes.
    return syncFile(target);
}

std::string SqliteVolume::replaceWhole(const std::filesystem::path& source, const sys::ProgressReport& progress)
{
    if (connection_->inBatch())
        return "a change is still in progress";
    sqlite3* from = nullptr;
    int rc = sqlite3_open_v2(source.c_str(), &from,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW, nullptr);
    const Connection copy(from); // closes it on every path below
    if (rc != SQLITE_OK)
        return sqlite3_errstr(rc);
    if (pragma(from, "PRAGMA application_id", rc) != std::to_string(std::int32_t(applicationId)))
        return rc == SQLITE_OK ? "it was not written by Quorvel Money" : "it is damaged or cut short";
    if (const char* problem = storeProblem(from, Check::Whole, rc))
        return problem;
    // The backup runs in one write transaction on the store, held from its first step to its
    // end: it lands whole or not at all, and the store keeps its write-ahead log. It goes in
    // steps of some pages only to say how far it has come.
    sqlite3_backup* backup = sqlite3_backup_init(connection_->handle(), "main", from, "main");
    if (!backup)
        return lastReason(connection_->handle());
    constexpr int pagesAStep = 256;
    do {
        rc = sqlite3_backup_step(backup, progress ? pagesAStep : -1);
        if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
            const int pages = sqlite3_backup_pagecount(backup);
            progress(std::uint64_t(pages - sqlite3_backup_remaining(backup)), std::uint64_t(pages));
        }
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(backup);
    connection_->noteWrite();
    connection_->reloadTables();
    if (rc != SQLITE_DONE)
        return sqliteReason(connection_->handle(), rc);
    return {};
}

std::string SqliteVolume::writeBack()
{
    if (connection_->inBatch())
        return "a change is still in progress";
    sqlite3* db = connection_->handle();
    // Truncating the log too: a log left empty cannot be taken for one that holds changes.
    const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return rc == SQLITE_OK ? std::string() : sqliteReason(db, rc);
}

std::string SqliteVolume::lastWriteFailure() const
{
    const Connection::Failure failure = connection_->lastFailure();
    return failure.code == SQLITE_OK ? std::string() : failureReason(failure.code, failure.systemError);
}

// The type byte of a page as the store holds it: from the last frame of it in the write-ahead
// log, else from the file; -1 when it cannot be read. A page's type tells an index's tree (2, 10)
// from a table's (5, 13) without reading the tree, which may be what is damaged.
int pageType(const std::filesystem::path& file, std::uint32_t page, std::uint32_t pageSize)
{
    const std::uint64_t inPage = page == 1 ? 100 : 0; // the file header comes first on page 1
    int type = -1;
    const auto byteAt = [](const std::filesystem::path& path, std::uint64_t offset) {
        unsigned char byte = 0;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool read = fd >= 0 && pread(fd, &byte, 1, off_t(offset)) == 1;
        if (fd >= 0)
            close(fd);
        return read ? int(byte) : -1;
    };
    auto log = file;
    log += "-wal";
    if (const int fd = ::open(log.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
        constexpr std::uint64_t logHeader = 32;
        constexpr std::uint64_t frameHeader = 24;
        std::array<unsigned char, 4> number{};
        for (std::uint64_t frame = logHeader; pread(fd, number.data(), 4, off_t(frame)) == 4;
             frame += frameHeader + pageSize) {
            if (bigEndian32(number.data()) == page)
                type = byteAt(log, frame + frameHeader + inPage);
        }
        close(fd);
    }
    return type >= 0 ? type : byteAt(file, std::uint64_t(page - 1) * pageSize + inPage);
}

// Whether every fault that SQLite's integrity check finds lies in an index: on a page of an
// index's tree, or an index entry that is missing, extra or not unique. A fault it cannot place
// counts as one in the records.
bool onlyIndexesDamaged(sqlite3* db, const std::filesystem::path& file)
{
    int rc = SQLITE_OK;
    const std::string pageSizeText = pragma(db, "PRAGMA page_size", rc);
    if (rc != SQLITE_OK || pageSizeText.empty())
        return false;
    const auto pageSize = std::uint32_t(std::stoul(pageSizeText));
    static const std::regex atPage(R"((?:tree page|Page|reference to page) (\d+))");
    static const std::regex inIndex(R"((?:in|from) index \S+)");
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(500)", -1, &check, nullptr) != SQLITE_OK)
        return false;
    const Statement owned(check);
    bool faultFound = false;
    // The faults come as rows, and within a row as lines.
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::istringstream lines(text ? text : "");
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch match;
            if (line == "ok")
                return false; // nothing to repair
            if (line.starts_with("*** in database"))
                continue;
            if (std::regex_search(line, match, atPage)) {
                const int type = pageType(file, std::uint32_t(std::stoul(match[1].str())), pageSize);
                if (type != 2 && type != 10)
                    return false;
            } else if (!std::regex_search(line, inIndex)) {
                return false;
            }
            faultFound = true;
        }
    }
    // The check walks every tree before it compares the indexes with the records, and a damaged
    // index can stop that second pass; the copy that rebuilds the indexes reads every record.
    return faultFound && (rc == SQLITE_DONE || isDamage(rc));
}

// Copies the store into the empty file target reading its records alone: every table, created
// there without its indexes and filled row by row, then the indexes built from the copied rows
// (VACUUM INTO would copy the damaged indexes as they are). Empty on success, else why not.
std::string copyRecords(Connection& connection, const std::filesystem::path& target)
{
    sqlite3* db = connection.handle();
    Statement attach = connection.prepare("ATTACH DATABASE ?1 AS fresh");
    const std::string name = target.string();
    if (!attach)
        return lastReason(db);
    sqlite3_bind_text(attach.get(), 1, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(attach.get()) != SQLITE_DONE)
        return lastReason(db);
    attach.reset();
    std::vector<std::string> steps = {
        "PRAGMA fresh.application_id = " + std::to_string(std::int32_t(applicationId)),
        "PRAGMA fresh.user_version = " + std::to_string(formatVersion), "BEGIN"};
    std::vector<std::string> indexes;
    {
        Statement schema = connection.prepare("SELECT type, name, sql FROM main.sqlite_schema WHERE sql IS NOT NULL"
                                              " AND name <> 'sqlite_sequence' ORDER BY type DESC");
        if (!schema)
            return lastReason(db);
        int rc;
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
            const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
            std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 2));
            // "CREATE TABLE name(...)" or "CREATE INDEX name ON ...": the name goes into fresh.
            const std::string head = type == "table" ? "CREATE TABLE " : "CREATE INDEX ";
            if (!sql.starts_with(head))
                return "its catalogue holds an object it cannot copy";
            sql.insert(head.size(), "fresh.");
            if (type == "table") {
                steps.push_back(sql);
                steps.push_back("INSERT INTO fresh." + table + " SELECT * FROM main." + table);
            } else {
                indexes.push_back(sql);
            }
        }
        if (rc != SQLITE_DONE)
            return lastReason(db);
    }
    steps.push_back("INSERT INTO fresh.sqlite_sequence SELECT * FROM main.sqlite_sequence");
    steps.insert(steps.end(), indexes.begin(), indexes.end());
    steps.push_back("COMMIT");
    std::string reason;
    for (const std::string& step : steps) {
        if (sqlite3_exec(db, step.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            reason = lastReason(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            break;
        }
    }
    sqlite3_exec(db, "DETACH DATABASE fresh", nullptr, nullptr, nullptr);
    return reason;
}

std::string SqliteVolume::repairIndexes(std::string& safetyCopy)
{
    if (connection_->inBatch())
        return "a change is still in progress";
    if (!onlyIndexesDamaged(connection_->handle(), folder_ / "store.sqlite"))
        return "the damage is not in its indexes alone";
    // The damaged file is kept as it is before anything writes into it.
    if (std::string reason = writeBack(); !reason.empty())
        return reason;
    const SafetyCopyResult kept = copyDamagedStore(folder_);
    if (!kept)
        return kept.error;
    std::string temporary = (safetyFolder(folder_) / ".incomplete-").string() + "XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return std::strerror(errno);
    close(fd);
    std::string reason = copyRecords(*connection_, temporary);
    if (reason.empty())
        reason = replaceWhole(temporary, {});
    unlink(temporary.c_str());
    if (reason.empty())
        reason = checkWhole();
    if (reason.empty())
        safetyCopy = kept.copy.name;
    return reason;
}

std::string SqliteVolume::readFailure() const
{
    const int rc = connection_->readFailure();
    return rc == SQLITE_OK ? std::string() : isDamage(rc) ? damagedReason : failureReason(rc, 0);
}

std::string SqliteVolume::checkWhole()
{
    int rc = SQLITE_OK;
    if (const char* problem = storeProblem(connection_->handle(), Check::Whole, rc))
        return rc == SQLITE_OK ? problem : sqliteReason(connection_->handle(), rc);
    return {};
}

// Whether a side file (suffix "-wal" or "-shm") lies beside the store file, or (Something) one
// that holds anything at all.
enum class Holding { Anything, Something };
bool sideFileThere(const std::filesystem::path& file, const char* suffix, Holding holding)
{
    auto path = file;
    path += suffix;
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && (holding == Holding::Anything || st.st_size > 0);
}

std::string userName(uid_t uid)
{
    const passwd* entry = getpwuid(uid);
    return entry ? std::string(entry->pw_name) : "uid " + std::to_string(uid);
}

// A folder or file that belongs to another user (as root may reach): what this run made in it
// would lock its owner out. Empty when path is missing or ours; else the sentence that refuses it.
std::string ownedByAnother(const std::filesystem::path& path, const char* what)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || st.st_uid == geteuid())
        return {};
    return "The " + std::string(what) + " " + quoted(path) + " belongs to the user " + userName(st.st_uid) + ", not to "
         + userName(geteuid()) + "; nothing in it was changed. Run Quorvel Money as " + userName(st.st_uid)
         + ", or give another data folder with --data-dir.";
}

} // namespace

Volume::OpenResult Volume::open(const std::filesystem::path& folder, OnDamage onDamage)
{
    if (auto refusal = ownedByAnother(folder, "data folder"); !refusal.empty())
        return failure(OpenError::Io, refusal);
    if (auto refusal = ownedByAnother(folder / "store.sqlite", "store"); !refusal.empty())
        return failure(OpenError::Io, refusal);
    if (auto reason = makePrivateFolder(folder); !reason.empty())
        return failure(OpenError::Io, "The data folder " + quoted(folder) + " cannot be created: " + reason + ".");
    std::vector<std::string> notes;
    if (!makePrivate(folder, 0700, Note::Say, notes))
        return failure(OpenError::Io, "The data folder " + quoted(folder) + " cannot be made private: " + std::strerror(errno) + ".");
    auto held = FolderLock::acquire(folder);
    if (held.outcome == FolderLock::Outcome::InUse)
        return failure(OpenError::Locked,
                       "Another Quorvel Money is already using the data folder " + quoted(folder) + ".");
    if (!held.lock)
        return failure(OpenError::Io, "The data folder " + quoted(folder) + " cannot be locked: " + held.reason + ".");

    const auto file = folder / "store.sqlite";
    const auto marker = folder / openMarker;
    struct stat markerStat {};
    const bool markerFound = !(lstat(marker.c_str(), &markerStat) != 0 && errno == ENOENT);
    const bool closedCleanly = !markerFound && !sideFileThere(file, "-wal", Holding::Something);
    const auto cannotOpen = [&](const std::string& reason) {
        return failure(OpenError::Io, "The store " + quoted(file) + " cannot be opened: " + reason + ".");
    };
    struct stat fileStat {};
    const bool storeEmpty = lstat(file.c_str(), &fileStat) != 0 ? errno == ENOENT : fileStat.st_size == 0;
    if (storeEmpty && (sideFileThere(file, "-wal", Holding::Anything) || sideFileThere(file, "-shm", Holding::Anything)))
        return failure(OpenError::Damaged,
                       "The store " + quoted(file) + " is missing or empty, but its side files \"" + file.string()
                           + "-wal\" or \"" + file.string()
                           + "-shm\" are still there; they belong to a store file that was moved away, and were left "
                             "as they are. Put that store file back beside them, or move both side files away together to "
                             "start with an empty store.");
    std::string reason;
    const FileState state = prepareFile(file, closedCleanly, reason);
    if (state == FileState::Failed)
        return cannotOpen(reason);
    if (state == FileState::Foreign)
        return notAStore(file, reason);
    // Only once the folder is held may the damaged files move: no other run is using them.
    const auto refuseDamaged = [&]() -> Volume::OpenResult {
        if (onDamage == OnDamage::Refuse)
            return damagedStore(file);
        const SafetyCopyResult setAside = setAsideDamagedStore(folder);
        if (!setAside)
            return failure(OpenError::Damaged, setAside.error);
        unlink(marker.c_str());
        held.lock.reset();
        OpenResult fresh = open(folder, OnDamage::Refuse);
        fresh.notes.insert(fresh.notes.begin(), "The damaged store was moved with its side files into the safety "
                                                "copy " + setAside.copy.name + ".");
        return fresh;
    };
    if (state == FileState::Damaged)
        return refuseDamaged();
    if (reason = sideFileProblem(file); !reason.empty())
        return cannotOpen(reason);
    // An empty file holds nothing to keep as it is: it is the user's alone before the first page.
    if (state == FileState::New && !makePrivate(file, 0600, Note::Say, notes))
        return cannotOpen(std::strerror(errno));

    SideFiles sideFiles(file); // declared before the connection, so it acts after the close
    configureSqlite();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    auto connection = std::make_unique<Connection>(db); // closes db on every path below
    if (rc != SQLITE_OK)
        return cannotOpen(sqlite3_errstr(rc));
    // SQLite falls back to reading quietly; a store that cannot save is no store to start on.
    if (sqlite3_db_readonly(db, "main") != 0)
        return cannotOpen("it cannot be written; make it writable to start");
    // A file that fails the checks must come out as it went in: no checkpoint writes into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (state == FileState::New) {
        if (reason = createCatalogue(*connection); !reason.empty())
            return cannotOpen(reason);
    }
    // Damage in the indexes alone is repaired once the store is open: the records are whole.
    bool damaged = false;
    bool indexesDamaged = false;
    if (const char* problem = storeProblem(db, closedCleanly ? Check::Catalogue : Check::Whole, rc)) {
        if (rc != SQLITE_OK && !isDamage(rc))
            return cannotOpen(sqliteReason(db, rc));
        if (std::strcmp(problem, damagedReason) != 0)
            return notAStore(file, problem);
        damaged = true;
        indexesDamaged = onlyIndexesDamaged(db, file);
    }
    if (damaged && !indexesDamaged) {
        // A store set aside takes every side file along, and the fresh store's must not be
        // removed as files this open made.
        if (onDamage == OnDamage::SetAside)
            sideFiles.keep();
        connection.reset(); // closed before it moves
        return refuseDamaged();
    }

    if (pragma(db, "PRAGMA journal_mode = WAL", rc) != "wal" || !connection->exec("PRAGMA synchronous = FULL"))
        return cannotOpen(rc == SQLITE_OK ? "it cannot keep a write-ahead log" : sqliteReason(db, rc));
    // A store is touched only once it has shown itself whole; the side files SQLite made took its
    // mode.
    if (!makePrivate(file, 0600, Note::Say, notes))
        return cannotOpen(std::strerror(errno));
    for (const char* suffix : {"-wal", "-shm"}) {
        auto path = file;
        path += suffix;
        makePrivate(path, 0600, Note::Quietly, notes);
    }
    // Without its marker, a crash from here on would be taken for a clean end at the next start.
    // The folder is not synced for it (that would double the start of an empty store): a power
    // cut before the first commit leaves no change to check, and on a journalling file system the
    // commit's flush makes the folder's new entries durable with it.
    if (!markerFound) {
        const int fd = createPrivateFile(marker);
        if (fd < 0)
            return cannotOpen(quoted(marker) + " beside it cannot be made: " + std::strerror(errno));
        close(fd);
    }
    // A store that keeps the indexes of an earlier version is read and written as before, only
    // slower: when they cannot be dropped, it opens with them. A damaged one is repaired first.
    if (state == FileState::Ours && !indexesDamaged)
        Table::dropIndexesOfOtherOrders(*connection);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sideFiles.keep();
    auto volume = std::make_unique<SqliteVolume>(folder, std::move(held.lock), std::move(connection));
    if (indexesDamaged) {
        std::string copy;
        if (!volume->repairIndexes(copy).empty()) {
            volume.reset();
            // The damage is still there: the next start must check every page again.
            if (const int fd = createPrivateFile(marker); fd >= 0)
                close(fd);
            return damagedStore(file);
        }
        notes.push_back("The indexes of the store " + quoted(file) + " were damaged; they were rebuilt from its "
                        "records, and the damaged file was kept as the safety copy " + copy + ".");
    }
    return {std::move(volume), OpenError::None, {}, std::move(notes)};
}

} // namespace qm::objectstore
