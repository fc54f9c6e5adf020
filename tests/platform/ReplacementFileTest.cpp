// A file written for the user: what its folder holds afterwards, for names of every length, over
// an earlier file with a link planted beside it, and when the write fails on the way; and which
// temporary files that earlier writes left behind a later write removes.

#include "platform/sys/ReplacementFile.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qm::testing::FileSizeLimit;
using qm::testing::TemporaryFolder;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> names(const fs::path& folder)
{
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    return found;
}

TEST(ReplacementFileTest, TheFileAppearsWholeAndPrivateOrTheEarlierOneStaysAndNothingIsLeftBeside)
{
    enum class Outcome { Written, WriterFails, DiskFull };
    const struct {
        const char* what;
        std::string name;
        bool earlier; // an earlier file of that name, and a link to a file elsewhere named as the
                      // temporary file once was
        Outcome outcome;
    } cases[] = {
        {"a short name", "Backup.UQIF", false, Outcome::Written},
        {"a name of 250 bytes", std::string(245, 'n') + ".UQIF", false, Outcome::Written},
        {"over an earlier file", "Monthly.UQIF", true, Outcome::Written},
        {"the writer reports a failure", "Monthly.UQIF", true, Outcome::WriterFails},
        {"the disk fills", "Monthly.UQIF", true, Outcome::DiskFull},
    };
    // The file is the user's alone whatever the umask would let through.
    const mode_t savedMask = umask(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        TemporaryFolder elsewhere;
        const fs::path victim = elsewhere.path() / "victim";
        std::ofstream(victim) << "not ours";
        const fs::path target = folder.path() / c.name;
        std::set<std::string> expected{c.name};
        if (c.earlier) {
            std::ofstream(target) << "earlier";
            fs::create_symlink(victim, folder.path() / (c.name + ".partial"));
            expected.insert(c.name + ".partial");
        }
        const std::string text(100000, 'q');
        std::error_code error;
        {
            std::optional<FileSizeLimit> limit;
            if (c.outcome == Outcome::DiskFull)
                limit.emplace(4096);
            error = qm::sys::writeFileWhole(target, [&](std::FILE* file) {
                std::fwrite(text.data(), 1, text.size(), file);
                return c.outcome != Outcome::WriterFails;
            });
        }
        if (c.outcome == Outcome::Written) {
            EXPECT_FALSE(error) << error.message();
            EXPECT_EQ(contents(target), text);
            const fs::file_status status = fs::symlink_status(target);
            EXPECT_EQ(status.type(), fs::file_type::regular);
            EXPECT_EQ(status.permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        } else {
            EXPECT_TRUE(error);
            EXPECT_EQ(contents(target), "earlier");
        }
        EXPECT_EQ(contents(victim), "not ours");
        EXPECT_EQ(names(folder.path()), expected);
    }
    umask(savedMask);
}

// A write that was killed leaves its temporary file; the next write into the folder removes it,
// but never one a running write still holds, nor what only looks like one.
TEST(ReplacementFileTest, AWriteRemovesTheTemporaryFilesOfKilledWritesAndNothingElse)
{
    TemporaryFolder folder;
    TemporaryFolder elsewhere;
    const fs::path victim = elsewhere.path() / "victim";
    std::ofstream(victim) << "not ours";
    const std::string stale = ".quorvel-money-0123456789abcdef";
    enum class Planted { Killed, HeldByARunningWrite, Empty, EmptyAndOld, Link, OtherName };
    const struct {
        Planted planted;
        std::string name;
        bool removed;
    } cases[] = {
        {Planted::Killed, stale, true},
        {Planted::HeldByARunningWrite, ".quorvel-money-fedcba9876543210", false},
        {Planted::Empty, ".quorvel-money-00000000000000ff", false},
        {Planted::EmptyAndOld, ".quorvel-money-0000000000000aaa", true},
        {Planted::Link, ".quorvel-money-ffffffffffffffff", false},
        {Planted::OtherName, ".quorvel-money-0123456789abcdef.keep", false},
    };
    int held = -1;
    for (const auto& c : cases) {
        const fs::path path = folder.path() / c.name;
        if (c.planted == Planted::Link) {
            fs::create_symlink(victim, path);
            continue;
        }
        const bool empty = c.planted == Planted::Empty || c.planted == Planted::EmptyAndOld;
        std::ofstream(path) << (empty ? "" : "half a backup");
        if (c.planted == Planted::EmptyAndOld)
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
        if (c.planted == Planted::HeldByARunningWrite) {
            held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
        }
    }
    const std::error_code error = qm::sys::writeFileWhole(folder.path() / "Backup.UQIF", [](std::FILE* file) {
        return std::fputs("whole", file) >= 0;
    });
    EXPECT_FALSE(error) << error.message();
    ::close(held);
    const std::set<std::string> left = names(folder.path());
    for (const auto& c : cases)
        EXPECT_EQ(left.contains(c.name), !c.removed) << c.name;
    EXPECT_TRUE(left.contains("Backup.UQIF"));
    EXPECT_EQ(left.size(), std::size(cases) - 1) << "the write's own temporary file is gone too";
    EXPECT_EQ(contents(victim), "not ours");
}

} // namespace
