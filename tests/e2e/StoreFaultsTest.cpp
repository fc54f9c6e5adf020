// The program under the faults a careless user or an attacker meets it with: a file-size limit
// that stops the write-back at the end of a run or a write of the user's file, a store file moved
// away from its log, a store whose pages were overwritten (in its records or in its indexes only),
// files that are no regular files, a data folder of another user, and the messages each gives.

#include "platform/objectstore/ObjectStore.h"
#include "platform/objectstore/SafetyCopies.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qm::testing::readFile;
using Result = qm::testing::CommandResult;

// count transactions of a bank account, each with a payee of its own, in 8-bit QIF.
std::string bankQif(int count)
{
    std::string text = "!Type:Bank\r\n";
    for (int i = 0; i < count; ++i)
        text += "D7/" + std::to_string(i % 28 + 1) + "'4\r\nT-" + std::to_string(i % 500 + 1) + ".25\r\nPPayee "
              + std::to_string(i) + "\r\n^\r\n";
    return text;
}

// A backup of one bank account with count purchases of 1.25 each.
std::string backupOf(int count)
{
    std::string lines = "!Type:Cat\nNFood\nE\n^\n!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Clear:AutoSwitch\n"
                        "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Type:Bank\n";
    for (int i = 0; i < count; ++i)
        lines += "D7/" + std::to_string(i % 28 + 1) + "'4\nT-1.25\nU-1.25\nPShop " + std::to_string(i % 50) + "\nLFood\n^\n";
    return qm::testing::backupBytes(lines + "!Clear:AutoSwitch\n");
}

std::size_t storedTransactions(const fs::path& data)
{
    const auto opened = qm::objectstore::Volume::open(data);
    if (!opened.volume)
        return 0;
    const auto db = opened.volume->openDatabase("QuorvelMoney_Transaction", std::nullopt);
    return db ? db->count() : 0;
}

// The leaf pages of a table's or index's tree in the store file, as SQLite's page map lists them.
std::vector<std::int64_t> leafPages(const fs::path& store, const std::string& treeOf)
{
    sqlite3* db = nullptr;
    std::vector<std::int64_t> pages;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        const std::string sql = "SELECT pageno FROM dbstat WHERE pagetype = 'leaf' AND name = (SELECT 'db_' || number || '"
                              + treeOf + "' FROM qm_database WHERE name = 'QuorvelMoney_Transaction')";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            pages.push_back(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return pages;
}

// Overwrites 1500 bytes inside each page, past its header: the records (or index entries) it
// holds are garbage, the page's kind still readable.
std::string overwritePages(const fs::path& store, const std::vector<std::int64_t>& pages)
{
    std::string bytes = readFile(store);
    for (const std::int64_t page : pages)
        std::fill_n(bytes.begin() + std::ptrdiff_t((page - 1) * 4096 + 100), 1500, '\xA5');
    std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

class StoreFaultsTest : public ::testing::Test {
protected:
    StoreFaultsTest()
    {
        qm::testing::fixCommandLineSettings(environment, data());
    }

    fs::path data() const { return scratch.path() / "data"; }
    std::string file(const std::string& name) const { return (scratch.path() / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    }
    // The program with its arguments, as a shell line (under a file-size limit in 512-byte blocks
    // when one is given).
    static std::string program(const std::string& arguments) { return std::string(qm::testing::programDir()) + "/quorvel-money " + arguments; }
    static Result run(const std::string& arguments) { return qm::testing::runProgram(arguments); }
    static Result runLimited(std::size_t blocks, const std::string& arguments)
    {
        return qm::testing::runShellCommand("sh -c 'ulimit -f " + std::to_string(blocks) + "; " + program(arguments) + "'");
    }

    qm::testing::TemporaryFolder scratch;
    qm::testing::ScopedEnvironment environment;
};

TEST_F(StoreFaultsTest, AWriteBackStoppedAtTheEndFailsTheRunAndNoLaterStartLosesTheLog)
{
    ASSERT_EQ(run("import " + write("first.qif", bankQif(3000))).exitCode, 0);
    const fs::path store = data() / "store.sqlite";
    // The second import fits in the log, but the store file may not grow to take it in.
    const std::size_t blocks = fs::file_size(store) / 512;
    Result result = runLimited(blocks, "import " + write("second.qif", bankQif(1500)));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("the file-size limit (ulimit -f) does not let it grow"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Imported"), std::string::npos) << "no success is claimed";
    ASSERT_TRUE(fs::exists(data() / "store.sqlite-wal"));

    enum class Then { AsLeft, MarkerGone, StoreMovedAway };
    const struct {
        const char* what;
        Then then;
    } cases[] = {
        {"the folder as the run left it", Then::AsLeft},
        // As a run of an earlier version left it: the log alone says the store is not whole.
        {"without the open marker", Then::MarkerGone},
        {"with the store file moved away from its side files", Then::StoreMovedAway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = scratch.path() / ("copy-" + std::to_string(int(c.then)));
        fs::copy(data(), folder, fs::copy_options::recursive);
        const std::string dataDir = "--data-dir " + folder.string() + " ";
        if (c.then == Then::MarkerGone)
            fs::remove(folder / "store.open");
        if (c.then == Then::StoreMovedAway) {
            const fs::path away = scratch.path() / "away.sqlite";
            fs::rename(folder / "store.sqlite", away);
            const std::string log = readFile(folder / "store.sqlite-wal");
            result = run(dataDir + "balances");
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.output.find("belong to a store file that was moved away"), std::string::npos) << result.output;
            EXPECT_EQ(readFile(folder / "store.sqlite-wal"), log) << "the log is kept";
            EXPECT_FALSE(fs::exists(folder / "store.sqlite")) << "no empty store is started";
            fs::rename(away, folder / "store.sqlite");
        }
        result = run(dataDir + "check");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(storedTransactions(folder), 4500u);
    }
}

TEST_F(StoreFaultsTest, ADamagedStoreIsKeptWithItsSideFilesAndRecoverPutsACopyInItsPlace)
{
    const std::string backup = write("data.UQIF", backupOf(40));
    ASSERT_EQ(run("restore " + backup).exitCode, 0);
    ASSERT_EQ(run("restore " + backup).exitCode, 0); // its safety copy holds the data
    const std::string newest = qm::objectstore::listSafetyCopies(data()).back().name;
    const Result before = run("balances");
    ASSERT_EQ(before.exitCode, 0);

    const fs::path store = data() / "store.sqlite";
    const std::string whole = readFile(store);
    const std::string cut = whole.substr(0, whole.size() / 2);
    std::ofstream(store, std::ios::binary | std::ios::trunc) << cut;
    Result result = run("balances");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("keep it together with \"store.sqlite-wal\" and \"store.sqlite-shm\""), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("'quorvel-money recover COPY'"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("move it away"), std::string::npos) << "no advice that loses the log";
    EXPECT_EQ(readFile(store), cut);

    result = run("recover " + newest);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(run("balances").output, before.output);
    std::vector<std::string> damaged;
    for (const auto& copy : qm::objectstore::listSafetyCopies(data()))
        if (copy.name.ends_with("-damaged.sqlite") && readFile(copy.path) == cut)
            damaged.push_back(copy.name);
    EXPECT_EQ(damaged.size(), 1u) << "the damaged store is kept in safety/";
}

TEST_F(StoreFaultsTest, OverwrittenPagesOfTheRecordsStopEveryCommandAndTheIndexesAloneAreRebuilt)
{
    // Enough records for the read to be shared between threads, each taking a range of ids: a seek
    // into a damaged page can give fewer rows and no error.
    ASSERT_EQ(run("restore " + write("data.UQIF", backupOf(10000))).exitCode, 0);
    const Result before = run("balances");
    ASSERT_EQ(before.exitCode, 0) << before.output;
    const fs::path store = data() / "store.sqlite";
    const std::string whole = readFile(store);

    // Two pages of the records: no command may take what it reads for the whole table.
    std::vector<std::int64_t> pages = leafPages(store, "");
    ASSERT_GT(pages.size(), 10u);
    const std::string damaged = overwritePages(store, {pages[pages.size() / 3], pages[pages.size() / 2]});
    const std::string start = "--headless --script " + write("none.script", "expect-modal none\n");
    for (const std::string& command :
         {std::string("balances"), "backup " + file("b.UQIF"), "export " + file("e.qif"), start}) {
        SCOPED_TRACE(command);
        const Result result = run(command);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.output.find("could not be read whole: it is damaged or cut short. Nothing was changed. "
                                     "'quorvel-money check'"),
                  std::string::npos)
            << result.output;
        EXPECT_FALSE(fs::exists(file("b.UQIF")) || fs::exists(file("e.qif"))) << "no file is written";
        EXPECT_EQ(readFile(store), damaged);
    }

    // A page of an index only: the start after an unclean end, or check, rebuilds the indexes.
    enum class Found { AtAStartAfterAnUncleanEnd, ByCheck };
    for (const Found found : {Found::AtAStartAfterAnUncleanEnd, Found::ByCheck}) {
        SCOPED_TRACE(int(found));
        std::ofstream(store, std::ios::binary | std::ios::trunc) << whole;
        pages = leafPages(store, "_s0");
        ASSERT_FALSE(pages.empty());
        const std::string indexDamaged = overwritePages(store, {pages[pages.size() / 2]});
        if (found == Found::AtAStartAfterAnUncleanEnd)
            std::ofstream(data() / "store.open");
        const Result result = run(found == Found::ByCheck ? "check" : "balances");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("rebuilt from its records, and the damaged file was kept as the safety copy"),
                  std::string::npos)
            << result.output;
        EXPECT_EQ(readFile(qm::objectstore::listSafetyCopies(data()).back().path), indexDamaged);
        EXPECT_EQ(run("check").output, "The store in \"" + data().string() + "\" is sound.\n");
        EXPECT_EQ(run("balances").output, before.output);
    }
}

TEST_F(StoreFaultsTest, WhatIsNoRegularFileIsRefusedAtOnceAndALimitOrAFolderIsNamedAsTheReason)
{
    ASSERT_EQ(mkfifo(file("pipe.qif").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", file("zero.qif"));
    for (const char* command : {"import", "restore"}) {
        for (const char* name : {"pipe.qif", "zero.qif"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            // timeout: today's fault is a read that never ends.
            const Result result = qm::testing::runShellCommand("timeout 60 " + program(std::string(command) + " " + file(name)));
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.output.find("it is not a regular file but a "), std::string::npos) << result.output;
        }
    }

    ASSERT_EQ(run("restore " + write("data.UQIF", backupOf(200))).exitCode, 0);
    const std::string before = run("balances").output;
    const std::string old = write("old.qif", "the export before\n");
    fs::create_directory(file("folder.qif"));
    const std::string limit = "the file-size limit (ulimit -f) does not let it grow";
    const struct {
        std::string arguments;
        std::size_t blocks; // 0: no limit
        std::string reason;
    } cases[] = {
        {"export " + old, 8, limit},
        {"backup " + old, 8, limit},
        {"export " + file("folder.qif"), 0, "it is a folder"},
        {"backup " + file("folder.qif"), 0, "it is a folder"},
        {"restore " + write("more.UQIF", backupOf(2000)), 8, limit},
        {"import " + write("more.qif", bankQif(2000)), 8, limit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Result result = c.blocks ? runLimited(c.blocks, c.arguments) : run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.output.find(": " + c.reason + "."), std::string::npos) << result.output;
        EXPECT_EQ(readFile(old), "the export before\n");
        EXPECT_EQ(run("balances").output, before);
    }
}

TEST_F(StoreFaultsTest, ADataFolderOfAnotherUserIsRefusedNamingItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a data folder to another user";
    const passwd* owner = getpwuid(65534);
    const std::string name = owner ? owner->pw_name : "uid 65534";
    fs::create_directory(data());
    ASSERT_EQ(chown(data().c_str(), 65534, 65534), 0);
    const Result result = run("balances");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("\"" + data().string() + "\" belongs to the user " + name + ", not to root"),
              std::string::npos)
        << result.output;
    EXPECT_TRUE(fs::is_empty(data())) << "nothing was made in it";
}

} // namespace
