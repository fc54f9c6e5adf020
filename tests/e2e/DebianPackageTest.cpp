// The Debian package as a user gets it: cpack builds it from this build into a temporary folder,
// and dpkg-deb shows that it holds the program, its window module, pictures, desktop entry, icons,
// manual page, metainfo and starter categories, and that it names the libraries the program and
// the module link as its dependencies, so that `apt install ./quorvel-money_*.deb` brings them.
// Unpacked, the program finds its pictures from /usr/bin as an installed one does. Skipped, saying
// so, where dpkg-deb or dpkg-shlibdeps (dpkg-dev) is missing.

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using qm::testing::runShellCommand;
using Result = qm::testing::CommandResult;
namespace fs = std::filesystem;

bool installed(const char* tool) { return runShellCommand(std::string("command -v ") + tool + " >/dev/null").exitCode == 0; }

TEST(DebianPackage, HoldsWhatTheProgramNeedsAndNamesItsLibrariesAsDependencies)
{
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (!installed(tool))
            GTEST_SKIP() << tool << " is not installed (Debian's dpkg-dev): the package is not built";
    const qm::testing::TemporaryFolder scratch;
    Result result = runShellCommand(std::string(QUORVEL_CPACK) + " -G DEB --config " + QUORVEL_BUILD_DIR
                                    + "/CPackConfig.cmake -B " + scratch.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    fs::path package;
    for (const fs::directory_entry& e : fs::directory_iterator(scratch.path()))
        if (e.path().filename().string().starts_with("quorvel-money_1.0-1_") && e.path().extension() == ".deb")
            package = e.path();
    ASSERT_FALSE(package.empty()) << "no quorvel-money_1.0-1_ARCH.deb\n" << result.output;

    result = runShellCommand("dpkg-deb --contents " + package.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* path :
         {"./usr/bin/quorvel-money", "./usr/lib/quorvel-money/quorvel-money-window.so", "./usr/share/quorvel-money/background.gif",
          "./usr/share/quorvel-money/btncmds.gif", "./usr/share/quorvel-money/calculator.gif",
          "./usr/share/quorvel-money/starter-categories.qif", "./usr/share/applications/quorvel-money.desktop",
          "./usr/share/icons/hicolor/16x16/apps/quorvel-money.png", "./usr/share/icons/hicolor/32x32/apps/quorvel-money.png",
          "./usr/share/icons/hicolor/128x128/apps/quorvel-money.png",
          "./usr/share/man/man1/quorvel-money.1.gz", "./usr/share/metainfo/org.quorvel.Money.metainfo.xml",
          "./usr/share/doc/quorvel-money/copyright", "./usr/share/doc/quorvel-money/changelog.Debian.gz"})
        EXPECT_NE(result.output.find(std::string(" ") + path + "\n"), std::string::npos) << path;

    result = runShellCommand("dpkg-deb --field " + package.string() + " Package Version Depends");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* field : {"Package: quorvel-money\n", "Version: 1.0-1\n", "fonts-wine | fonts-dejavu-core"})
        EXPECT_NE(result.output.find(field), std::string::npos) << field << " in\n" << result.output;
    // The program's libraries, and those of the window module, which the program loads itself.
    for (const char* library : {"libsqlite3-0 ", "libfreetype6 ", "libfontconfig1 ", "libgif7 ", "libpng16-16 ", "libstdc++6 ",
                                "libsdl2-2.0-0 "})
        EXPECT_NE(result.output.find(library), std::string::npos) << library << "in\n" << result.output;

    // Unpacked as apt would put it below /, the program finds its pictures beside it.
    const fs::path root = scratch.path() / "root";
    result = runShellCommand("dpkg-deb --extract " + package.string() + " " + root.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const fs::path script = scratch.path() / "home.script";
    std::ofstream(script) << "expect-text Account Summary\n";
    result = runShellCommand("env -u QUORVEL_MONEY_PROGRAM_DIR " + (root / "usr/bin/quorvel-money").string() + " --headless --data-dir "
                             + (scratch.path() / "data").string() + " --script " + script.string());
    EXPECT_EQ(result.exitCode, 0) << result.output;

    if (!installed("lintian")) {
        std::printf("lintian is not installed: the package is not checked against Debian's policy\n");
        return;
    }
    result = runShellCommand("lintian --no-tag-display-limit " + package.string() + " 2>/dev/null");
    EXPECT_EQ(result.output.find("E: "), std::string::npos) << "lintian finds errors:\n" << result.output;
}

} // namespace
