// The entry form's cells, looks and the fields both entry screens share.

#include "screens/transactions/EntryFormPane.h"

#include "platform/ui/PopupMenu.h"
#include "screens/transactions/TransactionTexts.h"
#include "shell/ScreenLayout.h"
#include "shell/UiContext.h"

namespace qm::transactions {

namespace {

constexpr gfx::Color black = gfx::rgb(0, 0, 0);
constexpr gfx::Color white = gfx::rgb(0xFF, 0xFF, 0xFF);
constexpr gfx::Color darkBlue = gfx::rgb(0x00, 0x00, 0xC0);
constexpr gfx::Color red = gfx::rgb(0xFF, 0x00, 0x00);

// The rows: a label and its value each, x counted from the form's left edge (its frame is the
// first pixel). Row 3 and row 4 hold two pairs.
enum class Value { name, number }; // open on the right and left aligned, or boxed and right aligned

struct Row {
    EntryFormPane::Cell label;
    EntryFormPane::Cell value;
    Value kind;
    shell::FormRow place;
};

// The name fields reach to the drop arrows; the short fields of rows 3 and 4 end at x 121 and 229.
constexpr int valueLeft = 57;
constexpr int nameRight = 213;
constexpr int shortRight = 121;
constexpr shell::FormRow rightPair{.labelLeft = 125, .valueLeft = 165, .valueRight = 229};

constexpr shell::FormRow onRow(int row, shell::FormRow place)
{
    place.row = row;
    return place;
}

constexpr Row rows[] = {
    {EntryFormPane::payeeLabel, EntryFormPane::payeeValue, Value::name,
     {.row = 0, .valueLeft = valueLeft, .valueRight = nameRight}},
    {EntryFormPane::accountLabel, EntryFormPane::accountValue, Value::name,
     {.row = 1, .valueLeft = valueLeft, .valueRight = nameRight}},
    {EntryFormPane::categoryLabel, EntryFormPane::categoryValue, Value::name,
     {.row = 2, .valueLeft = valueLeft, .valueRight = nameRight}},
    {EntryFormPane::dateLabel, EntryFormPane::dateValue, Value::number,
     {.row = 3, .valueLeft = valueLeft, .valueRight = shortRight}},
    {EntryFormPane::statusLabel, EntryFormPane::statusValue, Value::number, onRow(3, rightPair)},
    {EntryFormPane::amountLabel, EntryFormPane::amountValue, Value::number,
     {.row = 4, .valueLeft = valueLeft, .valueRight = shortRight}},
    {EntryFormPane::referenceLabel, EntryFormPane::referenceValue, Value::number, onRow(4, rightPair)},
};

// The drop arrows at the right end of the three name fields, 16 pixels square.
constexpr int arrowLeft = 209;
constexpr int arrowSize = 16;
constexpr struct {
    EntryFormPane::Cell arrow;
    EntryFormPane::Cell field;
} arrows[] = {
    {EntryFormPane::payeeArrow, EntryFormPane::payeeValue},
    {EntryFormPane::accountArrow, EntryFormPane::accountValue},
    {EntryFormPane::categoryArrow, EntryFormPane::categoryValue},
};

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

    for (const Row& r : rows) {
        Pane& label = *cell(r.label);
        Pane& value = *cell(r.value);
        shell::layOutFormRow(label, value, r.place);
        label.style = &labelStyle_;
        value.style = r.kind == Value::name ? &nameStyle_ : &numberStyle_;
    }
    for (const auto& a : arrows) {
        Pane& arrow = *cell(a.arrow);
        const gfx::Rect& field = cell(a.field)->bounds;
        arrow.bounds = arrow.frameRect = gfx::Rect::fromSize(arrowLeft, field.top, arrowSize, arrowSize);
        arrow.pictureName = u"droparrow.gif";
        arrow.style = &arrowStyle_;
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
    const Amount shown = shownAmount(amount);
    cell(amountValue)->style = shown < 0 ? &negativeNumberStyle_ : &numberStyle_;
    show(amountValue, FormatAmount(shown));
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
