// The store as a file: private modes, one program at a time, and files that are not a store
// refused and left byte for byte as they were.
#include "ObjectStoreTesting.h"

#include <sqlite3.h>

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

using namespace qm::objectstore;
using namespace qm::objectstore::testing;

namespace {

constexpr std::uint32_t typeId = 0x4D4F4E59;
// The SQL that builds a store by hand further down spells this number out in the column name
// p5801, so the two have to change together.
constexpr PropertyId key = 0x5801;
const SortOrder byKey[] = {{key, PropertyType::I32}};

// Writes a store with enough records to span many pages.
void writeStore(const std::filesystem::path& folder, int records)
{
    // The handles go out of scope in reverse order, batch first and volume last, so the store is
    // closed when this returns and a caller can read or alter its file. A failed ASSERT returns
    // from this helper only; the calling test goes on.
    auto volume = openVolume(folder);
    ASSERT_TRUE(volume->createDatabase("Log", typeId, byKey));
    auto db = volume->openDatabase("Log", key);
    Volume::Batch batch(*volume);
    // Forty characters of text a record give 3000 records 120,000 characters, which takes the file
    // past the 64 KiB that the test of refused files asks for.
    for (std::int32_t i = 0; i < records; ++i)
        ASSERT_NE(db->writeNew(makeRecord({{key, i}, {0x5802, std::u16string(40, u'x')}})), 0u);
    ASSERT_TRUE(batch.commit());
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Whatever the file held before is replaced, and binary mode writes the bytes untranslated.
    // The stream closes as the function ends, so the bytes are in the file when the caller goes
    // on.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string sqliteFile(const std::filesystem::path& folder, const char* sql)
{
    // The name differs from store.sqlite, so the folder may already hold a store. The database is
    // closed before its bytes are read and removed afterwards, so only the returned string remains
    // of it.
    const auto path = folder / "made.sqlite";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    auto bytes = fileBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

// Waits for the child to end. One ended by a signal gives -1, so a crash in the child can never
// pass for the exit code 0 that the tests expect.
int childExitCode(pid_t pid)
{
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ObjectStoreFile, TheFolderAndEveryFileArePrivateWhateverTheUmask)
{
    // 0: nothing taken away, so only the modes asked for count; 0277: even the owner's write
    // and search bits are taken away, so the modes must be set explicitly.
    for (const mode_t mask : {mode_t(0), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        TempFolder temp;
        // Neither "made" nor "data" exists yet, so the open has to create both, and the mode of
        // each is checked below.
        const auto folder = temp.path() / "made" / "data";
        // The umask belongs to the whole process, so the old one is kept to be put back. Under
        // 0277 a folder asked for as 0700 comes out as 0500 and a file asked for as 0600 as 0400,
        // which the checks below would catch.
        const mode_t saved = umask(mask);
        auto volume = openVolume(folder);
        umask(saved);
        ASSERT_TRUE(volume);
        // The mask applies again here so that a file first made by a write, not by the open, is
        // put to the same test.
        umask(mask);
        ASSERT_TRUE(volume->createDatabase("Log", typeId, byKey));
        ASSERT_NE(volume->openDatabase("Log", key)->writeNew(makeRecord({{key, 1}})), 0u);
        umask(saved);
        // The volume is still open at this point, and has to be: SQLite removes the -wal and -shm
        // files when the last connection closes.
        for (const char* name : {"store.sqlite", "store.sqlite-wal", "store.sqlite-shm", "store.lock"}) {
            ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
            EXPECT_EQ(modeOf(folder / name), 0600u) << name;
        }
        EXPECT_EQ(modeOf(temp.path() / "made"), 0700u);
        EXPECT_EQ(modeOf(folder), 0700u);
    }
}

TEST(ObjectStoreFile, AnEmptyFileBecomesANewStore)
{
    TempFolder temp;
    writeBytes(temp.path() / "store.sqlite", "");
    {
        // The block closes this first volume, so the second open is not refused by its lock and
        // finds "Log" in the file, not in memory.
        auto volume = openVolume(temp.path());
        ASSERT_TRUE(volume);
        ASSERT_TRUE(volume->createDatabase("Log", typeId, byKey));
    }
    auto volume = openVolume(temp.path());
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->exists("Log"));
}

// The statements of the store file's indexes, and whether SQLite finds the file and its indexes
// sound; read with the store closed.
std::pair<std::vector<std::string>, std::string> indexesOf(const std::filesystem::path& folder)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((folder / "store.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::pair<std::vector<std::string>, std::string> found;
    // Indexes that SQLite makes by itself for UNIQUE and PRIMARY KEY constraints have no SQL text,
    // and the NULL test leaves them out.
    for (const char* sql : {"SELECT sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY name",
                            "PRAGMA integrity_check"}) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // The first letter tells the two queries apart. Index statements are kept one by one;
            // the rows of the integrity check run together, and a sound file gives the single row
            // "ok", so every problem reported makes the text differ from it.
            if (sql[0] == 'S')
                found.first.push_back(text);
            else
                found.second += text;
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return found;
}

// Gives -1 when the record or its key is missing; the keys compared with it are 0 or more. It also
// leaves the cursor of db on the record, which a caller below relies on.
std::int32_t keyOf(Database& db, RecordId id)
{
    Record record;
    if (db.seekToId(id) != id || !db.readCurrent(record) || !record.find(key))
        return -1;
    return std::get<std::int32_t>(*record.find(key));
}

TEST(ObjectStoreFile, ABatchOfManyRecordsIntoAnEmptyDatabaseReadsInOrderAndLandsWithItsIndexes)
{
    // A few records are kept in the indexes as they come; many set the indexes aside until the
    // batch reads in a sort order or commits.
    constexpr PropertyId name = 0x5802;
    const SortOrder twoOrders[] = {{key, PropertyType::I32}, {name, PropertyType::Text}};
    const auto nameOf = [](std::int32_t i) { return std::u16string{u'n', char16_t(u'a' + i % 26)}; };
    enum class End { Abandoned, ReadAndCommitted, Committed };
    for (const std::int32_t count : {10, 3000}) {
        for (const End end : {End::Abandoned, End::ReadAndCommitted, End::Committed}) {
            SCOPED_TRACE(::testing::Message() << count << " records, end " << int(end));
            TempFolder temp;
            // The volume is a temporary that closes at the end of this statement, so indexesOf can
            // read the file on the next line. The list taken there is what every ending of the
            // batch must leave behind.
            openVolume(temp.path())->createDatabase("Things", typeId, twoOrders);
            const auto indexes = indexesOf(temp.path()).first;
            ASSERT_EQ(indexes.size(), 1u) << "the first order's only";
            {
                auto volume = openVolume(temp.path());
                auto db = volume->openDatabase("Things", key);
                Volume::Batch batch(*volume);
                // Keys fall while ids rise, so key order and id order are opposite: with 10
                // records, id 1 has key 10 and id 10 has key 1. A read that merely followed the
                // ids would fail the checks.
                for (std::int32_t i = 0; i < count; ++i)
                    ASSERT_EQ(db->writeNew(makeRecord({{key, count - i}, {name, nameOf(i)}})), RecordId(i + 1));
                // Abandoned and ReadAndCommitted read in both orders while the batch is open.
                // Committed skips this, so there the first read in key order comes only after the
                // store has been closed and reopened.
                if (end != End::Committed) {
                    // Keys ascending, so ids descending; a name's records in id order.
                    std::int32_t expected = 1;
                    // With 10 records, expected runs from 1 to 10 and the ids from 10 down to 1.
                    // It ends at 11, which the check after the loop uses to show that no record
                    // was missed.
                    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext())
                        ASSERT_EQ(id, RecordId(count + 1 - expected++));
                    EXPECT_EQ(expected, count + 1);
                    auto byName = volume->openDatabase("Things", name);
                    std::vector<RecordId> named;
                    for (RecordId id = byName->seekFirstValue(nameOf(1)); id != 0; id = byName->seekNextValue())
                        named.push_back(id);
                    // The name of record 1 comes back at 27, 53 and so on. That makes 34 / 26 = 1
                    // match for 10 records and 3024 / 26 = 116 for 3000, in whole numbers.
                    EXPECT_EQ(named.size(), std::size_t((count + 24) / 26));
                    EXPECT_TRUE(std::is_sorted(named.begin(), named.end()));
                }
                // The last record written, found and changed before anything else touched it; one
                // more written and deleted at once.
                ASSERT_EQ(db->seekToId(RecordId(count)), RecordId(count));
                // The last record had key 1, so key 0 keeps it first in key order. Its name is not
                // given here, and the final loop starts at the second record and does not look at
                // it.
                ASSERT_TRUE(db->writeOverCurrent(makeRecord({{key, 0}})));
                // Key -1 would sort before everything else, so if the delete below did not hold,
                // this record would show up as the first one after the commit.
                ASSERT_EQ(db->writeNew(makeRecord({{key, -1}})), RecordId(count + 1));
                ASSERT_TRUE(db->deleteRecord(RecordId(count + 1)));
                // A change that fails inside the batch rolls back to its start, and the tables with it.
                EXPECT_FALSE(volume->createDatabase("Things", typeId, twoOrders));
                // For Abandoned the batch is destroyed without a commit, and the reopened database
                // must then be empty, with its index back as it was.
                if (end != End::Abandoned) {
                    ASSERT_TRUE(batch.commit());
                }
            }
            const auto [after, check] = indexesOf(temp.path());
            EXPECT_EQ(after, indexes);
            EXPECT_EQ(check, "ok");
            auto volume = openVolume(temp.path());
            auto db = volume->openDatabase("Things", key);
            const auto ids = enumerate(*db);
            ASSERT_EQ(ids.size(), end == End::Abandoned ? 0u : std::size_t(count));
            if (end != End::Abandoned) {
                // Every record under the id its write gave: keys ascending, ids descending, the
                // changed one (key 1 before) first with key 0.
                EXPECT_EQ(ids.front(), RecordId(count));
                EXPECT_EQ(keyOf(*db, ids.front()), 0);
                for (std::size_t i = 1; i < ids.size(); ++i) {
                    // With 10 records, i = 1 gives id 9 with key 2. That record was written in
                    // round 8 of the first loop, hence the name of count - i - 1.
                    EXPECT_EQ(ids[i], RecordId(count - i));
                    EXPECT_EQ(keyOf(*db, ids[i]), std::int32_t(i + 1));
                    // Each text as written, though many went to the file in one statement.
                    Record record;
                    // This reads the record that keyOf has just moved the cursor to.
                    ASSERT_TRUE(db->readCurrent(record));
                    ASSERT_NE(record.find(name), nullptr);
                    EXPECT_EQ(std::get<std::u16string>(*record.find(name)), nameOf(std::int32_t(count - i - 1)));
                }
            }
        }
    }
}

TEST(ObjectStoreFile, ARecordOfABatchThatLeavesOutAPropertyLacksItWhateverTheRecordsBeforeIt)
{
    // Many records go to the file many to a statement; a record without the text among them must
    // not take the text of the record in its place in the statement before.
    constexpr PropertyId text = 0x5802;
    constexpr std::int32_t count = 3000;
    // Records 50, 147, 244 and so on lack the text, 31 of the 3000. As 97 is prime, the gaps do
    // not keep to one place in statements of, say, 32 or 100 records.
    const auto givesText = [](std::int32_t i) { return i % 97 != 50; };
    TempFolder temp;
    {
        auto volume = openVolume(temp.path());
        ASSERT_TRUE(volume->createDatabase("Log", typeId, byKey));
        auto db = volume->openDatabase("Log", key);
        Volume::Batch batch(*volume);
        for (std::int32_t i = 0; i < count; ++i) {
            const Record record = givesText(i) ? makeRecord({{key, i}, {text, std::u16string{u't', char16_t(u'a' + i % 26)}}})
                                               : makeRecord({{key, i}});
            ASSERT_NE(db->writeNew(record), 0u);
        }
        ASSERT_TRUE(batch.commit());
    }
    auto volume = openVolume(temp.path());
    auto db = volume->openDatabase("Log", key);
    std::int32_t seen = 0;
    // Key i was written in round i and the read is in key order, so seen serves both as the count
    // and as the key expected next.
    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext(), ++seen) {
        Record record;
        ASSERT_TRUE(db->readCurrent(record));
        SCOPED_TRACE(::testing::Message() << "record " << seen);
        EXPECT_EQ(std::get<std::int32_t>(*record.find(key)), seen);
        if (givesText(seen)) {
            ASSERT_NE(record.find(text), nullptr);
            EXPECT_EQ(std::get<std::u16string>(*record.find(text)), u"t" + std::u16string(1, char16_t(u'a' + seen % 26)));
        } else {
            EXPECT_EQ(record.find(text), nullptr);
        }
    }
    // The loop checks only the records it meets, so a store that ended early would pass without
    // this.
    EXPECT_EQ(seen, count);
}

TEST(ObjectStoreFile, AStoreOfTheEarlierVersionLosesTheIndexesOfItsOtherOrdersAndNothingElse)
{
    // As the earlier version wrote a store: one index for each sort order.
    constexpr PropertyId name = 0x5802;
    TempFolder temp;
    // The encoding comes first because SQLite accepts it only before the database has content. The
    // first row of qm_database gets number 1, and that number is repeated in the qm_property rows
    // and in the name db_1, so these parts must agree.
    const std::string sql =
        "PRAGMA encoding = 'UTF-16be'; BEGIN;"
        "PRAGMA application_id = " + std::to_string(std::int32_t(0x514D4E59)) + "; PRAGMA user_version = 1;"
        "CREATE TABLE qm_database(number INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,"
        " type_id INTEGER NOT NULL);"
        "CREATE TABLE qm_property(database INTEGER NOT NULL, property INTEGER NOT NULL, type TEXT NOT NULL,"
        " sort INTEGER, PRIMARY KEY (database, property)) WITHOUT ROWID;"
        "INSERT INTO qm_database(name, type_id) VALUES('Things', " + std::to_string(typeId) + ");"
        "CREATE TABLE db_1(id INTEGER PRIMARY KEY AUTOINCREMENT, p5801 INTEGER, p5802 TEXT);"
        "INSERT INTO qm_property VALUES(1, " + std::to_string(key) + ", 'I32', 0), (1, " + std::to_string(name) +
        ", 'TEXT', 1);"
        "CREATE INDEX db_1_s0 ON db_1(p5801, id); CREATE INDEX db_1_s1 ON db_1(p5802, id);"
        "INSERT INTO db_1(p5801, p5802) VALUES(3, 'a'), (1, 'c'), (2, 'b'), (1, 'a');"
        "COMMIT;";
    std::filesystem::create_directories(temp.path());
    writeBytes(temp.path() / "store.sqlite", sqliteFile(temp.path(), sql.c_str()));
    // The first round opens the file as the earlier version left it, the second opens what the
    // first round made of it. Both must give the same records and the same single index.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        {
            auto volume = openVolume(temp.path());
            ASSERT_TRUE(volume);
            auto byKeyOrder = volume->openDatabase("Things", key);
            auto byName = volume->openDatabase("Things", name);
            ASSERT_TRUE(byKeyOrder && byName) << "both orders are still the database's";
            // Ids 1 to 4 hold (3, a), (1, c), (2, b) and (1, a). By key the two records with 1
            // come first, ids 2 and 4, then 3 and 1; by name ids 1 and 4 share "a". Equal values
            // stay in id order, also in the name order, whose index is gone.
            EXPECT_EQ(enumerate(*byKeyOrder), (std::vector<RecordId>{2, 4, 3, 1}));
            EXPECT_EQ(enumerate(*byName), (std::vector<RecordId>{1, 4, 3, 2}));
            Record record;
            ASSERT_EQ(byName->seekToId(3), 3u);
            ASSERT_TRUE(byName->readCurrent(record));
            ASSERT_TRUE(record.find(key) && record.find(name));
            EXPECT_EQ(std::get<std::int32_t>(*record.find(key)), 2);
            EXPECT_EQ(std::get<std::u16string>(*record.find(name)), u"b");
        }
        const auto [indexes, check] = indexesOf(temp.path());
        EXPECT_EQ(indexes, std::vector<std::string>{"CREATE INDEX db_1_s0 ON db_1(p5801, id)"});
        EXPECT_EQ(check, "ok");
    }
}

TEST(ObjectStoreFile, AFolderThatCannotBeMadeIsAnIoError)
{
    TempFolder temp;
    writeBytes(temp.path() / "plain", "a file where the folder should be");
    // In the first case the folder's own path is taken by a file, in the second its parent is.
    // Both must give the same error, with the path that was asked for in the message.
    for (const auto& folder : {temp.path() / "plain", temp.path() / "plain" / "below"}) {
        const auto result = Volume::open(folder);
        EXPECT_EQ(result.volume, nullptr);
        EXPECT_EQ(result.error, OpenError::Io);
        EXPECT_NE(result.message.find(folder.string()), std::string::npos) << result.message;
    }
}

TEST(ObjectStoreFile, FilesThatAreNotAStoreAreRefusedAndLeftAsTheyWere)
{
    TempFolder source;
    writeStore(source.path(), 3000);
    const std::string store = fileBytes(source.path() / "store.sqlite");
    ASSERT_GT(store.size(), 64u * 1024u);
    ASSERT_FALSE(std::filesystem::exists(source.path() / "store.sqlite-wal")) << "closing checkpointed it";
    // The same store while open after a few more writes: they are in its write-ahead log.
    std::string storeWithLog, log;
    {
        auto volume = openVolume(source.path());
        ASSERT_TRUE(volume);
        for (std::int32_t i = 0; i < 10; ++i)
            ASSERT_NE(volume->openDatabase("Log", key)->writeNew(makeRecord({{key, -i}})), 0u);
        // Both files are copied while the volume is open, because closing it would move the log
        // into the store file and remove the log.
        storeWithLog = fileBytes(source.path() / "store.sqlite");
        log = fileBytes(source.path() / "store.sqlite-wal");
        ASSERT_FALSE(log.empty());
    }

    struct Case {
        const char* what;
        std::string bytes;
        OpenError error;
        std::string log = {}; // the -wal file beside it, when not empty
    };
    // NotAStore is for files that were never a store, Damaged for what is left of one. The number
    // 1364020825 is 0x514D4E59, the application_id of the store built by hand above, so the mark
    // alone must not be enough. Taking off 1000 bytes cannot end on a page boundary, as SQLite's
    // pages are powers of two from 512 up, and 60 bytes are less than its 100-byte header.
    const Case cases[] = {
        {"garbage", std::string("not a store at all\n") + std::string(5000, '\xA7'), OpenError::NotAStore},
        {"a foreign SQLite file",
         sqliteFile(source.path(), "CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me');"), OpenError::NotAStore},
        {"our mark without a catalogue",
         sqliteFile(source.path(), "PRAGMA application_id = 1364020825; PRAGMA user_version = 1; CREATE TABLE t(x);"),
         OpenError::NotAStore},
        {"a store cut in half", store.substr(0, store.size() / 2), OpenError::Damaged},
        {"a store cut inside a page", store.substr(0, store.size() - 1000), OpenError::Damaged},
        {"a store cut inside its header", store.substr(0, 60), OpenError::Damaged},
        // Closing would checkpoint the log into the file unless the open takes care not to.
        {"a store cut in half with writes in its log", storeWithLog.substr(0, storeWithLog.size() / 2),
         OpenError::Damaged, log},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const auto file = temp.path() / "store.sqlite";
        const auto logFile = temp.path() / "store.sqlite-wal";
        writeBytes(file, c.bytes);
        if (!c.log.empty())
            writeBytes(logFile, c.log);
        // An open that succeeds sets the store to 0600, so 0644 shows whether a refused one kept
        // its hands off the mode as well.
        std::filesystem::permissions(file, std::filesystem::perms(0644));
        // The second attempt must end like the first, so a refusal may not keep the lock or leave
        // anything that changes the next answer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto result = Volume::open(temp.path());
            EXPECT_EQ(result.volume, nullptr);
            EXPECT_EQ(result.error, c.error);
            EXPECT_NE(result.message.find(file.string()), std::string::npos) << result.message;
            EXPECT_EQ(fileBytes(file), c.bytes) << "the file must not change";
            EXPECT_EQ(modeOf(file), 0644u) << "nor its mode";
            if (!c.log.empty()) {
                EXPECT_EQ(fileBytes(logFile), c.log) << "nor its log";
            }
        }
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
            left.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to compare with
        // the list below. That list has store.lock, which the refused open itself creates, but
        // neither a -shm file nor the store.open marker.
        std::sort(left.begin(), left.end());
        std::vector<std::string> before = {"store.lock", "store.sqlite"};
        if (!c.log.empty())
            before.push_back("store.sqlite-wal");
        EXPECT_EQ(left, before) << "no side files left behind";
    }
}

// Every page is read only at the start that follows a run which did not close the store: the
// marker beside the store tells it.
TEST(ObjectStoreFile, AStoreWithADamagedPageIsRefusedAfterAnUncleanEnd)
{
    TempFolder temp;
    const auto file = temp.path() / "store.sqlite";
    const auto marker = temp.path() / "store.open";
    writeStore(temp.path(), 3000);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "a clean close removes it";
    {
        auto volume = openVolume(temp.path());
        ASSERT_TRUE(volume);
        // symlink_status does not follow links, so a link in the marker's place would fail here
        // even if it led to a regular file.
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(marker)));
        EXPECT_EQ(modeOf(marker), 0600u);
    }
    EXPECT_FALSE(std::filesystem::exists(marker));

    // A page in the middle of the records, overwritten: the header and the catalogue are whole.
    std::string bytes = fileBytes(file);
    // SQLite keeps the page size in bytes 16 and 17 of the header, high byte first: 0x10 and 0x00
    // give 16 * 256 = 4096. The casts to uint8_t keep a byte of 0x80 or more from turning
    // negative.
    const std::size_t pageSize = std::size_t(std::uint8_t(bytes[16])) << 8 | std::uint8_t(bytes[17]);
    ASSERT_GT(bytes.size() / pageSize, 10u);
    // With 100 pages of 4096 bytes this is page 50, counted from 0, at offset 204,800. The check
    // for more than 10 pages keeps it away from the start of the file.
    const std::size_t page = bytes.size() / pageSize / 2;
    std::fill_n(bytes.begin() + std::ptrdiff_t(page * pageSize), pageSize, '\xFF');
    writeBytes(file, bytes);

    // After a clean close only the header and the catalogue are checked, and the page is not read.
    EXPECT_TRUE(openVolume(temp.path())) << "the cheap check passes the damage";
    EXPECT_FALSE(std::filesystem::exists(marker));

    // An empty file is enough to stand for a run that did not close the store: it is the only
    // change since the open that passed, and now the same bytes must be refused.
    writeBytes(marker, "");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto result = Volume::open(temp.path());
        EXPECT_EQ(result.volume, nullptr);
        EXPECT_EQ(result.error, OpenError::Damaged);
        EXPECT_NE(result.message.find("damaged or cut short"), std::string::npos) << result.message;
        EXPECT_EQ(fileBytes(file), bytes) << "the file must not change";
        EXPECT_TRUE(std::filesystem::exists(marker)) << "the next start checks it again";
    }
}

TEST(ObjectStoreFile, ASecondProgramOnTheSameFolderIsRefused)
{
    TempFolder temp;
    auto volume = openVolume(temp.path());
    ASSERT_TRUE(volume);
    ASSERT_TRUE(volume->createDatabase("Log", typeId, byKey));
    auto db = volume->openDatabase("Log", key);
    ASSERT_NE(db->writeNew(makeRecord({{key, 1}})), 0u);
    const std::string before = fileBytes(temp.path() / "store.sqlite");
    // The write above is in the log while the store stays open, so both files are compared to show
    // that a refused open changes neither.
    const std::string walBefore = fileBytes(temp.path() / "store.sqlite-wal");

    // The other program: 0 when it was refused as Locked with a message, else 1.
    const auto otherProgram = [&] {
        pid_t pid = fork();
        if (pid == 0) {
            const auto result = Volume::open(temp.path());
            // The forked child has a copy of the parent's open volume. _exit ends it without
            // running destructors, so it does not close that copy or go on with the remaining
            // tests.
            _exit(!result.volume && result.error == OpenError::Locked && !result.message.empty() ? 0 : 1);
        }
        return childExitCode(pid);
    };
    EXPECT_EQ(otherProgram(), 0);
    // Some kinds of file lock, such as POSIX record locks, do not conflict within one process, so
    // this case needs its own check.
    const auto sameProcess = Volume::open(temp.path());
    EXPECT_EQ(sameProcess.error, OpenError::Locked) << "a second Volume in one program is refused too";
    EXPECT_EQ(fileBytes(temp.path() / "store.sqlite"), before);
    EXPECT_EQ(fileBytes(temp.path() / "store.sqlite-wal"), walBefore);
    EXPECT_NE(db->writeNew(makeRecord({{key, 2}})), 0u) << "the holder goes on undisturbed";

    // The database handle goes before the volume it came from, and both before the fork, so the
    // child inherits no open store and no lock.
    db.reset();
    volume.reset();
    pid_t pid = fork();
    if (pid == 0) {
        auto result = Volume::open(temp.path());
        // Two records means that the write made after the refusals was kept along with the first.
        _exit(result.volume && enumerate(*result.volume->openDatabase("Log", key)).size() == 2 ? 0 : 1);
    }
    EXPECT_EQ(childExitCode(pid), 0) << "once the holder has closed, the next one opens it";
}

// A link in the store's place could lead to any file (which would become a store), or to another
// folder's store past that folder's lock; a link as the lock would share one lock between folders.
TEST(ObjectStoreFile, AStoreSideOrLockFileThatIsALinkIsRefusedAndWhatItLeadsToIsLeftAlone)
{
    TempFolder other;
    writeStore(other.path() / "data", 10);
    const auto otherStore = other.path() / "data" / "store.sqlite";
    const std::string otherBytes = fileBytes(otherStore);
    const auto emptyFile = other.path() / "empty";
    writeBytes(emptyFile, "");
    std::filesystem::permissions(emptyFile, std::filesystem::perms(0644));
    const struct {
        const char* what;
        const char* name;               // the link in the data folder
        std::filesystem::path target;
    } cases[] = {
        {"the store, to an empty file", "store.sqlite", emptyFile},
        {"the store, to another folder's store", "store.sqlite", otherStore},
        {"the store, to nothing", "store.sqlite", other.path() / "nothing"},
        {"the write-ahead log", "store.sqlite-wal", emptyFile},
        {"the lock", "store.lock", emptyFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        // For the log and the lock a real store is written first, so the link is the only thing
        // wrong. For the store itself the folder stays empty and the link takes its place.
        if (std::string(c.name) != "store.sqlite")
            writeStore(temp.path(), 1);
        // There may be nothing to remove, as with the log of a closed store; remove then just
        // returns false. A lock file left by writeStore has to go before a link can take its name.
        std::filesystem::remove(temp.path() / c.name);
        std::filesystem::create_symlink(c.target, temp.path() / c.name);
        const auto result = Volume::open(temp.path());
        EXPECT_EQ(result.volume, nullptr);
        // The message must name the link in the data folder, not the file it leads to.
        EXPECT_NE(result.message.find((temp.path() / c.name).string()), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("symbolic link"), std::string::npos) << result.message;
        EXPECT_TRUE(std::filesystem::is_symlink(temp.path() / c.name));
        EXPECT_EQ(fileBytes(emptyFile), "");
        EXPECT_EQ(modeOf(emptyFile), 0644u);
        EXPECT_EQ(fileBytes(otherStore), otherBytes);
        // Creating a file through a dangling link would make its target, so the target must still
        // be missing.
        EXPECT_FALSE(std::filesystem::exists(other.path() / "nothing"));
    }
}

// As ssh does for keys, but without refusing: what others could read is made private and said.
TEST(ObjectStoreFile, AFolderOrStoreOpenToOthersIsMadePrivateAndSaysSo)
{
    enum class Store { None, Empty, Written };
    const struct {
        const char* what;
        unsigned folderMode;
        Store store;
        unsigned storeMode;
        std::vector<std::string> notes; // the modes each note names, in order
    } cases[] = {
        {"all private", 0700, Store::Written, 0600, {}},
        {"a folder others can enter", 0755, Store::None, 0, {"0755"}},
        {"a store others can read", 0700, Store::Written, 0644, {"0644"}},
        {"an empty store file anyone can write", 0700, Store::Empty, 0666, {"0666"}},
        {"both", 0750, Store::Written, 0640, {"0750", "0640"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const auto folder = temp.path() / "data";
        const auto file = folder / "store.sqlite";
        if (c.store == Store::Written)
            writeStore(folder, 1);
        else
            std::filesystem::create_directory(folder);
        if (c.store == Store::Empty)
            writeBytes(file, "");
        // The modes are set only after the files are written, since opening a store makes it
        // private and would undo them.
        if (c.store != Store::None)
            std::filesystem::permissions(file, std::filesystem::perms(c.storeMode));
        std::filesystem::permissions(folder, std::filesystem::perms(c.folderMode));
        const auto result = Volume::open(folder);
        ASSERT_TRUE(result.volume) << result.message;
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(file), 0600u);
        ASSERT_EQ(result.notes.size(), c.notes.size());
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_NE(result.notes[i].find("(mode " + c.notes[i] + ")"), std::string::npos) << result.notes[i];
            // The first note is about the folder if its mode was not 0700; every other note is
            // about the store file. For "both" that is 0750 with the folder, then 0640 with the
            // file. The quote after the folder's path matters: the file's path begins with the
            // same text, so without it a note about the file would match too.
            EXPECT_NE(result.notes[i].find(i == 0 && c.folderMode != 0700 ? folder.string() + "\"" : file.string()),
                      std::string::npos) << result.notes[i];
        }
    }
}

} // namespace
