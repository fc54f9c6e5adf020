// The session's selections.

#include "store/SessionState.h"

#include <utility>

namespace qm {

namespace {
constexpr CalendarDate hoursPerDay = 24;
}

// Rounds down to a whole day, then adds one: 50 gives 48 + 24 = 72, and 48 also gives 72.
SessionState::SessionState(CalendarDate today) : windowEnd(today / hoursPerDay * hoursPerDay + hoursPerDay) {}

void SessionState::SelectAccount(RecordId id)
{
    currentAccountId_ = id;
    if (accountCommandsListener_)
        accountCommandsListener_(id != 0 && id != allAccountsId);
}

// The listener is not called here; it first hears at the next SelectAccount.
void SessionState::setAccountCommandsListener(std::function<void(bool enabled)> listener)
{
    accountCommandsListener_ = std::move(listener);
}

} // namespace qm
