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

#include "screens/transactions/EntryEditScreen.h"
#include "screens/transactions/TransactionFormPane.h"

namespace qm::transactions {

class TransactionEditScreen : public EntryEditScreen {
public:
    TransactionEditScreen();
    void build(shell::ScreenHost& host) override;

    void presetNew(RecordId account, std::u16string_view reference) override;

private:
    // Argument 0 loads the current transaction; the splits screen's returnFromSplits takes over
    // the lines it kept.
    void load(int argument) override;
    void refreshList(shell::Repaint repaint) override;
    std::u16string_view missingChoice() const override;
    void prepareToStore() override;
    void afterStore() override;
    // What a copy never takes from the transaction it was made from: its transfer account and its
    // other half.
    void madeCopy() override;
    void payeeChosen() override;
    void editAmount() override;
    void startNew() override;
    void actOnOwnCell(shell::CompositePane& pane, int cell) override;

    // "Split" in the emphasised font while the transaction has split lines.
    void showSplitMark();
    void openSplits();
    void chooseCategory();

    shell::CompositePane* titleBar_ = nullptr;
    TransactionFormPane* form_ = nullptr;
    shell::PaneStyle titleLook_;
    shell::PaneStyle splitLook_;
    // Whether the form was modified when the splits screen was opened.
    bool modifiedBeforeSplits_ = false;
};

} // namespace qm::transactions
