#pragma once
// The program's resources: menu 131 of the menu bar with the strings its buttons show, bitmap 135
// of its button images, the About dialog 100 and the program icon 128.

#include "platform/ui/Dialog.h"
#include "shell/MenuBar.h"

#include <string_view>

namespace qm::app::resources {

// Icon 128, the program's icon.
inline constexpr std::string_view icon = "icon.gif";

// Menu 131 and bitmap 135.
shell::MenuBarResources menuBar();

// Dialog 100, the About box.
ui::DialogTemplate aboutDialog();

} // namespace qm::app::resources
