// The one-line transaction list's grid and texts.

#include "shell/widgets/TransactionListPane.h"

#include "shell/Looks.h"
#include "shell/widgets/TransactionTexts.h"

namespace qm::shell {

namespace {
// Fills a three-column grid with one row per transaction. The constructor sets the header texts
// and looks, fillRecord writes a row's texts and styleRow picks its cell looks. Both find the
// transaction through the base list's transactionAt, which first brings rows left behind by a
// table change up to date.
constexpr auto left = gfx::HorizontalAlign::Left;
constexpr auto centre = gfx::HorizontalAlign::Centre;
constexpr auto right = gfx::HorizontalAlign::Right;
constexpr int columnCount = 3;
} // namespace

TransactionListPane::TransactionListPane(const shell::GridLayout& grid)
    : looks_({left, centre, right}, {left, left, right})
{
    paneStyle_ = shell::looks::framed(shell::looks::white);
    style = &paneStyle_;
    layOut(grid);
    cellAt(0, 0)->text = u"Date";
    cellAt(0, 2)->text = u"Amount";
    // Cells point into looks_, whose vectors are filled only in its constructor, so the pointers
    // hold for the pane's life.
    for (int column = 0; column < columnCount; ++column)
        cellAt(0, column)->style = looks_.header(column);
    setMode(ListMode::Payee);
}

void TransactionListPane::setMode(ListMode mode)
{
    // Only the header changes here; rows already filled keep their text until fillRecord runs for
    // them again.
    mode_ = mode;
    cellAt(0, 1)->text = mode == ListMode::Payee ? u"Payee" : u"Category";
}

bool TransactionListPane::fillRecord(int record, int row)
{
    const Transaction* t = transactionAt(record);
    if (!t)
        return false;
    cellAt(row, 0)->text = dateText(t->date);
    cellAt(row, 1)->text = (isDuplicate(*t) ? duplicateMark + u" " : u"") +
                           (mode_ == ListMode::Payee ? t->payee.str() : categoryOrTransferText(*t));
    cellAt(row, 2)->text = FormatAmount(t->amount);
    return true;
}

void TransactionListPane::styleRow(int row)
{
    const int record = recordOfRow(row);
    // Striping follows the record, not the screen row, so a transaction keeps its colour while
    // scrolling: top 3, row 1 under one header row gives 3, the Second look.
    const int position = top + row - headerRows();
    const LineLook look = position % 2 == 0 ? LineLook::First : LineLook::Second;
    const Selection selection = isRowSelected(row) ? Selection::Yes : Selection::No;
    for (int column = 0; column < 2; ++column)
        cellAt(row, column)->style = looks_.line(look, selection, column);
    // Blank rows have record -1, which must be tested before transactionAt's result is
    // dereferenced.
    const bool negative = record >= 0 && transactionAt(record)->amount < 0;
    cellAt(row, 2)->style = negative ? looks_.negative(look, selection) : looks_.line(look, selection, 2);
}

} // namespace qm::shell
