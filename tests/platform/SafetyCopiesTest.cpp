// Safety copies of the store: where they go and what they are called, the newest five kept, a
// recover that puts one back whole after copying the store as it is, and copies that cannot be
// made leaving nothing behind.
#include "ObjectStoreTesting.h"

#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/Clock.h"
#include "platform/sys/LocalTime.h"

#include <sys/stat.h>

#include <algorithm>


using namespace qm::objectstore;
using namespace qm::objectstore::testing;

namespace {

// The one property the test records carry; it is also the key the Notes database is sorted by.
constexpr PropertyId note = 0x5801;
const SortOrder byNote[] = {{note, PropertyType::Text}};

// Gives each test its own store with an empty Notes database, and a clock stopped at 2026-12-22
// 13:40:05 UTC. Copy names are built from the local time, so both the zone and the clock must be
// fixed for the expected names to hold.
class SafetyCopiesTest : public ::testing::Test {
protected:
    // The zone is set in the initializer list because setClock in the body converts from local
    // time and needs it in place.
    SafetyCopiesTest() : zone_("UTC")
    {
        setClock(13, 40, 5);
        volume = openVolume(folder.path());
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(volume->createDatabase("Notes", 1, byNote));
    }
    // The fixed time belongs to the whole process, so it is lifted here or later tests would run
    // with a stopped clock.
    ~SafetyCopiesTest() override { qm::sys::setFixedNow(std::nullopt); }

    void setClock(int hour, int minute, int second)
    {
        qm::sys::setFixedNow(qm::sys::fromLocalTime({2026, 12, 22, hour, minute, second, 0}));
    }
    // A failed ASSERT here leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    void write(const std::u16string& text)
    {
        ASSERT_NE(volume->openDatabase("Notes", note)->writeNew(makeRecord({{note, text}})), 0u);
    }
    // The notes the store holds, in order.
    std::vector<std::u16string> notes()
    {
        std::vector<std::u16string> texts;
        auto db = volume->openDatabase("Notes", note);
        // The marker text tells a missing database apart from an empty one, which gives an empty
        // list.
        if (!db)
            return {u"(no database)"};
        Record r;
        for (RecordId id = db->seekFirst(); id != 0; id = db->seekNext()) {
            EXPECT_TRUE(db->readCurrent(r));
            // Relies on each record holding a text under note, as those made by write() do; find's
            // result is dereferenced unchecked.
            texts.push_back(std::get<std::u16string>(*r.find(note)));
        }
        return texts;
    }
    // The names in the order listSafetyCopies gives them, which the tests expect to be oldest
    // first.
    std::vector<std::string> names()
    {
        std::vector<std::string> list;
        for (const SafetyCopy& c : listSafetyCopies(folder.path()))
            list.push_back(c.name);
        return list;
    }
    // Only builds the path. The folder does not exist until a copy is made or a test creates it.
    std::filesystem::path safety() const { return folder.path() / "safety"; }

    // Declared before volume so that it is destroyed after it: the store is closed before its
    // folder is removed.
    TempFolder folder;
    std::unique_ptr<Volume> volume;

private:
    qm::testing::ScopedTimeZone zone_;
};

TEST_F(SafetyCopiesTest, CopiesArePrivateNamedByTimeNumberAndCommandAndTheNewestFiveAreKept)
{
    write(u"rent");
    std::ofstream(folder.path() / "unrelated") << "x";
    const SafetyCopyResult first = makeSafetyCopy(*volume, "restore");
    ASSERT_TRUE(first) << first.error;
    EXPECT_EQ(first.copy.name, "2026-12-22_134005-restore.sqlite");
    EXPECT_EQ(first.copy.path, safety() / first.copy.name);
    EXPECT_EQ(modeOf(safety()), 0700u);
    EXPECT_EQ(modeOf(first.copy.path), 0600u);

    // Files in safety/ that are not copies are neither listed nor dropped.
    std::ofstream(safety() / "readme.txt") << "mine";
    // Looks like a copy's name except for the capital R in the command. Its date is older than any
    // real copy's, so it would be the first to go if it were counted.
    std::ofstream(safety() / "2026-01-01_000000-Restore.sqlite") << "not ours either";
    // The clock stands still, so these three share the first copy's second and are told apart by
    // the numbers .2 to .4; the first has no number.
    for (const char* command : {"reset", "import", "restore"})
        ASSERT_TRUE(makeSafetyCopy(*volume, command));
    EXPECT_EQ(names(), (std::vector<std::string>{"2026-12-22_134005-restore.sqlite", "2026-12-22_134005.2-reset.sqlite",
                                                 "2026-12-22_134005.3-import.sqlite", "2026-12-22_134005.4-restore.sqlite"}));
    // A later second sorts after every number of an earlier one, and the sixth copy drops the
    // oldest, the seventh the next.
    setClock(13, 40, 6);
    // Four copies exist, so this fifth one fills the limit without dropping any.
    ASSERT_TRUE(makeSafetyCopy(*volume, "reset"));
    EXPECT_EQ(names().size(), safetyCopiesKept);
    ASSERT_TRUE(makeSafetyCopy(*volume, "reset"));
    ASSERT_TRUE(makeSafetyCopy(*volume, "recover"));
    EXPECT_EQ(names(), (std::vector<std::string>{"2026-12-22_134005.3-import.sqlite", "2026-12-22_134005.4-restore.sqlite",
                                                 "2026-12-22_134006-reset.sqlite", "2026-12-22_134006.2-reset.sqlite",
                                                 "2026-12-22_134006.3-recover.sqlite"}));
    EXPECT_TRUE(std::filesystem::exists(safety() / "readme.txt"));
    EXPECT_TRUE(std::filesystem::exists(safety() / "2026-01-01_000000-Restore.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "unrelated"));
    // Five copies plus the two foreign files make seven.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(safety()), {}), 7) << "no temporary file is left";
}

TEST_F(SafetyCopiesTest, ARecoverPutsTheCopyBackWholeAfterCopyingTheStoreAsItIs)
{
    write(u"rent");
    write(u"salary");
    const SafetyCopyResult copy = makeSafetyCopy(*volume, "reset");
    ASSERT_TRUE(copy);
    // What a reset does, and then some new data.
    ASSERT_TRUE(volume->openDatabase("Notes", note)->deleteDatabase());
    // A database the copy does not know: a recover that merged instead of replacing the whole
    // store would leave it behind.
    ASSERT_TRUE(volume->createDatabase("Other", 1, byNote));
    EXPECT_EQ(notes(), std::vector<std::u16string>{u"(no database)"});

    // The result describes the new copy of the store as it was, not the one put back. It is the
    // second copy in the same second, hence ".2-recover" below.
    const SafetyCopyResult before = recoverSafetyCopy(*volume, copy.copy.name);
    ASSERT_TRUE(before) << before.error;
    EXPECT_EQ(before.copy.name, "2026-12-22_134005.2-recover.sqlite");
    EXPECT_EQ(notes(), (std::vector<std::u16string>{u"rent", u"salary"}));
    EXPECT_FALSE(volume->exists("Other"));
    write(u"tax");
    EXPECT_EQ(notes(), (std::vector<std::u16string>{u"rent", u"salary", u"tax"})) << "the recovered store takes writes";

    // The copy made before the recover holds the store as the recover found it.
    ASSERT_TRUE(recoverSafetyCopy(*volume, before.copy.name));
    // The two databases trade places again, which shows the earlier recover saved the state with
    // Other and without Notes.
    EXPECT_TRUE(volume->exists("Other"));
    EXPECT_FALSE(volume->exists("Notes"));

    // What was recovered stays a whole store after the program ends and starts again.
    ASSERT_TRUE(recoverSafetyCopy(*volume, copy.copy.name));
    // The old volume is closed before the folder is opened again. "tax" is absent below because it
    // was written after this copy was made.
    volume.reset();
    volume = openVolume(folder.path());
    ASSERT_TRUE(volume);
    EXPECT_EQ(notes(), (std::vector<std::u16string>{u"rent", u"salary"}));
}

TEST_F(SafetyCopiesTest, ARecoverOfTheOldestOfFiveKeepsItUntilItIsBack)
{
    write(u"oldest");
    const SafetyCopyResult oldest = makeSafetyCopy(*volume, "reset");
    write(u"newer");
    // One copy plus these four reaches the limit of five, so the copy that the recover makes first
    // is a sixth and something must be dropped. Going by age alone, that would be the very copy
    // being recovered.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(makeSafetyCopy(*volume, "restore"));
    ASSERT_EQ(names().front(), oldest.copy.name);
    ASSERT_TRUE(recoverSafetyCopy(*volume, oldest.copy.name));
    EXPECT_EQ(notes(), std::vector<std::u16string>{u"oldest"});
    // The copy the recover made counts against the limit, and the copy put back stays.
    const std::vector<std::string> kept = names();
    EXPECT_EQ(kept.size(), safetyCopiesKept);
    EXPECT_NE(std::find(kept.begin(), kept.end(), oldest.copy.name), kept.end());
}

TEST_F(SafetyCopiesTest, TheNextCopyMakesTheFolderPrivateAndTakesAwayWhatAnEarlierOneLeftUnfinished)
{
    write(u"rent");
    std::filesystem::create_directory(safety());
    // Set with chmod because the mode create_directory gives depends on the umask.
    ASSERT_EQ(chmod(safety().c_str(), 0705), 0) << "open to others, not to the group";
    std::ofstream(safety() / ".incomplete-Ab12Cd") << "half a copy";
    ASSERT_TRUE(makeSafetyCopy(*volume, "reset"));
    EXPECT_EQ(modeOf(safety()), 0700u);
    EXPECT_FALSE(std::filesystem::exists(safety() / ".incomplete-Ab12Cd"));
    // The one entry is the new copy, so the unfinished file was removed and not merely renamed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(safety()), {}), 1);
}

TEST_F(SafetyCopiesTest, ARecoverOfNoCopyOrOfAFileThatIsNoStoreChangesNothing)
{
    write(u"rent");
    std::filesystem::create_directory(safety());
    std::ofstream(safety() / "2026-12-22_120000-reset.sqlite") << "SQLite format 3 but no more";
    // The three cases fail at different points: a well-formed name with no file, a name that would
    // lead out of safety/ into the store's folder, and a file that is found but holds only the
    // start of a database header. The first two get the same answer, so a name is never followed
    // as a path.
    const struct {
        std::string name;
        std::string error;
    } cases[] = {
        {"2026-12-22_110000-reset.sqlite",
         "There is no safety copy named \"2026-12-22_110000-reset.sqlite\" in \"" + safety().string() + "\"."},
        {"../store.sqlite", "There is no safety copy named \"../store.sqlite\" in \"" + safety().string() + "\"."},
        {"2026-12-22_120000-reset.sqlite",
         "The safety copy \"2026-12-22_120000-reset.sqlite\" could not be put back: it is damaged or cut short. "
         "The data is as it was."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recoverSafetyCopy(*volume, c.name).error, c.error);
        // Checked after each case, so a recover that harmed the store is reported under the name
        // that caused it.
        EXPECT_EQ(notes(), std::vector<std::u16string>{u"rent"});
    }
}

// The obstacles are put up and taken down one after another on the same path, so each must be gone
// before the next begins.
TEST_F(SafetyCopiesTest, ACopyThatCannotBeMadeSaysWhyAndLeavesNothing)
{
    write(u"rent");
    const std::filesystem::path elsewhere = folder.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const std::string cannot = "The safety copy could not be made in \"" + safety().string() + "\": ";

    std::ofstream(safety()) << "a file where the folder goes";
    EXPECT_EQ(makeSafetyCopy(*volume, "reset").error, cannot + "it is not a folder.");
    std::filesystem::remove(safety());

    std::filesystem::create_directory_symlink(elsewhere, safety());
    EXPECT_EQ(makeSafetyCopy(*volume, "reset").error, cannot + "it is a symbolic link.");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing is written through the link";
    std::filesystem::remove(safety());

    {
        // The open batch is the change in progress; it ends with this block, before the next
        // attempt.
        Volume::Batch batch(*volume);
        EXPECT_EQ(makeSafetyCopy(*volume, "reset").error, cannot + "a change is still in progress.");
    }
    {
        // A disk that fills while the copy is written.
        const qm::testing::FileSizeLimit limit(8192);
        // Only the beginning is compared, as the rest depends on how the failed write is reported.
        const std::string error = makeSafetyCopy(*volume, "reset").error;
        EXPECT_TRUE(error.starts_with(cannot)) << error;
    }
    // The folder itself may stay after a failed attempt, but it has to be empty.
    EXPECT_TRUE(std::filesystem::is_empty(safety())) << "no part of a copy is left";
    EXPECT_EQ(notes(), std::vector<std::u16string>{u"rent"});
    EXPECT_TRUE(makeSafetyCopy(*volume, "reset")) << "a copy is made once the disk has room again";
}

} // namespace
