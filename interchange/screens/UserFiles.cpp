#include "interchange/screens/UserFiles.h"

#include "platform/sys/Paths.h"

#include <string>

namespace qm::interchange {

std::optional<std::filesystem::path> chooseUserFile(ui::EventLoop& loop, const ui::FileDialogRequest& request)
{
    const std::optional<std::u16string> chosen = ui::showFileDialog(loop, request);
    if (!chosen)
        return std::nullopt;
    std::filesystem::path path = sys::fromHandheldPath(*chosen);
    if (path.empty())
        return std::nullopt;
    return path;
}

} // namespace qm::interchange
