#pragma once
// Texts the transaction screens show for a transaction: its other side (the transfer account in
// square brackets, or the category) and its status.

#include "store/Records.h"

#include <string>
#include <string_view>

namespace qm::shell {

// "[" transfer account name "]" when the transaction has a transfer account (empty when that
// account is not found), else the full name of its category (empty when none).
std::u16string categoryOrTransferText(const Transaction& t);
// "Cleared", "Reconciled", or "Pending" for any other status.
std::u16string_view statusName(TransactionStatus status);

// How the lists mark a transaction that looks like one already held.
inline const std::u16string duplicateMark = u"=";

} // namespace qm::shell
