// The register's grid, the texts of a transaction's two lines, and the status menu.

#include "shell/widgets/RegisterPane.h"

#include "shell/Canvas.h"
#include "shell/Looks.h"
#include "shell/ProgramMessage.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "shell/widgets/TransactionTexts.h"

namespace qm::shell {

namespace {

constexpr auto left = gfx::HorizontalAlign::Left;
constexpr auto centre = gfx::HorizontalAlign::Centre;
constexpr auto right = gfx::HorizontalAlign::Right;

// Any status other than cleared or reconciled leaves the cell blank.
std::u16string statusText(TransactionStatus status)
{
    switch (status) {
    case statusCleared:
        return u"C";
    case statusReconciled:
        return u"R";
    default:
        return u"";
    }
}

} // namespace

RegisterPane::RegisterPane()
    : looks_({left, left, centre, right}, {left, left, centre, right})
{
    paneStyle_ = shell::looks::framed(shell::looks::white);
    style = &paneStyle_;
    layOut(shell::fullScreenList({44, 90, 20, 64}, 2));
    const char16_t* headers[] = {u"Date/Ref", u"Payee/Category", u"S/X", u"Amt/Balance"};
    for (int column = 0; column < columnCount; ++column) {
        cellAt(0, column)->text = headers[column];
        cellAt(0, column)->style = looks_.header(column);
    }
}

// Writes two grid rows for one record: row must be the record's first line, and row + 1 takes the
// reference, category and balance. Without a transaction it returns false before touching a cell.
bool RegisterPane::fillRecord(int record, int row)
{
    const Transaction* t = transactionAt(record);
    if (!t)
        return false;
    cellAt(row, dateColumn)->text = dateText(t->date);
    cellAt(row, payeeColumn)->text = t->payee.str();
    // The duplicate mark is added after the status letter, so it stands alone when the status has
    // no letter.
    cellAt(row, statusColumn)->text = statusText(t->status) + (isDuplicate(*t) ? duplicateMark : u"");
    cellAt(row, amountColumn)->text = FormatAmount(t->amount);
    cellAt(row + 1, dateColumn)->text = referenceText(*t);
    cellAt(row + 1, payeeColumn)->text = categoryOrTransferText(*t);
    cellAt(row + 1, statusColumn)->text = t->splitCount >= 1 ? std::u16string(splitMark) : u"";
    cellAt(row + 1, amountColumn)->text = FormatAmount(balanceAt(record));
    return true;
}

void RegisterPane::styleRow(int row)
{
    // 0 on a transaction's first line, 1 on its second: with one header row, rows 1 and 2 give 0
    // and 1, rows 3 and 4 again 0 and 1.
    const int line = (row - headerRows()) % 2;
    const LineLook look = line == 0 ? LineLook::First : LineLook::Second;
    const Selection selection = isRowSelected(row) ? Selection::Yes : Selection::No;
    for (int column = 0; column < amountColumn; ++column)
        cellAt(row, column)->style = looks_.line(look, selection, column);
    // Stepping back to the first line makes both lines of a pair ask for the same record.
    const int record = recordOfRow(row - line);
    // The sign decides the colour, from the amount on the first line and the running balance on
    // the second, so one may be red without the other. A row without a record counts as 0 and
    // keeps the normal look, with no transaction looked up.
    const Amount shown = record < 0 ? 0 : line == 0 ? transactionAt(record)->amount : balanceAt(record);
    cellAt(row, amountColumn)->style =
        shown < 0 ? looks_.negative(look, selection) : looks_.line(look, selection, amountColumn);
}

bool RegisterPane::activateSelection(gfx::Point p)
{
    const int cellIndex = hitTest(p);
    const int row = cellIndex < 0 ? -1 : cellIndex / columns();
    // Cells are numbered row by row: with four columns, cell 6 is row 1, column 2, the status
    // cell. The line test leaves out the split mark, which shares that column on the second line.
    const bool onStatus = cellIndex >= 0 && cellIndex % columns() == statusColumn && (row - headerRows()) % 2 == 0;
    // The tapped row must belong to the record already selected; other taps go on to the base
    // class.
    if (onStatus && statusChanges_ == StatusChanges::Allowed && selectedId() != 0 && recordOfRow(row) == selected) {
        trackStatusMenu(*cellAt(row, statusColumn));
        // The tap is used up even when the menu was dismissed.
        return true;
    }
    return TransactionViewList::activateSelection(p);
}

void RegisterPane::trackStatusMenu(const shell::Pane& cell)
{
    shell::ScreenHost& host = shell::Screen::host();
    const Transaction* shown = table().FindById(selectedId());
    if (!shown)
        return;
    // The edit forms share the menu and leave their own status ticked: the tick goes to the row's.
    host.checkOnly(shell::menus::status, int(shown->status));
    // The menu's item numbers are the status values themselves, which is why the tick above and
    // the result below need only a cast. 0 means that nothing was chosen.
    const int chosen = host.trackMenuUnder(shell::menus::status, cell);
    if (chosen == 0)
        return;
    RecordStore& store = shell::Screen::store();
    // Looked up again: the table may have changed while the menu was open.
    Transaction* entry = table().FindById(selectedId());
    if (!entry)
        return;
    // Kept so that a failed update can put the entry back; the new status is written into the
    // table's own entry before the store is asked to save it.
    const TransactionStatus old = entry->status;
    entry->status = TransactionStatus(chosen);
    if (!store.UpdateTransactionRecord(*entry)) {
        entry->status = old;
        shell::showProgramMessage(u"The status could not be changed.", ui::MessageIcon::Warning);
        return;
    }
    // Reached only after a successful update; the rows are filled again last, from the refreshed
    // data.
    store.Refresh(Reload::No);
    refillInPlace();
}

} // namespace qm::shell
