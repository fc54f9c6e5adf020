/*
 * Feeds the shared drop-down list from the payee table, with a payee's index in the table as its
 * list position. Ids and row texts both go through payeeAt, which turns a position outside the
 * table into null, so idAt answers 0 and fillRecord false.
 */
#include "shell/widgets/PayeeDropDown.h"

#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::shell {

PayeeDropDown::PayeeDropDown()
    : DropDown(canvases::thirdPopup)
{
}

PayeeDropDown::PayeeList::PayeeList()
    : listStyle_(looks::framed(looks::white))
    , evenStyle_(looks::listRow(looks::white, looks::black))
    , oddStyle_(looks::listRow(looks::paleGreen, looks::black))
    , selectedStyle_(looks::listRow(looks::selectedFill, looks::white))
{
    // The pane points at styles that are members of this same list.
    style = &listStyle_;
    listListener().setVerticalScrollBar(Screen::host().scrollBarA());
    layOutList(*this, {.size = {186, 86}, .columnWidths = {172}});
}

const Payee* PayeeDropDown::PayeeList::payeeAt(int record) const
{
    PayeeTable& payees = Screen::store().payees();
    return record >= 0 && std::size_t(record) < payees.Count() ? &payees.At(std::size_t(record)) : nullptr;
}

int PayeeDropDown::PayeeList::recordCount() const { return int(Screen::store().payees().Count()); }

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
    // Selection wins over the stripe. With top 3, row 1 shows record 4 and is white; scrolled on
    // by one, record 4 sits in row 0 and 0 + 4 is still even.
    PaneStyle* look = isRowSelected(row) ? &selectedStyle_ : (row + top) % 2 == 0 ? &evenStyle_ : &oddStyle_;
    cellAt(row, 0)->style = look;
}

} // namespace qm::shell
