// Filling a transaction list from its table and keeping the session's current transaction.

#include "shell/widgets/TransactionViewList.h"

#include "shell/Screen.h"
#include "store/RegisterRows.h"

#include <algorithm>

namespace qm::shell {

// Keeps rows_, a list of positions into the table, in step with that table and turns grid rows
// into transactions. Reads pass through rows(), which collects again when the table's change count
// has moved, while reload and refillInPlace always collect. The selection is a position in rows_,
// and the session holds the matching transaction id, so reload can find it again after the
// positions shift.
TransactionTable& TransactionViewList::table() const
{
    return table_ ? *table_ : Screen::store().registerTable();
}

void TransactionViewList::collectRecords() const
{
    TransactionTable& shown = table();
    // The refresh builds on the rows already held, so it needs the same table, filter and undated
    // setting; otherwise, as on the first call, everything is collected anew.
    if (collectedFrom_ == &shown && collectedWith_ == filter_ && collectedUndated_ == undatedRows_)
        refreshRegisterRows(shown, filter_, undatedRows_, shown.FirstChangedSince(collectedAt_), rows_);
    else
        collectRegisterRows(shown, filter_, undatedRows_, rows_);
    collectedAt_ = shown.changeCount();
    collectedFrom_ = &shown;
    collectedWith_ = filter_;
    collectedUndated_ = undatedRows_;
}

const RegisterRows& TransactionViewList::rows() const
{
    // Only the change count is compared, so changing the filter alone does not collect again here.
    if (table().changeCount() != collectedAt_)
        collectRecords();
    return rows_;
}

void TransactionViewList::reload(shell::Repaint repaint)
{
    SessionState& session = Screen::session();
    collectRecords();
    const auto current = std::find(rows_.ids.begin(), rows_.ids.end(), session.currentTransactionId);
    int position = -1;
    // Id 0 means no current transaction and must not match a row.
    if (session.currentTransactionId != 0 && current != rows_.ids.end())
        position = int(current - rows_.ids.begin());
    else
        session.currentTransactionId = 0;
    showRecords(position, int(rows_.size()), repaint);
}

void TransactionViewList::refillInPlace()
{
    collectRecords();
    const int count = int(rows_.size());
    // A selection past the new end is dropped; the session's current id is left alone.
    if (selected >= count)
        selected = -1;
    // Allows one blank line after the last record: 40 records with 16 visible give a largest top
    // of 25, showing positions 25 to 40.
    top = std::clamp(top, 0, std::max(0, count - visibleRecords() + 1));
    setUpScrollBar(count);
    fillRows();
    invalidate(shell::Update::Later);
}

const Transaction* TransactionViewList::transactionAt(int record) const
{
    const RegisterRows& shown = rows();
    if (record < 0 || record >= int(shown.size()))
        return nullptr;
    return &table().At(shown.positions[std::size_t(record)]);
}

int TransactionViewList::recordOfRow(int row) const
{
    if (!isRecordRow(row))
        return -1;
    // With one header row, two lines per record and top 4, row 3 gives 4 + 2 / 2 = 5.
    const int record = top + (row - headerRows()) / linesPerRecord();
    return transactionAt(record) ? record : -1;
}

RecordId TransactionViewList::selectedId() const
{
    const Transaction* t = transactionAt(selected);
    return t ? t->id : 0;
}

ShownRow TransactionViewList::revealSelectedRow()
{
    revealSelection();
    const Transaction* t = transactionAt(selected);
    if (!t)
        return {};
    const int lastRecordRow = headerRows() + (visibleRecords() - 1) * linesPerRecord();
    // Keeps the row between the first and last record rows, so cellAt gets a row on show.
    const int row = std::clamp(headerRows() + (selected - top) * linesPerRecord(), headerRows(), lastRecordRow);
    return {.id = t->id, .markedDuplicate = isDuplicate(*t), .cell = cellAt(row, 0)->rectInHost(),
            .listBottom = rectInHost().bottom};
}

bool TransactionViewList::isDuplicate(const Transaction& t) const
{
    // The binary search relies on the caller's ids being sorted.
    return marks_ && std::binary_search(marks_->begin(), marks_->end(), t.id);
}

void TransactionViewList::selectionChanged()
{
    // Without a selection this stores 0, clearing the current transaction.
    Screen::session().currentTransactionId = selectedId();
}

bool TransactionViewList::activateSelection(gfx::Point)
{
    if (onActivate)
        onActivate();
    return true;
}

} // namespace qm::shell
