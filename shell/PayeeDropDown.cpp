#include "shell/PayeeDropDown.h"

#include "shell/ListStyles.h"
#include "shell/UiContext.h"

namespace qm::shell {

PayeeDropDown::PayeeDropDown()
    : DropDown(canvases::thirdPopup)
{
}

PayeeDropDown::PayeeList::PayeeList()
    : listStyle_(listStyles::framedList(listStyles::white))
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
    // Negative positions and those at or past the count give null: with 5 payees, 4 is the last
    // that finds one.
    return record >= 0 && std::size_t(record) < payees.Count() ? &payees.At(std::size_t(record)) : nullptr;
}

int PayeeDropDown::PayeeList::recordCount() const { return int(UiContext::current().store().payees().Count()); }

RecordId PayeeDropDown::PayeeList::idAt(int record) const
{
    const Payee* payee = payeeAt(record);
    return payee ? payee->id : 0;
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
    // Selection wins over the stripe. With top at 3, row 0 gives 3 and is green, row 1 gives 4 and
    // is white.
    PaneStyle* look = isRowSelected(row) ? &selectedStyle_ : (row + top) % 2 == 0 ? &evenStyle_ : &oddStyle_;
    cellAt(row, 0)->style = look;
}

} // namespace qm::shell
