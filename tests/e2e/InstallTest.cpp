// The program installed the Linux way: cmake --install into a temporary prefix puts the program,
// its window module, its pictures, the desktop entry, the icon, the manual page and the AppStream
// metainfo where a desktop, man and software centres find them, and the installed program finds
// its pictures and its module by itself, as the one in the build tree does.

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using qm::testing::runShellCommand;
using Result = qm::testing::CommandResult;

// A PNG file's width and height from its header; 0 x 0 when it is no PNG file.
std::pair<int, int> pngSize(const std::filesystem::path& path)
{
    const std::string bytes = qm::testing::readFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {0, 0};
    const auto number = [&](std::size_t at) {
        int n = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            n = n << 8 | static_cast<unsigned char>(bytes[i]);
        return n;
    };
    return {number(16), number(20)};
}

TEST(Install, CmakeInstallPutsTheProgramInTheMenuAndItFindsItsPicturesFromThePrefix)
{
    const qm::testing::TemporaryFolder scratch;
    const std::filesystem::path prefix = scratch.path() / "prefix";
    Result result = runShellCommand(std::string(QUORVEL_CMAKE) + " --install " + QUORVEL_BUILD_DIR + " --prefix " + prefix.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const std::filesystem::path share = prefix / "share";
    for (const std::filesystem::path& installed :
         {prefix / "bin/quorvel-money", prefix / "lib/quorvel-money/quorvel-money-window.so", share / "quorvel-money/background.gif",
          share / "quorvel-money/btncmds.gif", share / "quorvel-money/starter-categories.qif",
          share / "applications/quorvel-money.desktop", share / "man/man1/quorvel-money.1.gz",
          share / "metainfo/org.quorvel.Money.metainfo.xml"})
        EXPECT_TRUE(std::filesystem::is_regular_file(installed)) << installed;
    EXPECT_EQ(pngSize(share / "icons/hicolor/32x32/apps/quorvel-money.png"), std::make_pair(32, 32));
    EXPECT_EQ(pngSize(share / "icons/hicolor/16x16/apps/quorvel-money.png"), std::make_pair(16, 16));
    // The sizes software centres show: the 32-pixel icon, each pixel a square.
    EXPECT_EQ(pngSize(share / "icons/hicolor/64x64/apps/quorvel-money.png"), std::make_pair(64, 64));
    EXPECT_EQ(pngSize(share / "icons/hicolor/128x128/apps/quorvel-money.png"), std::make_pair(128, 128));

    // Started from the prefix with nothing set, and from the build tree, the program draws the
    // background picture of its own folder.
    const std::string colour = qm::testing::backgroundColour(share / "quorvel-money", 1, 200);
    ASSERT_FALSE(colour.empty());
    const std::filesystem::path script = scratch.path() / "home.script";
    std::ofstream(script) << "expect-text Account Summary\nexpect-pixel 1 226 " << colour << "\n";
    for (const std::filesystem::path& program :
         {prefix / "bin/quorvel-money", std::filesystem::path(qm::testing::programDir()) / "quorvel-money"}) {
        result = runShellCommand("env -u QUORVEL_MONEY_PROGRAM_DIR " + program.string() + " --headless --data-dir "
                                 + (scratch.path() / "data").string() + " --script " + script.string());
        EXPECT_EQ(result.exitCode, 0) << program << "\n" << result.output;
    }

    // Started for its window, the installed program finds its window module from the prefix: it
    // gets as far as SDL, which finds no display.
    result = runShellCommand("env -u QUORVEL_MONEY_PROGRAM_DIR -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
                             + (prefix / "bin/quorvel-money").string() + " --data-dir " + (scratch.path() / "data").string());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(result.output.rfind("quorvel-money: cannot open the window: ", 0), 0u) << result.output;

    result = runShellCommand("desktop-file-validate " + (share / "applications/quorvel-money.desktop").string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "");

    // What software centres read of it.
    result = runShellCommand("appstreamcli validate --no-color " + (share / "metainfo/org.quorvel.Money.metainfo.xml").string());
    EXPECT_EQ(result.exitCode, 0) << result.output;

    const std::string page = (share / "man/man1/quorvel-money.1.gz").string();
    result = runShellCommand("MANWIDTH=100 man -l " + page);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const char* text : {"SCRIPT MODE", "COMMANDS", "SAFETY COPIES", "EXIT STATUS", "balances [--group name|type|group]",
                             "export [--account NAME] [--modified-only] FILE", "recover COPY", "--headless --script"})
        EXPECT_NE(result.output.find(text), std::string::npos) << text;
    result = runShellCommand("man --warnings -l " + page + " 2>&1 >/dev/null | cat");
    EXPECT_EQ(result.output, "") << "the page renders without a warning";
}

} // namespace
