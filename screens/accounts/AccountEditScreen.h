#pragma once
// Screen 2: creates a new account or edits the current one, shows its totals, and reconciles it
// against a statement. When the user enters a statement date or balance, saving brings the
// account's balance on that date to the statement balance with an adjustment (an opening balance
// for an account without transactions up to then) and marks every transaction up to that date
// reconciled. While it is shown the menu bar offers only the check mark (save and leave) and the
// cross (leave without saving).
//
// The modified flag is cleared at every activation and set by any change the user starts on the
// form; saving happens only when it is set, and the screen is left only after a successful save.

#include "screens/accounts/AccountFormPane.h"
#include "screens/accounts/AccountInfoPane.h"
#include "screens/accounts/ScreenParts.h"
#include "shell/ButtonStrip.h"
#include "shell/Pane.h"
#include "shell/PaneStyle.h"
#include "shell/Screen.h"
#include "store/Records.h"

namespace qm::accounts {

class AccountEditScreen : public EditScreen {
public:
    void build(shell::ScreenHost& host) override;
    // Entering loads the current account (a new one when there is none).
    void activate(shell::Activation activation, int argument) override;

private:
    // True when the account was stored (and reconciled when asked); false leaves the screen
    // as it is, after saying why unless the name belongs to another account.
    bool save();
    void saveAndLeave() override;
    void actOnButton(int image) override;
    void actOnCell(int cell) override;
    void startNewAccount();
    void deleteEditedAccount();
    void openRegister();
    void chooseType();
    void chooseBalanceDate();
    void editBalance();
    void beginTextEdit(shell::Pane& cell);

    shell::Pane* title_ = nullptr;
    AccountFormPane* form_ = nullptr;
    AccountInfoPane* totals_ = nullptr;
    shell::ButtonStrip* strip_ = nullptr;
    shell::Canvas* titleCanvas_ = nullptr;
    shell::Canvas* formCanvas_ = nullptr;
    shell::Canvas* totalsCanvas_ = nullptr;
    shell::Canvas* stripCanvas_ = nullptr;
    shell::PaneStyle titleStyle_;

    RecordId editedId_ = 0; // 0: a new account
};

} // namespace qm::accounts
