#pragma once
// The one-line transaction list: date, payee or category, and amount of each transaction under a
// header. The register's Payee and Category views use it with 16 transactions on show; the edit
// screens build it at their own sizes. Its mode sets what column 1 shows.

#include "screens/transactions/TransactionRowLooks.h"
#include "screens/transactions/TransactionViewList.h"

namespace qm::transactions {

enum class ListMode { Payee = 0, Category = 1 };

class TransactionListPane : public TransactionViewList {
public:
    // place: the pane's bounds on its canvas; rowCount rows (the header among them) of rowHeight
    // pixels under a header of headerHeight; columnWidths: date, payee or category, amount.
    TransactionListPane(const gfx::Rect& place, int rowCount, int headerHeight, int rowHeight,
                        const int (&columnWidths)[3]);

    void setMode(ListMode mode);

protected:
    bool fillRecord(int record, int row) override;
    void styleRow(int row) override;

private:
    shell::PaneStyle paneStyle_;
    TransactionRowLooks looks_;
    ListMode mode_ = ListMode::Payee;
};

} // namespace qm::transactions
