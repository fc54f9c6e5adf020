#pragma once
// What the register and the one-line transaction list share: the table they show (the register
// unless told otherwise), the filter that picks their transactions, and the rows built from the
// filtered view: positions in the table and running balances, so that a refill of a large
// account's rows copies no transaction. A change of the table moves its entries, so rows read
// after one are brought up to date first (from the first entry the change moved). In the register transactions without a date get no row
// but count in the running balance; the holding area of an import shows them (with no date), so
// that they can be looked at and deleted.
// Selecting a row makes its transaction the session's current one; a refill that no longer holds
// the current transaction clears it. Activating a row tells the owning screen (onActivate), which
// opens the details popup. Transactions marked as duplicates show "=" in the status column of the
// register and before the one-line list's payee or category.

#include "shell/ListPane.h"
#include "store/RecordStore.h"
#include "store/RegisterRows.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qm::shell {

using qm::UndatedRows;

// A row of a transaction list as the list shows it, in host-window coordinates.
struct ShownRow {
    RecordId id = 0; // 0: no transaction selected
    bool markedDuplicate = false;
    gfx::Rect cell;     // its first cell, kept within the rows on show; empty without a selection
    int listBottom = 0; // the list's bottom edge
};

class TransactionViewList : public shell::ListPane {
public:
    void setTable(TransactionTable& table) { table_ = &table; }
    void setUndatedRows(UndatedRows rows) { undatedRows_ = rows; }
    TransactionTable& table() const;
    TransactionFilter& filter() { return filter_; }

    // Fills the view through the filter, selects the current transaction as the last visible row
    // (or clears it and shows the top), sets up the scroll bar and fills the rows.
    void reload(shell::Repaint repaint) override;
    // Fills the view again after a change of one of its transactions, keeping the scroll
    // position and the selection, and repaints.
    void refillInPlace();

    // The number of transactions the list shows.
    std::size_t recordCount() const { return rows().size(); }
    // The selected transaction's id; 0 when none.
    RecordId selectedId() const;
    // The transactions the list marks as duplicates (the QIF import's holding area): sorted ids,
    // kept by the caller for as long as the list shows them; none marks nothing.
    void setDuplicateMarks(const DuplicateMarks* marks) { marks_ = marks; }
    bool isDuplicate(const Transaction& t) const;
    // The selected row, scrolled into view first, as the details popup opens beside it.
    ShownRow revealSelectedRow();

    // What activating a row (a tap on the selected row, or a double tap) does; nothing when unset.
    std::function<void()> onActivate;

protected:
    // The transaction of record, or null past the end.
    const Transaction* transactionAt(int record) const;
    // The running balance of the view up to and including record's transaction.
    Amount balanceAt(int record) const { return rows().balances[std::size_t(record)]; }
    // The record whose first row is row; -1 for a row without a transaction.
    int recordOfRow(int row) const;

    void selectionChanged() override;
    bool activateSelection(gfx::Point p) override;

private:
    // Builds the rows from the filtered view.
    void collectRecords() const;
    // The rows, collected again first if the table changed since.
    const RegisterRows& rows() const;

    TransactionTable* table_ = nullptr; // none: the register
    UndatedRows undatedRows_ = UndatedRows::Hidden;
    TransactionFilter filter_;
    // The list's own positions, so that a later filter of the same table by another screen does
    // not change what this list shows; and what they were collected from, so that after a change
    // of the same view only what changed is read again.
    mutable RegisterRows rows_;
    mutable std::uint64_t collectedAt_ = 0;
    mutable const TransactionTable* collectedFrom_ = nullptr;
    mutable TransactionFilter collectedWith_;
    mutable UndatedRows collectedUndated_ = UndatedRows::Hidden;
    const DuplicateMarks* marks_ = nullptr;
};

} // namespace qm::shell
