#include "shell/PayeeDropDown.h"

#include "shell/Canvas.h"
#include "shell/ListStyles.h"
#include "shell/UiContext.h"

namespace qm::shell {

namespace {

constexpr int payeeCanvas = 2;

} // namespace

PayeeDropDown::PayeeDropDown()
    : DropDown(payeeCanvas)
{
}

PayeeDropDown::PayeeList::PayeeList()
    : listStyle_(listStyles::frame(listStyles::white))
    , evenStyle_(listStyles::row(listStyles::white, listStyles::black))
    , oddStyle_(listStyles::row(listStyles::paleGreen, listStyles::black))
    , selectedStyle_(listStyles::row(listStyles::selectedFill, listStyles::white))
{
    style = &listStyle_;
    listListener().setVerticalScrollBar(UiContext::current().hostOf().scrollBarA());
    layOutList(*this, {186, 86}, {1, 1, 185, 85}, 12, {172});
}

const Payee* PayeeDropDown::PayeeList::payeeAt(int record) const
{
    PayeeTable& payees = UiContext::current().store().payees();
    return record >= 0 && std::size_t(record) < payees.Count() ? &payees.At(std::size_t(record)) : nullptr;
}

void PayeeDropDown::PayeeList::reload(Repaint repaint)
{
    const int count = int(UiContext::current().store().payees().Count());
    int position = -1;
    for (int i = 0; i < count && position < 0; ++i)
        if (payeeAt(i)->id == chosen)
            position = i;
    showRecords(position, count, repaint);
}

bool PayeeDropDown::PayeeList::fillRecord(int record, int row)
{
    const Payee* payee = payeeAt(record);
    if (!payee)
        return false;
    cellAt(row, 0)->text = payee->name;
    return true;
}

// Stripes follow the record, so a payee keeps its colour while the list scrolls.
void PayeeDropDown::PayeeList::styleRow(int row)
{
    PaneStyle* look = isRowSelected(row) ? &selectedStyle_ : (row + top) % 2 == 0 ? &evenStyle_ : &oddStyle_;
    cellAt(row, 0)->style = look;
}

bool PayeeDropDown::PayeeList::activateSelection(gfx::Point)
{
    const Payee* payee = payeeAt(selected);
    chosen = payee ? payee->id : 0;
    if (Canvas* c = canvas())
        c->endPopupLoop(selected);
    return true;
}

} // namespace qm::shell
