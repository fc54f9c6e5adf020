#pragma once
// Screen 7, the register: the transactions of the current account, or of all accounts, in the
// view checked in the views menu (popup menu 4): Detail shows the two-line register with running
// balances, Payee and Category the one-line list. The title picks the account and the view; the
// strip starts a new transaction or transfer, edits, deletes or copies the current transaction,
// shows its details, and goes back.

#include "shell/CompositePane.h"
#include "shell/ScreenHost.h"
#include "shell/StripScreen.h"
#include "shell/widgets/RegisterPane.h"
#include "shell/widgets/TransactionListPane.h"

namespace qm::transactions {

class TransactionsScreen : public shell::StripScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

private:
    using RegisterView = shell::menus::Grouping;

    // The list of the current view.
    shell::TransactionViewList& visibleList();
    // Resets the visible list's filter to the current account's transactions.
    void setUpFilter();
    // The details popup beside the list's selected row.
    void showDetails(shell::TransactionViewList& list);
    void chooseAccount();
    void trackViewsMenu();
    void actOnButton(int image) override;
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    void startNew();
    void editCurrent();
    void deleteCurrent();
    void copyCurrent();
    // The screen that edits t: the transfer screen for a transaction with a transfer account.
    static int entryScreenOf(const Transaction& t);

    shell::RegisterPane* register_ = nullptr;
    shell::TransactionListPane* list_ = nullptr;
    shell::CompositePane* title_ = nullptr;
    shell::ButtonStrip* strip_ = nullptr;
    shell::Canvas* listCanvas_ = nullptr;
    RegisterView view_ = RegisterView::detail;
};

} // namespace qm::transactions
