#pragma once
// The form of the transfer edit screen: the entry form with the From account in row 1 and the To
// account in row 2, over a transfer, a balance adjustment or an opening balance. The record keeps
// a transfer in one of its two accounts; which one the form leaves to saving, since either half
// describes the same movement:
//
//   stored amount >= 0: money arrived in the own account from the transfer account
//                       (From = transfer account, To = own account)
//   stored amount <  0: money left the own account for the transfer account
//                       (From = own account, To = transfer account)
//
// Between two accounts the amount is shown without its sign, the sum moved; when From and To are
// one account (an adjustment) it is shown signed, the correction of that account.

#include "screens/transactions/EntryFormPane.h"

#include <string_view>

namespace qm::transactions {

// The reference a new transfer starts with.
inline constexpr std::u16string_view transferReference = u"TXFR";

class TransferFormPane : public EntryFormPane {
public:
    explicit TransferFormPane(ui::PopupMenu& statusMenu);

    // Loads the register's transaction with that id; any other id (0 among them) gives a new
    // transfer dated today with the reference "TXFR" and no accounts.
    void load(RecordId id);
    // The account's id and key, and its name shown (none, and nothing shown, when there is no
    // account with that id).
    void setFrom(RecordId id);
    void setTo(RecordId id);
    RecordId fromAccount() const { return from_.id; }
    RecordId toAccount() const { return to_.id; }
    // Files the record, its amount read, under the accounts: a positive amount in To, coming from
    // From; any other in From, going to To.
    void assignAccounts();

private:
    struct Side {
        RecordId id = 0;
        RecordKey key = 0;
    };
    void setSide(Side& side, Cell value, RecordId id);
    Amount shownAmount(Amount stored) const override;

    Side from_;
    Side to_;
};

} // namespace qm::transactions
