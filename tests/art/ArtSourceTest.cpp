// Reading the picture sources: the palette and the pixel-art files, and the tool's answer to a
// bad source (every problem named by file and line, nothing written).

#include "ArtTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "art/tool/Palette.h"
#include "art/tool/Sprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace qm::art {
namespace {

using gfx::rgb;

// The sprite tests share this two-colour palette. Its text mixes in a comment, a trailing
// description and a blank line, so the empty diagnostics show that none of these counts as a
// problem. The file name given here comes back later in messages about unknown colours.
Palette testPalette()
{
    Diagnostics d;
    Palette p = Palette::parse("# colours\nink #102030 outlines\n\nwhite #FFFFFF\n", "palette.txt", d);
    EXPECT_TRUE(d.empty()) << d.text();
    return p;
}

TEST(ArtPalette, ReadsNamedColoursAndSkipsCommentsAndDescriptions)
{
    const Palette p = testPalette();
    EXPECT_EQ(p.find("ink"), rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(p.find("white"), rgb(255, 255, 255));
    EXPECT_EQ(p.find("outlines"), std::nullopt);
    Diagnostics d;
    // find() answers an unknown name with nullopt, whereas colour() records a problem and still
    // returns a usable colour, magenta.
    EXPECT_EQ(p.colour("gold", d), rgb(255, 0, 255));
    ASSERT_EQ(d.list().size(), 1u);
    EXPECT_EQ(d.list()[0].file, "palette.txt");
    EXPECT_NE(d.list()[0].message.find("gold"), std::string::npos);
}

struct ProblemCase {
    const char* what;
    const char* text;
    // Counted from 1; 0 stands for a problem of the file as a whole, such as having no rows.
    int line; // of the first problem
    const char* says;
};

// The first problem found is the one the case is about, reported at its line.
void expectFirstProblem(const ProblemCase& c, const Diagnostics& d, const char* file)
{
    // The ASSERT leaves only this helper, before list()[0] is touched; the caller's loop goes on
    // to its next case.
    ASSERT_FALSE(d.empty()) << c.what;
    EXPECT_EQ(d.list()[0].file, file) << c.what;
    EXPECT_EQ(d.list()[0].line, c.line) << c.what << "\n" << d.text();
    EXPECT_NE(d.list()[0].message.find(c.says), std::string::npos) << c.what << ": " << d.text();
}

TEST(ArtPalette, ReportsEveryBadLineWithItsNumber)
{
    const ProblemCase cases[] = {
        {"a name alone", "ink\n", 1, "expected"},
        {"a colour without #", "ink 102030\n", 1, "#RRGGBB"},
        {"a short colour", "ink #10203\n", 1, "#RRGGBB"},
        {"not hex", "ink #10203G\n", 1, "#RRGGBB"},
        {"an upper-case name", "Ink #102030\n", 1, "cannot name"},
        {"the reserved name", "clear #102030\n", 1, "cannot name"},
        {"a name given twice", "ink #102030\n# again\nink #000000\n", 3, "twice"},
    };
    for (const ProblemCase& c : cases) {
        Diagnostics d;
        Palette::parse(c.text, "palette.txt", d);
        EXPECT_EQ(d.list().size(), 1u) << c.what << "\n" << d.text();
        expectFirstProblem(c, d, "palette.txt");
    }

    Diagnostics d;
    Palette::parse("ink\nwhite #FFFFFF\nred FF0000\n", "palette.txt", d);
    EXPECT_EQ(d.text(), "palette.txt:1: expected \"name #RRGGBB\"\n"
                        "palette.txt:3: 'FF0000' is not a colour of the form #RRGGBB\n");
}

TEST(ArtSprite, ReadsLegendAndRowsWithClearPixels)
{
    Diagnostics d;
    // The legend continues after the blank line. The carriage return after ".k." and the two
    // blanks after "kwk" are dropped; if they counted, the size would not be 3 by 2.
    const Sprite s = parseSprite("# a mark\n. = clear\nk = ink\n\nw = white\n.k.\r\nkwk  \n", "mark.txt", testPalette(), d);
    ASSERT_TRUE(d.empty()) << d.text();
    ASSERT_EQ(s.size(), (gfx::Size{3, 2}));
    EXPECT_EQ(s.at(0, 0), std::nullopt);
    EXPECT_EQ(s.at(1, 0), rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(s.at(1, 1), rgb(255, 255, 255));

    // The background differs from both ink and white, so untouched pixels can be told apart.
    // Drawing at {1, 1} shifts sprite pixel (1, 0) to (2, 1) and (1, 1) to (2, 2).
    gfx::Bitmap target(4, 3, rgb(1, 1, 1));
    drawSprite(target, s, {1, 1});
    EXPECT_EQ(target.pixel(1, 1), rgb(1, 1, 1)) << "a clear pixel leaves what is beneath";
    EXPECT_EQ(target.pixel(2, 1), rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(target.pixel(2, 2), rgb(255, 255, 255));
}

TEST(ArtSprite, MirroredFlipsLeftToRight)
{
    Diagnostics d;
    // The rows are lopsided on purpose: "k.." becomes "..k" and "kk." becomes ".kk". In a sprite 3
    // wide, x maps to 2 - x, so the middle column and the row numbers stay put.
    const Sprite s = parseSprite(". = clear\nk = ink\nk..\nkk.\n", "arrow.txt", testPalette(), d);
    const Sprite m = s.mirrored();
    EXPECT_EQ(m.at(2, 0), s.at(0, 0));
    EXPECT_EQ(m.at(0, 0), std::nullopt);
    EXPECT_EQ(m.at(1, 1), s.at(1, 1));
    EXPECT_EQ(m.at(2, 1), s.at(0, 1));
}

TEST(ArtSprite, ReportsEveryBadLineWithItsNumber)
{
    const ProblemCase cases[] = {
        {"a character without a colour", ". = clear\n.x.\n", 2, "'x' has no colour"},
        {"a character used before its legend", "kk\nk = ink\nkk\n", 1, "'k' has no colour"},
        {"an unknown colour name", ". = clear\nk = gold\n.k.\n", 2, "no colour named 'gold' in palette.txt"},
        {"a legend given twice", "k = ink\nk = white\nk\n", 2, "twice"},
        {"a legend of two characters", "kk = ink\nk\n", 1, "legend line"},
        {"a legend without =", "k : ink\n", 1, "legend line"},
        {"a row of another width", "k = ink\nkkk\nkkk\nkk\n", 4, "row is 2 wide, the rows above are 3"},
        {"a row with a blank in it", "k = ink\nkkk\nk k\n", 3, "legend line"},
        {"no rows at all", "k = ink\n", 0, "has no rows"},
    };
    for (const ProblemCase& c : cases) {
        Diagnostics d;
        parseSprite(c.text, "glyph.txt", testPalette(), d);
        expectFirstProblem(c, d, "glyph.txt");
    }
}

// Runs the tool on a copy of the real sources, broken in two places.
TEST(ArtTool, NamesEveryBadSourceLineAndWritesNothing)
{
    testing::TemporaryFolder dir;
    const auto sources = dir.path() / "art";
    std::filesystem::copy(testing::pathFromEnvironment("QUORVEL_MONEY_SOURCE_DIR") / "art", sources,
        std::filesystem::copy_options::recursive);
    {
        // The inner scope closes both streams, so the appended lines are on disk before they are
        // counted and before the tool reads them.
        std::ofstream glyph(sources / "btncmds" / "05-details.txt", std::ios::app);
        glyph << "kkk\n";
        std::ofstream palette(sources / "palette.txt", std::ios::app);
        palette << "broken\n";
    }
    // The final newline adds no extra line: "a\nb\n" counts as 2, which is also the number of its
    // last line.
    auto countLines = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            ++n;
        return n;
    };
    // Counted after appending, so each number is that of the broken line and the real sources can
    // grow without changing the test.
    const int glyphLine = countLines(sources / "btncmds" / "05-details.txt");
    const int paletteLine = countLines(sources / "palette.txt");

    const auto out = dir.path() / "out";
    // The quotes keep paths with blanks whole in the shell. popen captures standard output only,
    // so 2>&1 brings the error stream in as well.
    const std::string command = std::string(QUORVEL_ART_TOOL) + " '" + sources.string() + "' '" + out.string() + "' '"
        + (dir.path() / "sheet.png").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    // fread gives 0 at the end of the output. The buffer has no terminating zero, hence the append
    // by length.
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        said.append(buffer, n);
    const int status = pclose(pipe);

    // pclose returns a wait status, not the exit code. WIFEXITED rules out death by a signal
    // before the code is compared with 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
    // Both problems must appear in one run, so a bad palette line does not keep the picture files
    // from being checked.
    EXPECT_NE(said.find("05-details.txt:" + std::to_string(glyphLine) + ": row is 3 wide"), std::string::npos) << said;
    EXPECT_NE(said.find("palette.txt:" + std::to_string(paletteLine) + ": expected"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is written when a source is bad";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sheet.png"));
}

} // namespace
} // namespace qm::art
