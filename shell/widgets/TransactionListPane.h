#pragma once
// The one-line transaction list: date, payee or category, and amount of each transaction under a
// header. The register's Payee and Category views use it with 16 transactions on show; the edit
// screens build it at their own sizes. Its mode sets what column 1 shows.

#include "shell/widgets/TransactionRowLooks.h"
#include "shell/widgets/TransactionViewList.h"

namespace qm::shell {

enum class ListMode { Payee = 0, Category = 1 };

class TransactionListPane : public TransactionViewList {
public:
    // grid: one header row and three columns: date, payee or category, amount.
    explicit TransactionListPane(const shell::GridLayout& grid);

    void setMode(ListMode mode);

protected:
    bool fillRecord(int record, int row) override;
    void styleRow(int row) override;

private:
    shell::PaneStyle paneStyle_;
    TransactionRowLooks looks_;
    ListMode mode_ = ListMode::Payee;
};

} // namespace qm::shell
