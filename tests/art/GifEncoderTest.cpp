// The GIF writer: what it writes decodes to the same pixels, and what it cannot write it refuses
// without leaving a file behind.

#include "ArtTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "platform/gfx/GifDecoder.h"
#include "platform/gfx/GifEncoder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qm::gfx {
namespace {

using testing::TemporaryFolder;

// A bitmap whose pixels take `colours` different colours, spread over w x h.
Bitmap withColours(int colours, int w, int h)
{
    // Pixels are filled row by row, so w * h must be at least `colours` for all of them to appear.
    // Green takes the bits above 255: colour 256 is (0, 1, 0), still distinct from colour 0.
    Bitmap b(w, h);
    for (int i = 0; i < w * h; ++i) {
        const int c = i % colours;
        b.setPixel(i % w, i / w, rgb(c & 255, (c >> 8) & 255, (c * 7) & 255));
    }
    return b;
}

TEST(GifEncoder, WrittenPicturesDecodeToTheSamePixels)
{
    // The full-table case has 32 * 9 = 288 pixels, enough to use all 256 colours.
    const struct {
        const char* what;
        Bitmap bitmap;
    } cases[] = {
        {"one colour", Bitmap(3, 2, rgb(10, 20, 30))},
        {"two colours", withColours(2, 5, 3)},
        {"three colours (table padded to four)", withColours(3, 7, 4)},
        {"the full 256", withColours(256, 32, 9)},
        {"one pixel wide", withColours(5, 1, 17)},
        {"one row", withColours(9, 240, 1)},
    };
    TemporaryFolder dir;
    for (const auto& c : cases) {
        // Every case writes to the same path, so from the second on each also replaces the picture
        // before it.
        const auto path = dir.path() / "picture.gif";
        const GifWriteResult result = writeGif(c.bitmap, path);
        ASSERT_TRUE(result.ok) << c.what << ": " << result.error;
        const std::optional<Bitmap> back = decodeGif(path);
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(*back, c.bitmap) << c.what;
    }
}

TEST(GifEncoder, RefusesWhatItCannotWriteAndLeavesNoFile)
{
    TemporaryFolder dir;
    const auto tooMany = dir.path() / "toomany.gif";
    // 20 * 20 = 400 pixels hold all 257 colours, one more than the limit the message must name.
    const GifWriteResult many = writeGif(withColours(257, 20, 20), tooMany);
    EXPECT_FALSE(many.ok);
    EXPECT_NE(many.error.find("toomany.gif"), std::string::npos) << many.error;
    EXPECT_NE(many.error.find("256"), std::string::npos) << many.error;
    EXPECT_FALSE(std::filesystem::exists(tooMany));

    const GifWriteResult empty = writeGif(Bitmap(), dir.path() / "empty.gif");
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty.gif"));

    // The writer does not create the missing parent folder; it fails and names the path.
    const auto unreachable = dir.path() / "no-such-folder" / "picture.gif";
    const GifWriteResult missing = writeGif(withColours(2, 2, 2), unreachable);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no-such-folder"), std::string::npos) << missing.error;

    // A folder where the file should go cannot be replaced; the folder stays, nothing is added.
    const auto occupied = dir.path() / "occupied.gif";
    std::filesystem::create_directory(occupied);
    const GifWriteResult blocked = writeGif(withColours(2, 2, 2), occupied);
    EXPECT_FALSE(blocked.ok);
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
    // The count covers the whole temporary folder, so it would also catch a partial file left by
    // the refusals above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
        << "only the occupying folder is left";
}

TEST(GifEncoder, WritesFilesEveryoneMayReadAsTheUmaskAllows)
{
    TemporaryFolder dir;
    // Replacing a private file gives a readable one too.
    ASSERT_TRUE(writeGif(withColours(3, 4, 4), dir.path() / "picture.gif").ok);
    // Owner-only access to start with, so a writer that kept the old file's permissions would fail
    // the check below.
    std::filesystem::permissions(dir.path() / "picture.gif", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The umask belongs to the whole process. It is fixed at 022 for a predictable result and put
    // back before the ASSERT, which could leave the test early.
    const mode_t previous = umask(022);
    const GifWriteResult result = writeGif(withColours(3, 4, 4), dir.path() / "picture.gif");
    umask(previous);
    ASSERT_TRUE(result.ok) << result.error;
    const auto perms = std::filesystem::status(dir.path() / "picture.gif").permissions();
    using std::filesystem::perms;
    // The mask leaves just the nine read, write and execute bits. A file created with 0666 under
    // umask 022 ends up as 0644.
    EXPECT_EQ(perms & (perms::owner_all | perms::group_all | perms::others_all),
        perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
}

TEST(GifEncoder, ReplacesAnExistingFile)
{
    TemporaryFolder dir;
    const auto path = dir.path() / "picture.gif";
    // The first picture is larger and has more colours, so remains of it would show in the second.
    ASSERT_TRUE(writeGif(withColours(40, 30, 30), path).ok);
    const Bitmap second(4, 4, rgb(1, 2, 3));
    ASSERT_TRUE(writeGif(second, path).ok);
    // An empty optional never equals a bitmap, so a failed decode fails here too.
    EXPECT_EQ(decodeGif(path), second);
}

} // namespace
} // namespace qm::gfx
