#pragma once
// The list of the splits screen: the split lines of the transaction being edited, one a row, with
// the category's full name and the amount; twelve lines on show under a header. It works on its
// own copy of the lines, which the splits screen hands back to the edit screen when the user
// keeps them.
//
// One tap on a row selects it and starts the change of the tapped column: the category (column 0,
// or the drop arrow of the selected row) in the category drop-down, the amount (column 2) on the
// calculator. A row past the last line stands for a new line: what is chosen there is appended as
// the next line, whichever empty row was tapped. Every tap on a row marks the list modified, also
// when nothing is chosen in the end.

#include "shell/ListPane.h"
#include "shell/PaneStyle.h"
#include "store/SplitList.h"

namespace qm::transactions {

class SplitListPane : public shell::ListPane {
public:
    static constexpr int width = 232;
    static constexpr int height = 210;

    SplitListPane();

    // The lines to edit, which take the transaction's key.
    void load(const SplitList& lines, RecordKey transactionKey);
    const SplitList& lines() const { return lines_; }

    // Shows the lines from the first, with no line selected and the list not modified.
    void reload(shell::Repaint repaint) override;
    // Removes the selected line, if any; the list counts as modified either way.
    void removeSelected();
    // Removes every line (and the list's key).
    void clearAll();

    bool modified = false;

protected:
    bool fillRecord(int record, int row) override;
    void styleRow(int row) override;
    bool activateSelection(gfx::Point p) override;

private:
    enum Column { categoryColumn, arrowColumn, amountColumn, columnCount };

    // Shows the lines again from the same first line, keeping the selection, and repaints.
    void refill();
    void chooseCategory(int row);
    void editAmount(int row);
    // Appends the scratch line as the next line and selects it.
    void appendScratch();

    SplitList lines_;
    Split scratch_;
    shell::PaneStyle listStyle_;
    shell::PaneStyle headerStyle_;
    // Per column, for lines at even and at odd positions.
    shell::PaneStyle evenStyles_[columnCount];
    shell::PaneStyle oddStyles_[columnCount];
    // The drop arrow of the selected line, ruled as the other cells.
    shell::PaneStyle arrowStyle_;
};

} // namespace qm::transactions
