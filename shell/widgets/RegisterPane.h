#pragma once
// The register in the Detail view: two lines per transaction under a header, eight transactions
// on show. The first line holds date, payee, status and amount; the second the reference (or
// "TXFR" for a transfer without one), the category or [transfer account], "SP" for a split
// transaction and the running balance. With status changes allowed, a tap on the selected
// transaction's status cell opens the status menu.

#include "shell/widgets/TransactionRowLooks.h"
#include "shell/widgets/TransactionViewList.h"

namespace qm::shell {

enum class StatusChanges { Refused, Allowed };

class RegisterPane : public TransactionViewList {
public:
    RegisterPane();

    void setStatusChanges(StatusChanges changes) { statusChanges_ = changes; }

protected:
    bool fillRecord(int record, int row) override;
    void styleRow(int row) override;
    bool activateSelection(gfx::Point p) override;

private:
    // The four columns; each transaction shows on two lines (date over reference, payee over
    // category, status over the split mark, amount over the running balance).
    static constexpr int dateColumn = 0;
    static constexpr int payeeColumn = 1;
    static constexpr int statusColumn = 2;
    static constexpr int amountColumn = 3;
    static constexpr int columnCount = 4;

    // Sets the selected transaction's status to the one chosen in the status menu, opened below
    // the cell; a dismissed menu changes nothing.
    void trackStatusMenu(const shell::Pane& cell);

    shell::PaneStyle paneStyle_;
    TransactionRowLooks looks_;
    StatusChanges statusChanges_ = StatusChanges::Refused;
};

} // namespace qm::shell
