// Loading a transfer into the form, its From and To fields, and filing it under its accounts.

#include "screens/transactions/TransferFormPane.h"

#include "shell/Screen.h"

#include <cmath>

namespace qm::transactions {

// Turns a stored record into a From and To pair and back. Loading reads the direction from the
// amount's sign; choosing an account then changes only the two sides, and assignAccounts copies
// them into the record, so it must run before saving.
TransferFormPane::TransferFormPane(ui::PopupMenu& statusMenu)
    : EntryFormPane(u"From :", u"To :", statusMenu)
{
}

void TransferFormPane::load(RecordId id)
{
    clearFields();
    if (const Transaction* stored = shell::Screen::store().registerTable().FindById(id)) {
        CopyTransaction(transaction_, *stored);
    } else {
        transaction_.date = Today();
        transaction_.reference = transferReference;
    }
    // Either half loads alike: -50 in account 3 with transfer account 7, or +50 in 7 with 3, gives
    // From 3, To 7.
    const bool arrived = transaction_.amount >= 0;
    setFrom(arrived ? transaction_.transferAccountId : transaction_.accountId);
    setTo(arrived ? transaction_.accountId : transaction_.transferAccountId);
    showCommonFields();
}

void TransferFormPane::setFrom(RecordId id) { setSide(from_, accountValue, id); }

void TransferFormPane::setTo(RecordId id) { setSide(to_, categoryValue, id); }

void TransferFormPane::setSide(Side& side, Cell value, RecordId id)
{
    const Account* account = shell::Screen::store().accounts().FindById(id);
    // An unknown id leaves id 0, which the edit screen's missingChoice reports as not chosen.
    side = account ? Side{account->id, account->key} : Side{};
    show(value, account ? account->name : std::u16string());
}

void TransferFormPane::assignAccounts()
{
    const bool arrives = transaction_.amount > 0;
    const Side& own = arrives ? to_ : from_;
    const Side& other = arrives ? from_ : to_;
    transaction_.accountId = own.id;
    transaction_.accountKey = own.key;
    transaction_.transferAccountId = other.id;
    transaction_.transferAccountKey = other.key;
}

Amount TransferFormPane::shownAmount(Amount stored) const
{
    // Two unchosen sides, both 0, also compare equal and keep the sign.
    return from_.id == to_.id ? stored : std::fabs(stored);
}

} // namespace qm::transactions
