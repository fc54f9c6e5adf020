// The account form: its rows, looks and the loading of an account into it.

#include "screens/accounts/AccountFormPane.h"

#include "platform/ui/PopupMenu.h"
#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "shell/ScreenLayout.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

// Lays out the account form and fills it from a stored or blank account. The cells hold the text
// on show, while the chosen type and balance date are also kept as values, so the two setters
// change value and cell together. Loading resets the edited flags and the type before filling them
// in.
constexpr int valueLeft = 73;

} // namespace

AccountFormPane::AccountFormPane(ui::PopupMenu& typeMenu)
    : FormPane({width, height}, cellCount)
    , typeMenu_(typeMenu)
{
    namespace looks = shell::looks;
    labelStyle_ = looks::text(looks::black, 4, gfx::HorizontalAlign::Right);
    textValueStyle_ = looks::formValue(looks::valueBlue, 0);
    numberValueStyle_ = looks::formValue(looks::black, 4, gfx::HorizontalAlign::Right);
    constexpr std::u16string_view labels[] = {u"Name", u"Description", u"Type", u"Balance Date", u"Balance"};
    for (int row = 0; row < cellCount / 2; ++row)
        layOutRow(2 * row, labels[row], {.row = row, .valueLeft = valueLeft}, labelStyle_,
                  2 * row + 1 < balanceDateValue ? textValueStyle_ : numberValueStyle_);
}

void AccountFormPane::load(RecordId id)
{
    account_ = Account{};
    // An id missing from the table keeps this blank record.
    account_.id = id;
    if (const Account* stored = shell::Screen::store().accounts().FindById(id))
        account_ = *stored;
    cell(nameValue)->text = account_.name;
    cell(descriptionValue)->text = account_.description;
    cell(balanceDateValue)->edited = false;
    cell(balanceValue)->edited = false;
    if (account_.balanceDate == 0) {
        account_.balanceDate = Today();
        account_.balance = account_.totalInWindow;
    }
    balanceDate_ = account_.balanceDate;
    cell(balanceDateValue)->text = FormatShortDate(balanceDate_);
    cell(balanceValue)->text = FormatAmount(account_.balance);

    // Cleared first because the loop may match nothing; the type then stays empty and the menu
    // does not keep the previous account's check.
    shell::checkOnly(typeMenu_, 0);
    cell(typeValue)->text.clear();
    type_.reset();
    for (int index = 1; index < int(accountTypes.size()); ++index)
        if (account_.typeCode == TypeCodeAt(index))
            setType(index);
}

void AccountFormPane::setType(int index)
{
    type_ = index;
    cell(typeValue)->text = TypeNameAt(index);
    shell::checkOnly(typeMenu_, index);
}

void AccountFormPane::setBalanceDate(CalendarDate date)
{
    balanceDate_ = date;
    Pane& c = *cell(balanceDateValue);
    c.text = FormatShortDate(date);
    // This flag makes the next save reconcile, even when the same date was picked again.
    c.edited = true;
}

} // namespace qm::accounts
