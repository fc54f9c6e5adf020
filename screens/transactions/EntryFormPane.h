#pragma once
// The form of the two entry screens, the transaction and the transfer edit screen: 18 cells in
// five rows over a copy of the Transaction being edited. Rows 1 and 2 name the accounts and the
// category (a transaction) or the From and To accounts (a transfer); the other fields are the
// same on both forms, and so is the first step of saving, which takes the payee from its cell.
//
//   row 0   "Payee :"     payee name                                    [v]
//   row 1   row 1 label   account name (or From)                        [v]
//   row 2   row 2 label   category name (or To)                         [v]
//   row 3   "Date :"      date            "Status :"  Pending / Cleared / Reconciled
//   row 4   "Amount :"    amount          "Ref :"     reference
//
// Labels are right aligned; the three names sit in fields open on the right, under their drop
// arrows; date, status, amount and reference in boxed fields, right aligned; an amount below
// zero is red. The screen hands the value cells to the input controls and reads back the cells
// the user typed into (payee, amount, reference) when it saves.

#include "shell/FormPane.h"
#include "shell/PaneStyle.h"
#include "store/RecordStore.h"

#include <string_view>

namespace qm::ui {
class PopupMenu;
}

namespace qm::transactions {

class EntryFormPane : public shell::FormPane {
public:
    static constexpr int width = 232;
    static constexpr int height = 106;

    // The cells; cell 14 is none of them and stays hidden.
    enum Cell {
        accountLabel, accountValue,
        categoryLabel, categoryValue,
        payeeLabel, payeeValue,
        dateLabel, dateValue,
        amountLabel, amountValue,
        referenceLabel, referenceValue,
        statusLabel, statusValue,
        unusedCell,
        accountArrow, categoryArrow, payeeArrow,
        cellCount
    };

    // The labels of rows 1 and 2; statusMenu is the host's status menu, whose check mark follows
    // the status shown.
    EntryFormPane(std::u16string_view accountRowLabel, std::u16string_view categoryRowLabel,
                  ui::PopupMenu& statusMenu);

    Transaction& transaction() { return transaction_; }
    const Transaction& transaction() const { return transaction_; }

    // The setters store a value in the record and show it in its cell, which is drawn anew.
    void setDate(CalendarDate date);
    void setAmount(Amount amount);
    // Cut to the length a reference holds.
    void setReference(std::u16string_view reference);
    // 'P', '*' or 'X'; any other status shows "Pending".
    void setStatus(TransactionStatus status);
    // The payee's name, empty when there is no payee with that id.
    void setPayee(RecordId id);

    // The first step of saving: the payee typed into the Payee cell is found by its exact name,
    // added to the store when there is none, and named in the record; an empty cell leaves the
    // record without a payee. A new payee stays even when the save is then refused.
    void takePayee(RecordStore& store);
    // The reference typed into its cell, and the amount its cell shows (0 when unreadable).
    void takeReferenceAndAmount();

protected:
    // The amount the Amount cell shows for the one stored; the same unless a form says otherwise.
    virtual Amount shownAmount(Amount stored) const { return stored; }
    // Empties the date, amount, reference and status cells and makes the record a new one.
    void clearFields();
    // Shows every field of the record but those of rows 1 and 2, the payee by its text.
    void showCommonFields();
    // Shows text in the cell and draws the cell anew.
    void show(Cell cell, std::u16string_view text);
    Transaction transaction_;

private:
    ui::PopupMenu& statusMenu_;
    shell::PaneStyle labelStyle_;
    shell::PaneStyle nameStyle_;
    shell::PaneStyle numberStyle_;
    shell::PaneStyle negativeNumberStyle_;
    shell::PaneStyle arrowStyle_;
};

} // namespace qm::transactions
