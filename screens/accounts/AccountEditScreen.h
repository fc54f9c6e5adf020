#pragma once
// Screen 2: creates a new account or edits the current one, shows its totals, and reconciles it
// against a statement. When the user enters a statement date or balance, saving brings the
// account's balance on that date to the statement balance with an adjustment (an opening balance
// for an account without transactions up to then) and marks every transaction up to that date
// reconciled. While it is shown the menu bar offers only the check mark (save and leave) and the
// cross (leave without saving).

#include "screens/accounts/AccountFormPane.h"
#include "screens/accounts/AccountInfoPane.h"
#include "shell/EditScreen.h"
#include "shell/Pane.h"
#include "store/Records.h"

namespace qm::accounts {

class AccountEditScreen : public shell::EditScreen {
public:
    void build(shell::ScreenHost& host) override;

private:
    // Entering loads the current account (a new one when there is none).
    void entered(int argument) override;
    // True when the account was stored (and reconciled when asked); false leaves the screen
    // as it is, after saying why unless the name belongs to another account.
    bool save();
    void saveAndLeave() override;
    void actOnButton(int image) override;
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    void startNewAccount();
    void deleteEditedAccount();
    void openRegister();
    void chooseType();
    void chooseBalanceDate();
    void editBalance();

    shell::Pane* title_ = nullptr;
    AccountFormPane* form_ = nullptr;
    AccountInfoPane* totals_ = nullptr;

    RecordId editedId_ = 0; // 0: a new account
};

} // namespace qm::accounts
