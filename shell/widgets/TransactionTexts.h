#pragma once
// Texts the transaction screens show for a transaction: its date, its other side (the transfer
// account in square brackets, or the category) and its status.

#include "store/RegisterRows.h"

#include <string>
#include <string_view>

namespace qm::shell {

// The store's categoryOrTransferText for the program's store.
std::u16string categoryOrTransferText(const Transaction& t);
// The short date (FormatShortDate); empty for a transaction without a date (date 0).
std::u16string dateText(CalendarDate date);
using qm::statusName;

// How the lists mark a transaction that looks like one already held.
inline const std::u16string duplicateMark = u"=";

} // namespace qm::shell
