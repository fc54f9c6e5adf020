#pragma once
// Screen 1: the small popup with one account's totals that the account summary opens below (or
// above) the selected row. It is never the current screen: the summary enters it and runs it as
// a popup, which a tap outside closes.

#include "screens/accounts/AccountInfoPane.h"
#include "shell/Screen.h"

namespace qm::accounts {

class AccountInfoPopup : public shell::Screen {
public:
    static constexpr int width = 218;
    static constexpr int height = 76;

    void build(shell::ScreenHost& host) override;
    // Entering fills the pane for the current account.
    void activate(shell::Activation activation, int argument) override;

private:
    AccountInfoPane* pane_ = nullptr;
    shell::Canvas* canvas_ = nullptr;
};

} // namespace qm::accounts
