#pragma once
// The files the user chooses for Backup, Restore and the QIF screens: the handheld's open and save
// dialogs, which open in the documents folder and give back the Linux path chosen. A file
// chosen for writing is written through QifWriter::write, which replaces it whole and private to
// the user, or leaves it as it was (sys::writeFileWhole).

#include "platform/ui/EventLoop.h"
#include "platform/ui/FileDialog.h"

#include <filesystem>
#include <optional>

namespace qm::interchange {

// The path the user chose in the dialog; none when they cancelled.
std::optional<std::filesystem::path> chooseUserFile(ui::EventLoop& loop, const ui::FileDialogRequest& request);

} // namespace qm::interchange
