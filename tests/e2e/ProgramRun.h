#pragma once
// What the end-to-end tests share: starting quorvel-money of the build through the shell, as a
// user types it, and reading back the files it wrote.

#include "platform/gfx/GifDecoder.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace qm::testing {

// The folder of the program under test (the build's bin/).
inline const char* programDir()
{
    const char* dir = std::getenv("QUORVEL_MONEY_PROGRAM_DIR");
    return dir ? dir : ".";
}

// Runs quorvel-money with arguments through the shell; output is standard output and error.
inline CommandResult runProgram(const std::string& arguments)
{
    return runShellCommand(std::string(programDir()) + "/quorvel-money " + arguments);
}

// The day (17 July 2004, noon), time zone and regional settings the command-line tests fix, and
// the data folder they use.
inline void fixCommandLineSettings(ScopedEnvironment& environment, const std::filesystem::path& data)
{
    environment.set("QUORVEL_MONEY_NOW", "2004-07-17T12:00");
    environment.set("QUORVEL_MONEY_DATE_ORDER", "0");
    environment.set("QUORVEL_MONEY_DATE_SEP", "/");
    environment.set("QUORVEL_MONEY_THOUSANDS_SEP", ",");
    environment.set("TZ", "UTC");
    environment.set("QUORVEL_MONEY_HOME", data.string());
}

// Backup lines ("\n" ends each) as a backup spells them: CR LF, two bytes a character, low byte first.
inline std::string backupBytes(const std::string& lines)
{
    std::string bytes;
    for (char c : lines) {
        if (c == '\n')
            bytes += std::string("\r\0", 2);
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colour ("RRGGBB", as expect-pixel takes it) that the host window shows at device point
// (x, y + 26) where no pane covers it: the background picture's pixel at (x, y), read from the
// picture folder given; empty when the picture cannot be read.
inline std::string backgroundColour(const std::filesystem::path& pictures, int x, int y)
{
    const std::optional<gfx::Bitmap> background = gfx::decodeGif(pictures / "background.gif");
    if (!background)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%06X", unsigned(background->pixel(x, y).pixel()));
    return text;
}

} // namespace qm::testing
