// The other side of a transaction as text.

#include "shell/TransactionTexts.h"

#include "shell/UiContext.h"

namespace qm::shell {

std::u16string categoryOrTransferText(const Transaction& t)
{
    return qm::categoryOrTransferText(shell::UiContext::current().store(), t);
}

std::u16string dateText(CalendarDate date) { return IsStorableDate(date) ? FormatShortDate(date) : std::u16string(); }

} // namespace qm::shell
