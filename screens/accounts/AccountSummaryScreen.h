#pragma once
// Screen 0, the home screen: every account with its current balance in a list grouped as the
// user chose ("by Name", "by Type", "by Group" in the "Actions" menu), the total of them all, and
// the commands that start from an account: new, edit and reconcile, delete, transfer, its
// register, its totals in a popup, and the category list and graphs.

#include "screens/accounts/AccountSummaryListPane.h"
#include "screens/accounts/ScreenParts.h"
#include "shell/ButtonStrip.h"
#include "shell/CompositePane.h"
#include "shell/Screen.h"

namespace qm::accounts {

class AccountSummaryScreen : public StripScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

private:
    // The items of the "Actions" menu (popup menu 0).
    enum MenuItem {
        byName = 1,
        byType = 2,
        byGroup = 3,
        newAccount = 5,
        editAndReconcile = 6,
        deleteAccount = 7,
        transferMoney = 9,
    };

    void trackActionsMenu();
    void actOnButton(int image) override;
    void actOnCell(int cell) override;
    void sortBy(int item);
    void showAccountInformation();
    void openRegister();

    shell::ScreenHost* host_ = nullptr;
    shell::CompositePane* title_ = nullptr;
    AccountSummaryListPane* list_ = nullptr;
    shell::ButtonStrip* strip_ = nullptr;
    shell::Canvas* titleCanvas_ = nullptr;
    shell::Canvas* listCanvas_ = nullptr;
    shell::Canvas* stripCanvas_ = nullptr;
    int checkedSortItem_ = byGroup;
    MenuTitleLooks titleLooks_;
};

} // namespace qm::accounts
