#pragma once
// Screen 7, the register: the transactions of the current account, or of all accounts, in the
// view checked in the views menu (popup menu 4): Detail shows the two-line register with running
// balances, Payee and Category the one-line list. The title picks the account and the view; the
// strip starts a new transaction or transfer, edits, deletes or copies the current transaction,
// shows its details, and goes back.

#include "screens/accounts/ScreenParts.h"
#include "screens/transactions/RegisterPane.h"
#include "screens/transactions/TransactionListPane.h"
#include "shell/CompositePane.h"
#include "shell/Screen.h"

namespace qm::transactions {

class TransactionsScreen : public accounts::StripScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

private:
    // The items of the views menu.
    enum RegisterView { detailView = 1, payeeView = 2, categoryView = 3 };

    // The list of the current view.
    TransactionViewList& visibleList();
    // Resets the visible list's filter to the current account's transactions.
    void setUpFilter();
    void chooseAccount();
    void trackViewsMenu();
    void actOnButton(int image) override;
    void actOnCell(int cell) override;
    void startNew();
    void editCurrent();
    void deleteCurrent();
    void copyCurrent();

    shell::ScreenHost* host_ = nullptr;
    RegisterPane* register_ = nullptr;
    TransactionListPane* list_ = nullptr;
    shell::CompositePane* title_ = nullptr;
    shell::ButtonStrip* strip_ = nullptr;
    shell::Canvas* titleCanvas_ = nullptr;
    shell::Canvas* listCanvas_ = nullptr;
    shell::Canvas* stripCanvas_ = nullptr;
    RegisterView view_ = detailView;
    gfx::Rect viewsCell_; // on the host window
    accounts::MenuTitleLooks titleLooks_;
};

} // namespace qm::transactions
