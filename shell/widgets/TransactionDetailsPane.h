#pragma once
// One transaction's particulars in five rows: payee, account (or From account of a transfer),
// category (or To account), date and status, amount and reference. Labels sit right aligned on the
// left of each value; the values are dark blue, an amount below zero red. The cells take no taps.

#include "shell/CompositePane.h"
#include "shell/PaneStyle.h"
#include "store/Records.h"

namespace qm::shell {

enum class Duplicate { No, Yes };

class TransactionDetailsPane : public shell::CompositePane {
public:
    static constexpr int width = 218;
    static constexpr int height = 62;

    TransactionDetailsPane();

    // Shows t; a default Transaction (one not found) shows empty names, today's date, "Pending"
    // and 0.00. A duplicate (of the QIF import) shows "Duplicate" in place of its status.
    void fill(const Transaction& t, Duplicate duplicate = Duplicate::No);

private:
    // The cells, in rows top to bottom and left to right.
    enum Cell {
        payeeLabel, payeeValue,
        accountLabel, accountValue,
        categoryLabel, categoryValue,
        dateLabel, dateValue, statusLabel, statusValue,
        amountLabel, amountValue, referenceLabel, referenceValue,
        cellCount,
    };

    Pane& at(Cell c) { return *cell(c); }

    shell::PaneStyle frameStyle_;
    shell::PaneStyle labelStyle_;
    shell::PaneStyle leftValueStyle_;
    shell::PaneStyle rightValueStyle_;
    shell::PaneStyle negativeValueStyle_;
};

} // namespace qm::shell
