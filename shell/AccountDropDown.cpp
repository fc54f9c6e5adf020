/*
 * Lists the current store's accounts in a drop-down, one row each with name and type name. No
 * account is kept here: the list looks accounts up in the store by sorted record index whenever it
 * fills a row or needs an id. The includeAll choice goes into both the count and the lookup, so
 * the two agree on the indexes.
 */
#include "shell/AccountDropDown.h"

#include "shell/ListStyles.h"
#include "shell/UiContext.h"

namespace qm::shell {

namespace {

constexpr gfx::Color paleYellow{255, 255, 208};

WithAll withAll(IncludeAll include) { return include == IncludeAll::Yes ? WithAll::Yes : WithAll::No; }

} // namespace

AccountDropDown::AccountDropDown()
    : DropDown(canvases::firstPopup)
{
}

AccountDropDown::AccountList::AccountList()
    : listStyle_(listStyles::framedList(paleYellow))
    , rowStyle_(listStyles::row(paleYellow, listStyles::black))
    , selectedStyle_(listStyles::row(listStyles::selectedFill, listStyles::black))
{
    style = &listStyle_;
    listListener().setVerticalScrollBar(UiContext::current().hostOf().scrollBarB());
    layOutList(*this, {184, 100}, {1, 1, 171, 99}, 14, {100, 68});
}

const Account* AccountDropDown::AccountList::accountAt(int record) const
{
    // A negative record is caught before the cast, since -1 as std::size_t would be a huge index.
    return record < 0 ? nullptr : UiContext::current().store().accounts().SortedAt(std::size_t(record), withAll(includeAll));
}

int AccountDropDown::AccountList::recordCount() const
{
    return int(UiContext::current().store().accounts().Count(withAll(includeAll)));
}

RecordId AccountDropDown::AccountList::idAt(int record) const
{
    const Account* account = accountAt(record);
    // Without an account, as for record -1, the id is 0.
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
    // The cells point at these member styles, which must therefore outlive their use.
    PaneStyle* look = isRowSelected(row) ? &selectedStyle_ : &rowStyle_;
    for (int c = 0; c < columns(); ++c)
        cellAt(row, c)->style = look;
}

} // namespace qm::shell
