/*
 * Fills the drop-down's rows straight from the account table of the record store. The count, the
 * id and the texts of a row all go through the same includeAll setting, so a record number means
 * the same entry in each of them. Nothing is copied in advance: changing includeAll changes the
 * meaning of record numbers at once.
 */
#include "shell/widgets/AccountDropDown.h"

#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::shell {

namespace {

WithAll withAll(IncludeAll include) { return include == IncludeAll::Yes ? WithAll::Yes : WithAll::No; }

} // namespace

AccountDropDown::AccountDropDown()
    : DropDown(canvases::firstPopup)
{
}

AccountDropDown::AccountList::AccountList()
    : listStyle_(looks::framed(looks::paleYellow))
    , rowStyle_(looks::listRow(looks::paleYellow, looks::black))
    , selectedStyle_(looks::listRow(looks::selectedFill, looks::black))
{
    style = &listStyle_;
    listListener().setVerticalScrollBar(Screen::host().scrollBarB());
    // The cell area is 98 pixels high, which gives 98 / 14 = 7 rows.
    layOutList(*this, {.size = {184, 100}, .cellArea = gfx::Rect{1, 1, 171, 99}, .rowHeight = 14, .columnWidths = {100, 68}});
}

const Account* AccountDropDown::AccountList::accountAt(int record) const
{
    // A negative record must be caught before the cast, which would turn it into a huge index.
    return record < 0 ? nullptr : Screen::store().accounts().SortedAt(std::size_t(record), withAll(includeAll));
}

int AccountDropDown::AccountList::recordCount() const
{
    return int(Screen::store().accounts().Count(withAll(includeAll)));
}

RecordId AccountDropDown::AccountList::idAt(int record) const
{
    const Account* account = accountAt(record);
    return account ? account->id : 0;
}

bool AccountDropDown::AccountList::fillRecord(int record, int row)
{
    const Account* account = accountAt(record);
    if (!account)
        return false;
    cellAt(row, 0)->text = account->name;
    cellAt(row, 1)->text = account->typeName;
    return true;
}

void AccountDropDown::AccountList::styleRow(int row)
{
    PaneStyle* look = isRowSelected(row) ? &selectedStyle_ : &rowStyle_;
    for (int c = 0; c < columns(); ++c)
        cellAt(row, c)->style = look;
}

} // namespace qm::shell
