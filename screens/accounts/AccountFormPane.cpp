// The account form: its rows, looks and the loading of an account into it.

#include "screens/accounts/AccountFormPane.h"

#include "platform/ui/PopupMenu.h"
#include "shell/ScreenLayout.h"
#include "shell/UiContext.h"

namespace qm::accounts {

namespace {

constexpr int valueLeft = 73;

constexpr gfx::Color black = gfx::rgb(0, 0, 0);
constexpr gfx::Color white = gfx::rgb(0xFF, 0xFF, 0xFF);

} // namespace

AccountFormPane::AccountFormPane(ui::PopupMenu& typeMenu)
    : typeMenu_(typeMenu)
{
    shell::UiContext& context = shell::UiContext::current();
    frameStyle_.solidBackground = false;
    frameStyle_.frameKind = shell::frame::rectangle;
    frameStyle_.lineColor = black;

    labelStyle_.font = context.font(4);
    labelStyle_.textColor = black;
    labelStyle_.alignment = gfx::HorizontalAlign::Right;

    textValueStyle_.font = context.font(0);
    textValueStyle_.textColor = gfx::rgb(0x00, 0x00, 0xC0);
    textValueStyle_.backgroundColor = white;
    textValueStyle_.lineColor = black;
    textValueStyle_.frameKind = shell::frame::rectangle;
    numberValueStyle_ = textValueStyle_;
    numberValueStyle_.font = context.font(4);
    numberValueStyle_.textColor = black;
    numberValueStyle_.alignment = gfx::HorizontalAlign::Right;

    style = &frameStyle_;
    bounds = frameRect = {0, 0, width, height};
    textRect = {1, 1, width - 1, height - 1};
    setCellCount(cellCount);
    constexpr std::u16string_view labels[] = {u"Name", u"Description", u"Type", u"Balance Date", u"Balance"};
    for (int row = 0; row < cellCount / 2; ++row) {
        Pane& label = *cell(2 * row);
        Pane& value = *cell(2 * row + 1);
        shell::layOutFormRow(label, value, {.row = row, .valueLeft = valueLeft});
        label.style = &labelStyle_;
        label.text = labels[row];
        value.style = 2 * row + 1 < balanceDateValue ? &textValueStyle_ : &numberValueStyle_;
    }
}

void AccountFormPane::load(RecordId id)
{
    account_ = Account{};
    account_.id = id;
    if (const Account* stored = shell::UiContext::current().store().accounts().FindById(id))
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

    for (const ui::PopupMenu::Item& item : typeMenu_.items())
        typeMenu_.setChecked(item.id, ui::Checked::No);
    cell(typeValue)->text.clear();
    type_.reset();
    for (int index = 1; index < int(accountTypes.size()); ++index)
        if (account_.typeCode == TypeCodeAt(index))
            setType(index);
}

void AccountFormPane::setType(int index)
{
    if (type_)
        typeMenu_.setChecked(*type_, ui::Checked::No);
    type_ = index;
    cell(typeValue)->text = TypeNameAt(index);
    typeMenu_.setChecked(index, ui::Checked::Yes);
}

void AccountFormPane::setBalanceDate(CalendarDate date)
{
    balanceDate_ = date;
    Pane& c = *cell(balanceDateValue);
    c.text = FormatShortDate(date);
    c.edited = true;
}

} // namespace qm::accounts
