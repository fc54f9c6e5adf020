#pragma once
// The open and save dialogs, the handheld's full-screen kind: the files of one folder that match
// the chosen type, with a name field, a type selector, the folder's subfolders to go into and an
// Up button to come back, OK in the title strip and Cancel below. They open in the folder the
// request names (the documents folder, "\My Documents\") and show each folder by its path as the
// user knows it ("~/Documents"); Up climbs to the home folder, and from a folder outside it to
// the root.
//
// The filter list is the handheld's: description and pattern pairs separated by "|" and ended by
// an empty pair ("Quicken File (*.QIF)|*.QIF|QIF Format Text File (*.TXT)|*.TXT||"); a pattern may
// hold several patterns separated by ";", matched without regard to case.
//
// On OK the typed name is taken in the folder shown, unless it is a path of its own: "/x/y.qif",
// "~/x/y.qif", or the handheld's "\My Documents\x". The name of a folder goes into that folder.
// A name without an extension gets the chosen type's extension, or the default extension when the
// type has none of its own ("*.*"); only an open dialog takes an existing file without an
// extension by the name it has. The options then ask before a file is replaced, or insist that
// the file or its folder exists (an open dialog always wants the folder); each refusal says why in
// a message box (the name is not valid, the folder cannot be found or is a file, the file cannot
// be found or is no file) and leaves the dialog open.

#include <filesystem>
#include <optional>
#include <string>

namespace qm::ui {

class EventLoop;

enum class FileDialogKind { Open, Save };

enum class FileDialogOption : unsigned {
    None = 0,
    OverwritePrompt = 1, // ask before choosing a file that exists
    FileMustExist = 2,   // refuse a file that does not exist
    PathMustExist = 4,   // refuse a name in a folder that does not exist
};
constexpr FileDialogOption operator|(FileDialogOption a, FileDialogOption b)
{
    return FileDialogOption(unsigned(a) | unsigned(b));
}
constexpr bool hasOption(FileDialogOption options, FileDialogOption option) { return (unsigned(options) & unsigned(option)) != 0; }

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::u16string defaultExtension;           // without the dot, e.g. "UQIF"; empty: none
    std::u16string initialName = u"\\My Documents\\"; // a folder ("\...\") or a file to start with
    FileDialogOption options = FileDialogOption::None;
    std::u16string filter;
};

// The path chosen; none when the user cancelled or the program quit.
std::optional<std::filesystem::path> showFileDialog(EventLoop& loop, const FileDialogRequest& request);

} // namespace qm::ui
