// The edit screens' steps around their forms and their menu bar commands.

#include "shell/EditScreen.h"

#include "shell/InPlaceEditor.h"
#include "shell/MenuBar.h"
#include "shell/ScreenHost.h"

namespace qm::shell {

void EditScreen::activate(Activation activation, int argument)
{
    MenuBar* bar = host().menuBar();
    InPlaceEditor* editor = host().inPlaceEditor();
    if (activation == Activation::Leave) {
        if (bar)
            bar->leaveEditMode();
        // Committing the field calls its listener, so this comes before left(), while the screen's
        // record is still in place.
        endTextEdit();
        // The editor is shared by the screens and the handler holds this screen's pointer, so it
        // must not outlast the visit.
        if (editor)
            editor->onTab = nullptr;
        left();
        leave();
        return;
    }
    enter();
    // Cleared before entered(), so that a change made there stays marked.
    modified_ = false;
    if (editor)
        editor->onTab = [this](Pane& field) { tabFrom(field); };
    entered(argument);
    if (bar)
        bar->enterEditMode();
}

void EditScreen::left() {}

void EditScreen::okCommand()
{
    // The commit reaches the field's listener, which may set modified_; saving first would miss
    // the text still being typed.
    endTextEdit();
    saveAndLeave();
}

void EditScreen::cancelCommand()
{
    modified_ = false;
    host().goBack();
}

void EditScreen::startCellPress() { endTextEdit(); }

void EditScreen::beginTextEdit(Pane& cell)
{
    if (InPlaceEditor* editor = host().inPlaceEditor())
        editor->beginEdit(cell);
}

void EditScreen::setTabOrder(CompositePane& form, std::vector<int> cells)
{
    tabForm_ = &form;
    tabCells_ = std::move(cells);
}

void EditScreen::tabFrom(const Pane& field)
{
    if (!tabForm_)
        return;
    const std::size_t count = tabCells_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tabForm_->cell(tabCells_[i]) != &field)
            continue;
        // Wraps round: with cells {1, 3, 5}, Tab in cell 5 gives index (2 + 1) % 3 = 0, cell 1. A
        // lone field leads to itself and is left alone.
        const int next = tabCells_[(i + 1) % count];
        if (Pane* cell = tabForm_->cell(next); cell && cell != &field)
            actOnCell(*tabForm_, next, {(cell->bounds.left + cell->bounds.right) / 2, (cell->bounds.top + cell->bounds.bottom) / 2});
        return;
    }
}

void EditScreen::endTextEdit()
{
    if (InPlaceEditor* editor = host().inPlaceEditor())
        editor->endEdit();
}

} // namespace qm::shell
