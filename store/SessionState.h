#pragma once
// The program's notion of "current": the balance window and the selections that the screens hand
// to each other (the account, category and transaction the user picked, the category kind shown
// first, the order of the account list). One instance lives as long as the program.

#include "store/AccountTable.h"
#include "store/Records.h"

#include <cstdint>
#include <functional>

namespace qm {

class SessionState {
public:
    // today: the date at start-up; the window ends at the start of the following day and does not
    // move while the program runs.
    explicit SessionState(CalendarDate today);

    CalendarDate windowStart = 0;
    CalendarDate windowEnd = 0;          // exclusive
    RecordId currentTransactionId = 0;   // selected in the register
    char16_t categoryFilter = u'A';      // "A" all, "I" income, "E" expense
    std::uint32_t accountSortMode = sortByGroup;
    RecordId currentCategoryId = 0;

    // allAccountsId for All Accounts, 0 for none.
    RecordId currentAccountId() const { return currentAccountId_; }
    // Sets the current account and tells the listener whether the commands that need a real
    // account (edit and reconcile, delete, transfer) now apply.
    void SelectAccount(RecordId id);
    void SelectCategory(RecordId id) { currentCategoryId = id; }

    void setAccountCommandsListener(std::function<void(bool enabled)> listener);

private:
    RecordId currentAccountId_ = 0;
    std::function<void(bool enabled)> accountCommandsListener_;
};

} // namespace qm
