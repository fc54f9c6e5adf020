/*
 * Puts a drop-down's list on its popup canvas when the screen is entered and turns a tap on a row
 * into the popup's result. The chosen id links the two: reload searches for its position, and
 * activateSelection overwrites it before ending the popup loop.
 */
#include "shell/widgets/DropDown.h"

#include "shell/Canvas.h"
#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"

namespace qm::shell {

void DropDown::build(ScreenHost& host)
{
    canvas_ = host.canvas(canvasIndex_);
    if (canvas_)
        useCanvas(*canvas_);
}

void DropDown::layOutList(ListPane& list, GridLayout grid)
{
    grid.rows = rows;
    list.layOut(grid);
    list.singleTapActivates = true;
}

void DropDown::ChoiceList::reload(Repaint repaint)
{
    const int count = recordCount();
    // Stays -1 when no record has the chosen id; otherwise the first match ends the search.
    int position = -1;
    for (int i = 0; i < count && position < 0; ++i)
        if (idAt(i) == chosen)
            position = i;
    showRecords(position, count, repaint);
}

bool DropDown::ChoiceList::activateSelection(gfx::Point)
{
    chosen = idAt(selected);
    if (Canvas* c = canvas())
        c->endPopupLoop(selected);
    return true;
}

void DropDown::activate(Activation activation, int)
{
    ListPane& l = list();
    if (activation == Activation::Leave) {
        if (ui::ScrollBar* bar = l.listListener().verticalScrollBar())
            bar->hide();
        return;
    }
    useScreenBackground();
    // Cleared before the reload below, so a position left from the last visit does not carry over.
    l.selected = -1;
    l.top = 0;
    if (!canvas_)
        return;
    canvas_->removeAllPanes();
    canvas_->addPane(l);
    const gfx::Rect at = canvas_->rect();
    // Only the size follows the list; the canvas keeps its top left corner.
    canvas_->setRect(gfx::Rect::fromSize(at.left, at.top, l.bounds.width(), l.bounds.height()));
    canvas_->hide();
    l.reload(Repaint::No);
}

} // namespace qm::shell
