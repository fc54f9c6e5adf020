// The system services: the platform version (and its override), starting a program by path, and
// loading a shared library.

#include "platform/sys/PlatformVersion.h"
#include "platform/sys/ProgramStart.h"
#include "platform/sys/SharedLibrary.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace qm::sys;
using qm::testing::ScopedEnvironment;
using qm::testing::TemporaryFolder;

TEST(ProgramStart, StartsOnlyAnExecutableFile)
{
    TemporaryFolder folder;
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // before startProgram looks at the file. It is created without execute permission, which sets
    // this case apart from the missing file.
    std::ofstream(folder.path() / "plain") << "not a program\n";
    EXPECT_TRUE(startProgram("/bin/true"));
    EXPECT_FALSE(startProgram(folder.path() / "missing"));
    EXPECT_FALSE(startProgram(folder.path() / "plain"));
}

TEST(ProgramStart, ReadsTheOutputOfAProgramOnPath)
{
    EXPECT_EQ(readProgramOutput("echo", {"a b", "c"}), "a b c\n");
    // The program is found and runs but exits with status 1, so nullopt covers a failed run as
    // well as a program that is not there.
    EXPECT_EQ(readProgramOutput("false", {}), std::nullopt);
    EXPECT_EQ(readProgramOutput("quorvel-no-such-program", {}), std::nullopt);
}

TEST(SharedLibrary, LoadsLooksUpAndReportsFailures)
{
    SharedLibrary library("libm.so.6");
    ASSERT_TRUE(library.isLoaded()) << library.error();
    const auto cosine = library.function<double(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    // A failed lookup gives null and puts the symbol's name in error(), but the library stays
    // loaded, which the move below relies on.
    EXPECT_EQ(library.symbol("quorvel_no_such_symbol"), nullptr);
    EXPECT_NE(library.error().find("quorvel_no_such_symbol"), std::string::npos);

    SharedLibrary moved = std::move(library);
    EXPECT_TRUE(moved.isLoaded());
    EXPECT_FALSE(library.isLoaded());
    EXPECT_NE(moved.function<double(double)>("cos"), nullptr);

    TemporaryFolder folder;
    const SharedLibrary missing(folder.path() / "missing.so");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_NE(missing.error().find("missing.so"), std::string::npos);
}

TEST(PlatformVersion, EnvironmentOverride)
{
    struct Case {
        const char* text; // nullptr: unset
        PlatformVersion expected;
    };
    // Two or three numbers are accepted, a missing third counting as 0. One or four parts, an
    // empty part, a letter or a sign discard the whole text, as if the variable were unset.
    const Case cases[] = {
        {nullptr, ownPlatformVersion},
        {"4.20", {4, 20, 0}},
        {"3.0.11000", {3, 0, 11000}},
        {"3.0.11001", {3, 0, 11001}},
        {"5.1.2.3", ownPlatformVersion},
        {"4", ownPlatformVersion},
        {"4.", ownPlatformVersion},
        {"4.x", ownPlatformVersion},
        {"-3.0", ownPlatformVersion},
        {"", ownPlatformVersion},
    };
    ScopedEnvironment environment;
    for (const Case& c : cases) {
        if (c.text)
            environment.set("QUORVEL_MONEY_PLATFORM_VERSION", c.text);
        else
            environment.unset("QUORVEL_MONEY_PLATFORM_VERSION");
        // The environment has to be read at each call: an answer kept from the first case would
        // fail the second.
        EXPECT_EQ(platformVersion(), c.expected) << (c.text ? c.text : "unset");
    }
}
