#pragma once
// The entry in the desktop's menu that an installation into a folder makes, so that the completion
// dialog's words hold true: the program "can always be found" in the menu. It is the desktop entry
// that `cmake --install` installs (app/quorvel-money.desktop), its program and icon those of the
// installation folder, in the user's applications folder ($XDG_DATA_HOME/applications). Each
// installation folder has an entry of its own name, so that installations into two folders, or
// one beside a `cmake --install` into ~/.local, do not take each other's entries.

#include <filesystem>
#include <string>

namespace qm::setup {

// The icon of the entry, a package file.
inline constexpr const char* menuIconFile = "quorvel-money.png";

// Where the entry of the installation into folder (absolute, as the installer has it) lies.
std::filesystem::path menuEntryPath(const std::filesystem::path& folder);
// What the entry of that installation holds.
std::string menuEntryText(const std::filesystem::path& folder);

} // namespace qm::setup
