// The edit screens' steps around their forms and their menu bar commands.

#include "shell/EditScreen.h"

#include "shell/InPlaceEditor.h"
#include "shell/MenuBar.h"
#include "shell/ScreenHost.h"

namespace qm::shell {

void EditScreen::activate(Activation activation, int argument)
{
    MenuBar* bar = host().menuBar();
    if (activation == Activation::Leave) {
        if (bar)
            bar->leaveEditMode();
        endTextEdit();
        left();
        leave();
        return;
    }
    enter();
    modified_ = false;
    entered(argument);
    if (bar)
        bar->enterEditMode();
}

void EditScreen::left() {}

void EditScreen::okCommand()
{
    endTextEdit();
    saveAndLeave();
}

void EditScreen::cancelCommand()
{
    modified_ = false;
    host().navigate(ScreenHost::noScreen, NavigationMode::Back, 0);
}

void EditScreen::startCellPress() { endTextEdit(); }

void EditScreen::beginTextEdit(Pane& cell)
{
    if (InPlaceEditor* editor = host().inPlaceEditor())
        editor->beginEdit(cell);
}

void EditScreen::endTextEdit()
{
    if (InPlaceEditor* editor = host().inPlaceEditor())
        editor->endEdit();
}

} // namespace qm::shell
