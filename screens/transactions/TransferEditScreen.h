#pragma once
// Screen 10: creates, edits, copies and deletes a transfer, money moved from one account (From)
// to another (To), stored as a transaction in one of them with its other half in the other; it
// also edits balance adjustments and opening balances, whose From and To are their own account
// (nothing refuses choosing one account twice: the record is then such an adjustment, without
// another half). Below the form, "Previous Similar Transactions" lists the earlier transfers of
// the From account, from which Copy takes one. While the screen is shown the menu bar offers only
// the check mark (save and leave) and the cross (leave without saving).
//
// A transfer never has split lines: the store's pending-splits list is emptied when the screen
// starts an entry and again right before it saves, and the record is saved with no split count,
// also when it came from a file that gave it one.

#include "screens/transactions/EntryEditScreen.h"
#include "screens/transactions/TransferFormPane.h"

namespace qm::transactions {

class TransferEditScreen : public EntryEditScreen {
public:
    TransferEditScreen();
    void build(shell::ScreenHost& host) override;

    // Presets From with the account; a transfer has no reference to preset.
    void presetNew(RecordId account, std::u16string_view reference) override;

private:
    void load(int argument) override;
    // Lists the real transfers of the From account.
    void refreshList(shell::Repaint repaint) override;
    std::u16string_view missingChoice() const override;
    void prepareToStore() override;
    // A copy is a new movement of today.
    void madeCopy() override;
    // Unlike the transaction edit screen, New keeps the list as it is, to copy from.
    void startNew() override;
    void actOnOwnCell(shell::CompositePane& pane, int cell) override;

    TransferFormPane* form_ = nullptr;
};

} // namespace qm::transactions
