#pragma once
// Screen 0, the home screen: every account with its current balance in a list grouped as the
// user chose ("by Name", "by Type", "by Group" in the "Actions" menu), the total of them all, and
// the commands that start from an account: new, edit and reconcile, delete, transfer, its
// register, its totals in a popup, and the category list and graphs.

#include "screens/accounts/AccountSummaryListPane.h"
#include "shell/CompositePane.h"
#include "shell/ScreenHost.h"
#include "shell/StripScreen.h"

namespace qm::accounts {

class AccountSummaryScreen : public shell::StripScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

private:
    void trackActionsMenu();
    void actOnButton(int image) override;
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    void sortBy(shell::menus::AccountAction item);
    void showAccountInformation();
    void openRegister();

    shell::CompositePane* title_ = nullptr;
    AccountSummaryListPane* list_ = nullptr;
    shell::Canvas* listCanvas_ = nullptr;
    shell::menus::AccountAction checkedSortItem_ = shell::menus::AccountAction::byGroup;
};

} // namespace qm::accounts
