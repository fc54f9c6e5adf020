/*
 * Sizes a drop-down list for the second popup canvas.
 */
#include "shell/CategoryDropDown.h"

#include "shell/ScreenHost.h"

namespace qm::shell {

CategoryDropDown::CategoryDropDown()
    : DropDown(canvases::secondPopup)
{
    // The columns take 168 of 180 pixels, leaving 12 for the scroll bar.
    layOutList(list_, {182, 86}, {1, 1, 181, 85}, 12, {126, 42});
}

} // namespace qm::shell
