// The other side of a transaction as text.

#include "shell/widgets/TransactionTexts.h"

#include "shell/Screen.h"
#include "store/RecordStore.h"

namespace qm::shell {

std::u16string categoryOrTransferText(const Transaction& t)
{
    return qm::categoryOrTransferText(Screen::store(), t);
}

std::u16string dateText(CalendarDate date) { return IsStorableDate(date) ? FormatShortDate(date) : std::u16string(); }

} // namespace qm::shell
