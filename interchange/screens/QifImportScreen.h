#pragma once
// Screen 12, the QIF import: transactions read from an 8-bit QIF file wait in the import table
// (the holding area, flag syncImported) until the user accepts them into an account, deletes
// single ones or discards them all. The list shows them in the view checked in popup menu 7
// (Detail, Payee or Category), of the current account (with those that name none) or of all.
//
// Every transaction that looks like one already held (ImportAcceptance.h) is marked "=" in the
// list and "Duplicate" in its details, and is accepted only when the user says so. Acceptance asks
// all its questions first and then clears and accepts in one store batch: a write that fails
// changes nothing and says so.

#include "interchange/screens/QifScreen.h"
#include "shell/widgets/RegisterPane.h"
#include "store/ImportAcceptance.h"

namespace qm::interchange {

class QifImportScreen : public QifScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

private:
    enum class Accepted { No, Yes };

    void actOnButton(int image) override;
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    void actOnMenu(int item);
    shell::TransactionViewList& visibleList();
    // The visible list's filter, of the current account (and the transactions without one).
    void setUpView();
    // The duplicate marks anew for the current account.
    void markDuplicates();
    void importFile();
    void deleteCurrent();
    void acceptWithStrip();
    // Accepts into the current account, asking what has to be asked first.
    Accepted accept();
    void leaveIfAllowed();

    shell::RegisterPane* register_ = nullptr;
    shell::TransactionListPane* list_ = nullptr;
    int view_ = 1;
    DuplicateMarks marks_;
};

} // namespace qm::interchange
