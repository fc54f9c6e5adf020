#pragma once
// Screen 13, the QIF export: the register transactions an export would write, of one account or
// of all accounts, either those created or changed on the handheld ("Modified Only") or also those
// accepted or restored ("Export All"), listed by payee or by category (popup menu 8 keeps the
// view and the selection). The strip exports them into an 8-bit QIF file chosen in the save
// dialog, shows a transaction's details and goes back.
//
// The export is written beside its place and read back before it is put there: a file that could
// not be written, or does not read back as meant, is reported and leaves the old file as it was.

#include "interchange/screens/QifScreen.h"

namespace qm::interchange {

class QifExportScreen : public QifScreen {
public:
    void build(shell::ScreenHost& host) override;
    // Argument 0 starts on all accounts; 1 keeps the account chosen in the title.
    void activate(shell::Activation activation, int argument) override;

private:
    void actOnButton(int image) override;
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    void actOnMenu(int item);
    void exportList();

    shell::TransactionListPane* list_ = nullptr;
    RecordId account_ = allAccountsId;
    std::uint32_t selection_ = modifiedFlagMask;
};

} // namespace qm::interchange
