/*
 * Passes the request straight to the platform's file dialog and returns its answer unchanged.
 */
#include "interchange/screens/UserFiles.h"

namespace qm::interchange {

std::optional<std::filesystem::path> chooseUserFile(ui::EventLoop& loop, const ui::FileDialogRequest& request)
{
    return ui::showFileDialog(loop, request);
}

} // namespace qm::interchange
