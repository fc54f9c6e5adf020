#pragma once
// quorvel-money-install's work, the stand-in for the handheld's application installer. It loads
// the installer extension, lends it a SetupWindow over the event loop it runs on, and calls its
// entry points around copying the program's files from the package folder into the installation
// folder, or around removing them again.
//
// An installation leaves a record file in the installation folder saying whether the installer
// made the folder and what each package file's checksum was when it was installed. Nothing is
// asked before the folder has been found fit: it is a folder or can be made (only the folder
// itself is made: the folder that holds it must exist), and no file of a package file's name is
// there that an earlier installation did not put there. Files are written whole and never through
// a symbolic link. A copy that fails takes back only what this run created. Removal refuses a
// folder that has no record, and deletes a package file only while it is still what was
// installed; the folder goes too when the installer made it and nothing else is left in it, so
// that install and uninstall leave the folder as it was. An installation also puts the program
// into the desktop's menu (MenuEntry.h), before the completion dialog says it is there; removal
// takes the entry out while it is still what was written.

#include "platform/ui/EventLoop.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qm::setup {

// The files of the package, copied into the installation folder: the program, its window module,
// its pictures, the icon of its menu entry and the starter categories.
const std::vector<std::string>& packageFiles();
// The installation's record file, beside the package's files.
inline constexpr const char* recordFile = "quorvel-money.installed";
inline constexpr const char* extensionFile = "libQuorvelMoneySetup.so";

struct InstallRequest {
    std::filesystem::path extension; // the installer extension library
    std::filesystem::path package;   // the folder that holds the package's files
    std::filesystem::path folder;    // the installation folder
};

enum class InstallResult { Done, Cancelled, Failed };

struct InstallOutcome {
    InstallResult result = InstallResult::Failed;
    std::string message; // why, when it failed; what was kept, when a removal kept changed files
};

// Installs the package into request.folder; the extension's dialogs run on loop.
InstallOutcome install(ui::EventLoop& loop, const InstallRequest& request);
// Removes the installation from request.folder (request.package is not used).
InstallOutcome uninstall(ui::EventLoop& loop, const InstallRequest& request);

} // namespace qm::setup
