// The transfer edit screen: its title, the From and To rows, the list of the From account's
// transfers, and filing the transfer under its two accounts when it is saved.

#include "screens/transactions/TransferEditScreen.h"

#include "store/RecordStore.h"

namespace qm::transactions {

TransferEditScreen::TransferEditScreen()
    : EntryEditScreen({.newTitle = u"New Account Transfer",
                       .editTitle = u"Account Transfer Edit",
                       .listMode = shell::ListMode::Payee,
                       .partner = CreatePartner::Yes})
{
}

void TransferEditScreen::build(shell::ScreenHost& host)
{
    shell::Pane& title = makeInfoTitle();
    form_ = &makePane<TransferFormPane>(*host.popupMenu(shell::menus::status));
    buildEntry(host, title, *form_);
}

void TransferEditScreen::load(int argument)
{
    if (argument != 0)
        return;
    // Lines an earlier edit left behind are no lines of this transfer.
    store().DiscardPendingSplits();
    form_->load(session().currentTransactionId);
}

void TransferEditScreen::presetNew(RecordId account, std::u16string_view)
{
    // The list stays as entering left it until From is chosen on the form.
    form_->setFrom(account);
}

void TransferEditScreen::madeCopy() { form_->setDate(Today()); }

void TransferEditScreen::refreshList(shell::Repaint repaint)
{
    TransactionFilter& filter = list().filter();
    filter.Reset();
    filter.accountId = form_->fromAccount();
    filter.flagMask = registerFlagMask;
    filter.conditions = filterAccount | filterTransfer | filterFlags;
    list().reload(repaint);
}

std::u16string_view TransferEditScreen::missingChoice() const
{
    if (form_->fromAccount() == 0)
        return u"Please select from account.";
    if (form_->toAccount() == 0)
        return u"Please select to account.";
    return {};
}

void TransferEditScreen::prepareToStore()
{
    form_->assignAccounts();
    form_->transaction().splitCount = 0;
    store().DiscardPendingSplits();
}

void TransferEditScreen::startNew()
{
    modified_ = false;
    session().currentTransactionId = 0;
    showTitle();
    list().reload(shell::Repaint::Yes);
    form_->load(0);
}

void TransferEditScreen::actOnOwnCell(shell::CompositePane& pane, int cell)
{
    if (&pane != form_)
        return;
    switch (cell) {
    case EntryFormPane::accountValue:
    case EntryFormPane::accountArrow:
        if (const auto chosen = chooseAccount(EntryFormPane::accountArrow, form_->fromAccount())) {
            form_->setFrom(*chosen);
            refreshList(shell::Repaint::Yes);
        }
        break;
    case EntryFormPane::categoryValue:
    case EntryFormPane::categoryArrow:
        if (const auto chosen = chooseAccount(EntryFormPane::categoryArrow, form_->toAccount()))
            form_->setTo(*chosen);
        break;
    default:
        break;
    }
}

} // namespace qm::transactions
