#pragma once
// The list of the account summary: every account with its current balance, grouped by account
// type or account group with a sub total after each group, or plainly by name, and the total of
// all current balances in the footer. Only account rows can be selected; selecting one makes it
// the current account, and activating it (a tap on the selected row, or a double tap) opens its
// register through the callback the screen gives.
//
// Rows alternate white and light green by the record's position in the whole list (group and
// sub-total records count too), so a record keeps its colour when the list scrolls.

#include "shell/ListPane.h"
#include "shell/PaneStyle.h"
#include "store/AccountSummary.h"
#include "store/RecordStore.h"

#include <functional>
#include <string>
#include <vector>

namespace qm::accounts {

class AccountSummaryListPane : public shell::ListPane {
public:
    static constexpr int width = 232;
    static constexpr int height = 208;

    // onOpen runs when an account row is activated; it is then the selected, current account.
    explicit AccountSummaryListPane(std::function<void()> onOpen);

    // Sorts the account table by the session's account order and rebuilds the records from it.
    void reload(shell::Repaint repaint) override;

protected:
    bool fillRecord(int record, int row) override;
    void styleRow(int row) override;
    void selectionChanged() override;
    bool activateSelection(gfx::Point p) override;

private:
    using Kind = AccountSummaryRow::Kind;
    using Record = AccountSummaryRow;

    static constexpr int rowCount = 17;
    static constexpr int footerRow = rowCount - 1;

    const Record* recordOfRow(int row) const;

    std::function<void()> onOpen_;
    std::vector<Record> records_;

    shell::PaneStyle paneStyle_;
    shell::PaneStyle headerName_;
    shell::PaneStyle headerBalance_;
    shell::PaneStyle footerLabel_;
    shell::PaneStyle footerAmount_;
    shell::PaneStyle footerAmountNegative_;
    shell::PaneStyle group_;
    shell::PaneStyle subTotalLabel_;
    shell::PaneStyle subTotalAmount_;
    shell::PaneStyle subTotalAmountNegative_;
    // Account rows, by parity of the record's position: [0] even (white), [1] odd (green).
    shell::PaneStyle name_[2];
    shell::PaneStyle balance_[2];
    shell::PaneStyle balanceNegative_[2];
    shell::PaneStyle nameSelected_;
    shell::PaneStyle balanceSelected_;
    shell::PaneStyle balanceSelectedNegative_;
};

} // namespace qm::accounts
