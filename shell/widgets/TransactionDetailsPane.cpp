// The details pane's layout, looks and texts.

#include "shell/widgets/TransactionDetailsPane.h"

#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/widgets/TransactionTexts.h"
#include "store/RecordStore.h"

namespace qm::shell {

namespace {

namespace looks = shell::looks;

// Five rows of 12 pixels and one pixel of frame above and below make the pane's height of 62.
constexpr int rowHeight = 12;
// These are x positions within the pane. The first three rows have one value, from 56 to 216; the
// last two divide that width at 120 and 160 to fit a second label and value.
constexpr int labelRight = 56;
constexpr int shortValueRight = 120;
constexpr int rightLabelRight = 160;
constexpr int valueRight = 216;

// The bold font one size below the forms' (8.5 pt): at that size "Category " does not fit its
// label, nor "Reconciled" its value, in the popup's 218 pixels.
constexpr int cellFont = 4;
// A value keeps clear of its cell's right rule and of the label after it; a label needs no room of
// its own, as each ends in a blank.
constexpr int valueGap = 3;

} // namespace

// Builds everything that stays the same between transactions: styles, cell places and the fixed
// labels. The cells point at style members of this pane, so the styles must live as long as the
// cells use them.
TransactionDetailsPane::TransactionDetailsPane()
{
    frameStyle_ = looks::framed(looks::detailsFill, looks::tableRule);
    style = &frameStyle_;
    bounds = frameRect = {0, 0, width, height};
    textRect = {1, 1, width - 1, height - 1};

    labelStyle_ = looks::tableCell(looks::detailsFill, looks::black, cellFont, gfx::HorizontalAlign::Right);
    leftValueStyle_ = looks::tableCell(looks::detailsFill, looks::valueBlue, cellFont, gfx::HorizontalAlign::Left);
    rightValueStyle_ = looks::tableCell(looks::detailsFill, looks::valueBlue, cellFont, gfx::HorizontalAlign::Right);
    negativeValueStyle_ = looks::tableCell(looks::detailsFill, looks::red, cellFont, gfx::HorizontalAlign::Right);
    // Only values are shortened with an ellipsis, as names can be longer than their cell.
    for (shell::PaneStyle* value : {&leftValueStyle_, &rightValueStyle_, &negativeValueStyle_})
        value->overflow = gfx::TextOverflow::Ellipsis;

    // The cells must exist before at() is used to place them.
    setCellCount(cellCount);
    struct Place {
        Cell cell;
        int row, left, right;
        shell::PaneStyle* style;
    };
    const Place places[] = {
        {payeeLabel, 0, 1, labelRight, &labelStyle_},
        {payeeValue, 0, labelRight, valueRight, &leftValueStyle_},
        {accountLabel, 1, 1, labelRight, &labelStyle_},
        {accountValue, 1, labelRight, valueRight, &leftValueStyle_},
        {categoryLabel, 2, 1, labelRight, &labelStyle_},
        {categoryValue, 2, labelRight, valueRight, &leftValueStyle_},
        {dateLabel, 3, 1, labelRight, &labelStyle_},
        {dateValue, 3, labelRight, shortValueRight, &rightValueStyle_},
        {statusLabel, 3, shortValueRight, rightLabelRight, &labelStyle_},
        {statusValue, 3, rightLabelRight, valueRight, &rightValueStyle_},
        {amountLabel, 4, 1, labelRight, &labelStyle_},
        {amountValue, 4, labelRight, shortValueRight, &rightValueStyle_},
        {referenceLabel, 4, shortValueRight, rightLabelRight, &labelStyle_},
        {referenceValue, 4, rightLabelRight, valueRight, &rightValueStyle_},
    };
    for (const Place& p : places) {
        Pane& c = at(p.cell);
        // The 1 skips the frame's top line: row 0 covers 1 to 13, and row 4 covers 49 to 61,
        // leaving the last pixel for the bottom line.
        const int y = 1 + p.row * rowHeight;
        c.bounds = c.frameRect = c.textRect = {p.left, y, p.right, y + rowHeight};
        // The style's address tells values from labels. Only the text area shrinks: the payee's
        // text ends at 213 while its cell still reaches 216.
        if (p.style != &labelStyle_)
            c.textRect.right -= valueGap;
        c.style = p.style;
        c.enabled = false;
    }
    // The account and category labels are missing here because their wording depends on the
    // transaction; fill sets them.
    at(payeeLabel).text = u"Payee ";
    at(dateLabel).text = u"Date ";
    at(statusLabel).text = u"Status ";
    at(amountLabel).text = u"Amount ";
    at(referenceLabel).text = u"Ref ";
}

// Sets all the value texts, the two changing labels and the amount's style on every call, so
// nothing of the transaction shown before remains.
void TransactionDetailsPane::fill(const Transaction& t, Duplicate duplicate)
{
    RecordStore& store = Screen::store();
    // An id with no account gives an empty name instead of failing; payee and category below do
    // the same.
    auto accountName = [&](RecordId id) {
        const Account* a = store.accounts().FindById(id);
        return a ? a->name : std::u16string();
    };
    const Payee* payee = store.payees().FindById(t.payeeId);
    at(payeeValue).text = payee ? payee->name : std::u16string();
    // A transfer account id other than 0 makes this a transfer: the third row then names that
    // account, and the category id is not looked at.
    const bool transfer = t.transferAccountId != 0;
    at(accountLabel).text = transfer ? u"From " : u"Account ";
    at(accountValue).text = accountName(t.accountId);
    at(categoryLabel).text = transfer ? u"To " : u"Category ";
    if (transfer) {
        at(categoryValue).text = accountName(t.transferAccountId);
    } else {
        const Category* category = store.categories().FindById(t.categoryId);
        at(categoryValue).text = category ? category->name : std::u16string();
    }
    // The id, not the date, decides: 0 marks a transaction that is not in a table, which shows
    // today.
    at(dateValue).text = t.id == 0 ? FormatShortDate(Today()) : dateText(t.date);
    at(statusValue).text = duplicate == Duplicate::Yes ? u"Duplicate" : statusName(t.status);
    at(amountValue).text = FormatAmount(t.amount);
    // Chosen anew each time, since the last transaction may have left the cell red. An amount of 0
    // takes the normal blue.
    at(amountValue).style = t.amount < 0 ? &negativeValueStyle_ : &rightValueStyle_;
    at(referenceValue).text = t.reference.str();
}

} // namespace qm::shell
