// Durability as a killed program sees it: a child process writes and tells the parent through a
// pipe about every write that returned; the parent kills it with SIGKILL mid-stream and then
// finds in the store every record that was reported, and nothing of an unfinished batch.
#include "ObjectStoreTesting.h"

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace qm::objectstore;
using namespace qm::objectstore::testing;

namespace {

constexpr std::uint32_t typeId = 0x4D4F4E59;
constexpr PropertyId keyProperty = 0x5801;
constexpr PropertyId textProperty = 0x5807;
const SortOrder byKey[] = {{keyProperty, PropertyType::I32}};

// What the writer says after a write returned; committed says a whole batch returned.
struct Report {
    RecordId id = 0;
    std::int32_t key = 0;
    bool committed = false;
};

enum class Writing { OneByOne, CommittedBatchThenOpenBatch };

Record recordFor(std::int32_t key)
{
    return makeRecord({{keyProperty, key}, {textProperty, std::u16string(u"payee ") + char16_t(u'A' + key % 26)}});
}

[[noreturn]] void writer(const std::filesystem::path& folder, Writing writing, int out)
{
    const auto report = [out](Report r) {
        if (write(out, &r, sizeof r) != ssize_t(sizeof r))
            _exit(3);
    };
    auto volume = Volume::open(folder).volume;
    if (!volume || !volume->createDatabase("Log", typeId, byKey))
        _exit(2);
    auto db = volume->openDatabase("Log", keyProperty);
    std::int32_t key = 0;
    if (writing == Writing::CommittedBatchThenOpenBatch) {
        Volume::Batch batch(*volume);
        for (; key < 100; ++key) {
            if (!db->writeNew(recordFor(key)))
                _exit(4);
        }
        if (!batch.commit())
            _exit(5);
        report({0, 0, true});
    }
    std::unique_ptr<Volume::Batch> open;
    if (writing == Writing::CommittedBatchThenOpenBatch)
        open = std::make_unique<Volume::Batch>(*volume);
    for (;; ++key) {
        const RecordId id = db->writeNew(recordFor(key));
        if (!id)
            _exit(4);
        report({id, key, false});
    }
}

// Starts the writer, lets it report `wanted` writes, kills it, and gives every report it made.
std::vector<Report> runAndKill(const std::filesystem::path& folder, Writing writing, std::size_t wanted)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        writer(folder, writing, fds[1]);
    }
    close(fds[1]);
    std::vector<Report> reports;
    const auto readOne = [&] {
        Report r;
        if (read(fds[0], &r, sizeof r) != ssize_t(sizeof r))
            return false;
        reports.push_back(r);
        return true;
    };
    while (reports.size() < wanted && readOne()) {
    }
    kill(pid, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << WEXITSTATUS(status);
    while (readOne()) { // reports still in the pipe are writes that returned too
    }
    close(fds[0]);
    return reports;
}

std::map<RecordId, std::int32_t> storedKeys(const std::filesystem::path& folder)
{
    std::map<RecordId, std::int32_t> keys;
    auto volume = openVolume(folder);
    if (!volume)
        return keys;
    auto db = volume->openDatabase("Log", keyProperty);
    if (!db)
        return keys;
    for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext()) {
        Record r;
        EXPECT_TRUE(db->readCurrent(r));
        const std::int32_t key = std::get<std::int32_t>(*r.find(keyProperty));
        EXPECT_EQ(*r.find(textProperty), recordFor(key).properties()[1].value);
        keys[id] = key;
    }
    return keys;
}

TEST(ObjectStoreDurability, EveryWriteThatReturnedSurvivesAKill)
{
    TempFolder folder;
    const auto reports = runAndKill(folder.path(), Writing::OneByOne, 300);
    ASSERT_GE(reports.size(), 300u);
    const auto stored = storedKeys(folder.path());
    for (const auto& r : reports) {
        auto it = stored.find(r.id);
        ASSERT_NE(it, stored.end()) << "record " << r.id << " was reported written";
        EXPECT_EQ(it->second, r.key);
    }
    // At most the write under way when the kill came landed without being reported.
    EXPECT_LE(stored.size(), reports.size() + 1);
}

TEST(ObjectStoreDurability, AKilledBatchLeavesNoneOfItsRecords)
{
    TempFolder folder;
    const auto reports = runAndKill(folder.path(), Writing::CommittedBatchThenOpenBatch, 1 + 500);
    ASSERT_GE(reports.size(), 501u);
    ASSERT_TRUE(reports[0].committed);
    const auto stored = storedKeys(folder.path());
    ASSERT_EQ(stored.size(), 100u) << "the committed batch, all of it, and nothing of the open one";
    std::int32_t expected = 0;
    for (const auto& [id, key] : stored)
        EXPECT_EQ(key, expected++);
}

} // namespace
