#pragma once
// Screen 8: enters a new transaction, edits a plain or split one, or fills the one being edited
// from a past transaction. Below the form, "Previous Similar Transactions" lists the transactions
// of the same payee in every account (transfers left out), from which Copy takes one. The title's
// "Split" cell, and the category and amount cells of a split transaction, open the splits screen,
// which returns here with the lines the user kept; the amount becomes their sum. While the screen
// is shown the menu bar offers only the check mark (save and leave) and the cross (leave without
// saving).
//
// The lines of the transaction being edited stay with its form, also while the splits screen is
// open, and go into the store's pending-splits list only for the one call that saves the
// transaction. So lines of an edit that ends without a save, whichever way the user leaves (the
// cross, New, Delete, a menu command on the splits screen), never reach another transaction.

#include "screens/transactions/TransactionFormPane.h"
#include "screens/transactions/TransactionListPane.h"
#include "shell/EditScreen.h"
#include "shell/EntryScreen.h"

namespace qm::transactions {

class TransactionEditScreen : public shell::EditScreen, public shell::EntryScreen {
public:
    void build(shell::ScreenHost& host) override;

    void presetNew(RecordId account, std::u16string_view reference) override;
    void turnIntoCopy() override;

private:
    // Argument 0 loads the current transaction (a new one when there is none); the splits
    // screen's returnFromSplits takes over the lines it kept.
    void entered(int argument) override;
    void left() override;
    void saveAndLeave() override;
    // True when the transaction was stored; false, after saying why, leaves the screen as it is.
    bool save();
    void actOnButton(int image) override;
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    void actOnFormCell(int cell, gfx::Point p);

    void showTitle();
    // "Split" in the emphasised font while the transaction has split lines.
    void showSplitMark();
    // Lists the past transactions of the form's payee.
    void refreshList(shell::Repaint repaint);
    void openSplits();
    void chooseAccount();
    void chooseCategory();
    void chooseDate(gfx::Point p);
    void editAmount();
    void chooseStatus(gfx::Point p);
    void choosePayee();
    void startNew();
    void deleteEdited();
    void copySelected();
    // What a copy never takes from the transaction it was made from: its transfer account and its
    // other half.
    void dropTransferFields();

    shell::CompositePane* title_ = nullptr;
    TransactionFormPane* form_ = nullptr;
    TransactionListPane* list_ = nullptr;
    shell::PaneStyle titleLook_;
    shell::PaneStyle splitLook_;
    shell::PaneStyle listTitleLook_;
    // Whether the form was modified when the splits screen was opened.
    bool modifiedBeforeSplits_ = false;
};

} // namespace qm::transactions
