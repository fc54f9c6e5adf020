// The entry form's cells, looks and the fields both entry screens share.

#include "screens/transactions/EntryFormPane.h"

#include "platform/ui/PopupMenu.h"
#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "shell/widgets/TransactionTexts.h"

namespace qm::transactions {

namespace {

namespace looks = shell::looks;

// The rows: a label and its value each, x counted from the form's left edge (its frame is the
// first pixel). Row 3 and row 4 hold two pairs.
enum class Value { name, number }; // open on the right and left aligned, or boxed and right aligned

struct Row {
    EntryFormPane::Cell label; // its value is the next cell
    std::u16string_view text;  // empty: the row label the form is given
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
    {EntryFormPane::payeeLabel, u"Payee :", Value::name,
     {.row = 0, .valueLeft = valueLeft, .valueRight = nameRight}},
    {EntryFormPane::accountLabel, u"", Value::name,
     {.row = 1, .valueLeft = valueLeft, .valueRight = nameRight}},
    {EntryFormPane::categoryLabel, u"", Value::name,
     {.row = 2, .valueLeft = valueLeft, .valueRight = nameRight}},
    {EntryFormPane::dateLabel, u"Date :", Value::number,
     {.row = 3, .valueLeft = valueLeft, .valueRight = shortRight}},
    {EntryFormPane::statusLabel, u"Status :", Value::number, onRow(3, rightPair)},
    {EntryFormPane::amountLabel, u"Amount :", Value::number,
     {.row = 4, .valueLeft = valueLeft, .valueRight = shortRight}},
    {EntryFormPane::referenceLabel, u"Ref :", Value::number, onRow(4, rightPair)},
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
    : FormPane({width, height}, cellCount)
    , statusMenu_(statusMenu)
{
    constexpr auto right = gfx::HorizontalAlign::Right;
    labelStyle_ = looks::text(looks::black, 4, right);
    nameStyle_ = looks::cell({.fill = looks::white, .ink = looks::valueBlue,
                              .rules = shell::frame::edgeLeft | shell::frame::edgeTop | shell::frame::edgeBottom,
                              .rule = looks::black});
    numberStyle_ = looks::formValue(looks::valueBlue, 0, right);
    negativeNumberStyle_ = looks::formValue(looks::red, 0, right);
    arrowStyle_ = looks::text(looks::black, 0);

    cell(unusedCell)->visible = false;
    for (const Row& r : rows) {
        const std::u16string_view text =
            r.label == accountLabel ? accountRowLabel : r.label == categoryLabel ? categoryRowLabel : r.text;
        layOutRow(r.label, text, r.place, labelStyle_, r.kind == Value::name ? nameStyle_ : numberStyle_);
    }
    for (const auto& a : arrows) {
        Pane& arrow = *cell(a.arrow);
        const gfx::Rect& field = cell(a.field)->bounds;
        arrow.bounds = arrow.frameRect = gfx::Rect::fromSize(arrowLeft, field.top, arrowSize, arrowSize);
        arrow.pictureName = u"droparrow.gif";
        arrow.style = &arrowStyle_;
    }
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
    show(statusValue, shell::statusName(status));
    shell::checkOnly(statusMenu_, int(status));
}

void EntryFormPane::setPayee(RecordId id)
{
    transaction_.payeeId = id;
    const Payee* payee = shell::Screen::store().payees().FindById(id);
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
