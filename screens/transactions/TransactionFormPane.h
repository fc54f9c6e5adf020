#pragma once
// The form of the transaction edit screen: the entry form with the account in row 1 and the
// category in row 2, over the transaction being edited and its split lines. A transaction with
// split lines shows "-- split --" for its category; the lines, not the category, say where its
// money went.

#include "screens/transactions/EntryFormPane.h"
#include "store/SplitList.h"

namespace qm::transactions {

inline constexpr std::u16string_view splitCategoryText = u"-- split --";

class TransactionFormPane : public EntryFormPane {
public:
    explicit TransactionFormPane(ui::PopupMenu& statusMenu);

    // Loads the register's transaction with that id with its split lines; any other id (0
    // among them) gives a new transaction dated today.
    void load(RecordId id);
    // The account's id and key, and its name (empty when there is no account with that id).
    void setAccount(RecordId id);
    // Without split lines, the category's id and key and its name (the part after the last
    // ':'); with split lines only "-- split --", storing nothing.
    void setCategory(RecordId id);
    // Takes over the lines as the splits screen left them: their number becomes the split
    // count, and when there are any, their sum the amount and "-- split --" the category shown.
    // The category stored in the record stays; with no lines left the cells stay as they were.
    void takeLines();

    // The split lines of the transaction being edited, which saving stores with it.
    SplitList& lines() { return lines_; }
    bool hasLines() const { return lines_.Count() != 0; }

private:
    SplitList lines_;
};

} // namespace qm::transactions
