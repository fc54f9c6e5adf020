// The other side of a transaction as text.

#include "shell/widgets/TransactionTexts.h"

#include "shell/Screen.h"
#include "store/RecordStore.h"

namespace qm::shell {

std::u16string categoryOrTransferText(const Transaction& t)
{
    RecordStore& store = Screen::store();
    if (t.transferAccountId != 0) {
        const Account* account = store.accounts().FindById(t.transferAccountId);
        return account ? u"[" + account->name + u"]" : std::u16string();
    }
    const Category* category = store.categories().FindById(t.categoryId);
    return category ? category->fullName : std::u16string();
}

std::u16string_view statusName(TransactionStatus status)
{
    switch (status) {
    case statusCleared:
        return u"Cleared";
    case statusReconciled:
        return u"Reconciled";
    default:
        return u"Pending";
    }
}

} // namespace qm::shell
