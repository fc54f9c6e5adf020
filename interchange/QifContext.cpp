// Resetting gives the records their defaults: empty texts, zero numbers and keys, and for the
// transaction the status "P", no split lines and no flags.

#include "interchange/QifContext.h"

namespace qm::interchange {

void QifContext::resetPending()
{
    pendingAccount = Account{};
    pendingCategory = Category{};
    pendingTransaction = Transaction{};
    splits.Clear();
    pendingSplit = Split{};
}

} // namespace qm::interchange
