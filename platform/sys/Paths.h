#pragma once
// Where the program's files lie on a Linux machine (data folder, documents folder, home and program
// directory), the one place that maps the handheld's path texts ("\My Documents\x\y.QIF") to
// Linux paths, and the paths a user types and reads ("~/Downloads/bank.qif").

#include <filesystem>
#include <string>
#include <string_view>

namespace qm::sys {

// The folder of the record store: the folder given to setDataFolder (--data-dir), else
// $QUORVEL_MONEY_HOME, else $XDG_DATA_HOME/quorvel-money, else ~/.local/share/quorvel-money.
// Nothing is created here.
std::filesystem::path dataFolder();
// The user's own data folder of the desktop: $XDG_DATA_HOME, else ~/.local/share. The desktop's
// menu reads the entries in its applications/ folder.
std::filesystem::path userDataHome();
// The command line's --data-dir; an empty path gives the choice back to the environment.
void setDataFolder(std::filesystem::path folder);

// The folder of the user's settings the program keeps: $XDG_CONFIG_HOME/quorvel-money, else
// ~/.config/quorvel-money. Nothing is created here.
std::filesystem::path configFolder();

// "\My Documents\" on Linux: $QUORVEL_MONEY_DOCUMENTS, else what `xdg-user-dir DOCUMENTS` says
// when that program is installed, else ~/Documents.
std::filesystem::path documentsFolder();

// The folder of the running executable; empty when it cannot be found.
std::filesystem::path executableFolder();

// Where the program's picture files lie: $QUORVEL_MONEY_PROGRAM_DIR (set for tests), else the
// folder of the running executable when they lie beside it, else ../share/quorvel-money from it
// (an installed program) when that folder exists, else the executable's folder; empty when the
// executable cannot be found.
std::filesystem::path programFolder();

// "\My Documents\x\y.QIF" -> <documents>/x/y.QIF. Both "\" and "/" separate, "My Documents" is
// matched without regard to case, "." and ".." are resolved. Empty when the text does not start
// with "\My Documents", would climb out of it, or holds a NUL character.
std::filesystem::path fromHandheldPath(std::u16string_view handheldPath);

// The user's home folder: $HOME, else what the password database says; empty when neither knows.
std::filesystem::path homeFolder();

// A path as the user reads it: the home folder as "~", what lies below it as "~/x/y", anything
// else as its absolute path, without "." and "..".
std::u16string shownPath(const std::filesystem::path& path);

// What a user typed for a file or folder, as a path: "~" and "~/x" in the home folder, "/x" as it
// is, the handheld's "\My Documents\x" as fromHandheldPath maps it, any other name in `folder`;
// "\" and "/" both separate, "." and ".." are resolved. Empty when the text holds a NUL character,
// starts with "\" without naming the documents folder, or starts with "~" when there is no home.
std::filesystem::path typedPath(std::u16string_view typed, const std::filesystem::path& folder);

} // namespace qm::sys
