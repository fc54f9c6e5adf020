/*
 * Sets the size and column widths of the category list for its popup.
 */
#include "shell/widgets/CategoryDropDown.h"

#include "shell/ScreenHost.h"

namespace qm::shell {

CategoryDropDown::CategoryDropDown()
    : DropDown(canvases::secondPopup)
{
    layOutList(list_, {.size = {182, 86}, .columnWidths = {126, 42}});
}

} // namespace qm::shell
