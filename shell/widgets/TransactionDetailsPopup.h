#pragma once
// Screen 9: the small popup with one transaction's details that a transaction list opens below
// (or above) its selected row. It is never the current screen; a tap outside it closes it.

#include "shell/Screen.h"
#include "shell/widgets/TransactionDetailsPane.h"
#include "shell/widgets/TransactionViewList.h"
#include "store/TransactionTable.h"

namespace qm::shell {

class TransactionDetailsPopup : public shell::Screen {
public:
    void build(shell::ScreenHost& host) override;
    // Entering fills the pane with the transaction of the table.
    void activate(shell::Activation activation, int argument) override;

    void setTransaction(TransactionTable& table, RecordId id, Duplicate duplicate = Duplicate::No)
    {
        table_ = &table;
        id_ = id;
        duplicate_ = duplicate;
    }

    // Shows the details of the row's transaction of table under the row's cell, or above it when
    // the list ends less than the popup's height below; without a transaction asks the user to
    // select one.
    static void showFor(TransactionTable& table, const ShownRow& row);

private:
    TransactionDetailsPane* pane_ = nullptr;
    shell::Canvas* canvas_ = nullptr;
    TransactionTable* table_ = nullptr; // none: the register
    RecordId id_ = 0;
    Duplicate duplicate_ = Duplicate::No;
};

} // namespace qm::shell
