// The entry form's cells, looks and the fields both entry screens share.

#include "screens/transactions/EntryFormPane.h"

#include "platform/ui/PopupMenu.h"
#include "screens/transactions/TransactionTexts.h"
#include "shell/UiContext.h"

namespace qm::transactions {

namespace {

constexpr gfx::Color black = gfx::rgb(0, 0, 0);
constexpr gfx::Color white = gfx::rgb(0xFF, 0xFF, 0xFF);
constexpr gfx::Color darkBlue = gfx::rgb(0x00, 0x00, 0xC0);
constexpr gfx::Color red = gfx::rgb(0xFF, 0x00, 0x00);

// Rows and columns, from the inner edges of the form's frame.
constexpr int innerEdge = 1;
constexpr int firstRowTop = 4;
constexpr int rowPitch = 20;
constexpr int rowHeight = 16;
constexpr int valueFrameInset = 4;
constexpr int valueTextInset = 8;

struct Place {
    EntryFormPane::Cell cell;
    int row;
    int left;
    int right;
};

constexpr Place labels[] = {
    {EntryFormPane::payeeLabel, 0, 0, 56},     {EntryFormPane::accountLabel, 1, 0, 56},
    {EntryFormPane::categoryLabel, 2, 0, 56},  {EntryFormPane::dateLabel, 3, 0, 56},
    {EntryFormPane::statusLabel, 3, 124, 164}, {EntryFormPane::amountLabel, 4, 0, 56},
    {EntryFormPane::referenceLabel, 4, 124, 164},
};
constexpr Place names[] = {
    {EntryFormPane::payeeValue, 0, 56, 212},
    {EntryFormPane::accountValue, 1, 56, 212},
    {EntryFormPane::categoryValue, 2, 56, 212},
};
constexpr Place numbers[] = {
    {EntryFormPane::dateValue, 3, 56, 120},
    {EntryFormPane::statusValue, 3, 164, 228},
    {EntryFormPane::amountValue, 4, 56, 120},
    {EntryFormPane::referenceValue, 4, 164, 228},
};
constexpr Place arrows[] = {
    {EntryFormPane::payeeArrow, 0, 208, 224},
    {EntryFormPane::accountArrow, 1, 208, 224},
    {EntryFormPane::categoryArrow, 2, 208, 224},
};

gfx::Rect placeRect(const Place& p)
{
    const int top = innerEdge + firstRowTop + p.row * rowPitch;
    return {innerEdge + p.left, top, innerEdge + p.right, top + rowHeight};
}

} // namespace

EntryFormPane::EntryFormPane(std::u16string_view accountRowLabel, std::u16string_view categoryRowLabel,
                             ui::PopupMenu& statusMenu)
    : statusMenu_(statusMenu)
{
    shell::UiContext& context = shell::UiContext::current();
    frameStyle_.solidBackground = false;
    frameStyle_.frameKind = shell::frame::rectangle;
    frameStyle_.lineColor = black;

    labelStyle_.solidBackground = false;
    labelStyle_.font = context.font(4);
    labelStyle_.textColor = black;
    labelStyle_.alignment = gfx::HorizontalAlign::Right;

    nameStyle_.font = context.font(0);
    nameStyle_.textColor = darkBlue;
    nameStyle_.backgroundColor = white;
    nameStyle_.lineColor = black;
    nameStyle_.frameKind = shell::frame::edgeLeft | shell::frame::edgeTop | shell::frame::edgeBottom;
    numberStyle_ = nameStyle_;
    numberStyle_.frameKind = shell::frame::rectangle;
    numberStyle_.alignment = gfx::HorizontalAlign::Right;
    negativeNumberStyle_ = numberStyle_;
    negativeNumberStyle_.textColor = red;
    arrowStyle_.solidBackground = false;

    style = &frameStyle_;
    bounds = frameRect = {0, 0, width, height};
    textRect = {1, 1, width - 1, height - 1};
    setCellCount(cellCount);
    cell(unusedCell)->visible = false;

    for (const Place& p : labels) {
        Pane& c = *cell(p.cell);
        c.bounds = c.textRect = placeRect(p);
        c.style = &labelStyle_;
    }
    auto layOutValue = [&](const Place& p, shell::PaneStyle& look) {
        Pane& c = *cell(p.cell);
        const gfx::Rect r = placeRect(p);
        c.bounds = r;
        c.frameRect = {r.left + valueFrameInset, r.top, r.right - valueFrameInset, r.bottom};
        c.textRect = {r.left + valueTextInset, r.top + 1, r.right - valueTextInset, r.bottom - 1};
        c.style = &look;
    };
    for (const Place& p : names)
        layOutValue(p, nameStyle_);
    for (const Place& p : numbers)
        layOutValue(p, numberStyle_);
    for (const Place& p : arrows) {
        Pane& c = *cell(p.cell);
        c.bounds = c.frameRect = placeRect(p);
        c.pictureName = u"droparrow.gif";
        c.style = &arrowStyle_;
    }

    cell(payeeLabel)->text = u"Payee :";
    cell(accountLabel)->text = accountRowLabel;
    cell(categoryLabel)->text = categoryRowLabel;
    cell(dateLabel)->text = u"Date :";
    cell(statusLabel)->text = u"Status :";
    cell(amountLabel)->text = u"Amount :";
    cell(referenceLabel)->text = u"Ref :";
}

void EntryFormPane::show(Cell c, std::u16string_view text)
{
    Pane& shown = *cell(c);
    shown.text = text;
    shown.invalidate(shell::Update::Later);
}

void EntryFormPane::setDate(CalendarDate date)
{
    transaction_.date = date;
    show(dateValue, FormatShortDate(date));
}

void EntryFormPane::setAmount(Amount amount)
{
    transaction_.amount = amount;
    cell(amountValue)->style = amount < 0 ? &negativeNumberStyle_ : &numberStyle_;
    show(amountValue, FormatAmount(amount));
}

void EntryFormPane::setReference(std::u16string_view reference)
{
    transaction_.reference = cutText(reference);
    show(referenceValue, transaction_.reference.str());
}

void EntryFormPane::setStatus(TransactionStatus status)
{
    transaction_.status = status;
    show(statusValue, statusName(status));
    for (const ui::PopupMenu::Item& item : statusMenu_.items())
        statusMenu_.setChecked(item.id, item.id == int(status) ? ui::Checked::Yes : ui::Checked::No);
}

void EntryFormPane::setPayee(RecordId id)
{
    transaction_.payeeId = id;
    const Payee* payee = shell::UiContext::current().store().payees().FindById(id);
    show(payeeValue, payee ? payee->name : std::u16string());
}

void EntryFormPane::takePayee(RecordStore& store)
{
    // AddPayee finds a payee of exactly that name, or stores a new one; an empty name is none.
    Payee payee;
    payee.name = cutText(cell(payeeValue)->text);
    const bool named = store.AddPayee(payee, Reload::Yes);
    // Without a payee the record names none, also when it named one before.
    transaction_.payee = named ? std::u16string_view(payee.name) : std::u16string_view();
    transaction_.payeeId = named ? payee.id : 0;
}

void EntryFormPane::takeReferenceAndAmount()
{
    transaction_.reference = cutText(cell(referenceValue)->text);
    transaction_.amount = ParseAmount(cell(amountValue)->text);
}

void EntryFormPane::clearFields()
{
    for (Cell c : {dateValue, amountValue, referenceValue, statusValue})
        cell(c)->text.clear();
    transaction_ = Transaction{};
}

void EntryFormPane::showCommonFields()
{
    setDate(transaction_.date);
    setAmount(transaction_.amount);
    setReference(transaction_.reference.str());
    setStatus(transaction_.status);
    show(payeeValue, transaction_.payee.str());
}

} // namespace qm::transactions
