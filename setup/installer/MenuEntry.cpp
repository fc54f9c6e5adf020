// The desktop entry format's rules (freedesktop.org) for the values written here: a string
// value escapes backslash, line breaks and tabs; an Exec argument with a space or another reserved
// character goes in double quotes, inside which '"', '`', '$' and '\' take a backslash, and a '%'
// is doubled. The program's path is always quoted, so that no folder name splits it or turns
// into a field code.

#include "setup/installer/MenuEntry.h"

#include "platform/sys/Paths.h"
#include "setup/installer/Checksum.h"
#include "setup/installer/DesktopEntryTemplate.h"

#include <sstream>
#include <string_view>

namespace qm::setup {

namespace {

std::string stringValue(std::string_view text)
{
    std::string value;
    for (const char c : text) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\r': value += "\\r"; break;
        case '\t': value += "\\t"; break;
        default: value += c; break;
        }
    }
    return value;
}

std::string execArgument(std::string_view text)
{
    std::string argument = "\"";
    for (const char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            argument += '\\';
        argument += c;
        if (c == '%')
            argument += '%';
    }
    return stringValue(argument + "\"");
}

} // namespace

std::filesystem::path menuEntryPath(const std::filesystem::path& folder)
{
    Checksum checksum;
    checksum.add(folder.c_str(), folder.native().size());
    return sys::userDataHome() / "applications" / ("quorvel-money-" + checksum.hex().substr(0, 16) + ".desktop");
}

std::string menuEntryText(const std::filesystem::path& folder)
{
    const std::string program = (folder / "quorvel-money").string();
    std::istringstream lines{std::string(desktopEntryTemplate)};
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Exec="))
            text += "Exec=" + execArgument(program) + "\nTryExec=" + stringValue(program) + "\n";
        else if (line.starts_with("Icon="))
            text += "Icon=" + stringValue((folder / menuIconFile).string()) + "\n";
        else
            text += line + "\n";
    }
    return text;
}

} // namespace qm::setup
