// Loading a transaction into the form, and its account and category fields.

#include "screens/transactions/TransactionFormPane.h"

#include "shell/Screen.h"

namespace qm::transactions {

namespace {

RecordStore& store() { return shell::Screen::store(); }

} // namespace

TransactionFormPane::TransactionFormPane(ui::PopupMenu& statusMenu)
    : EntryFormPane(u"Account :", u"Category :", statusMenu)
{
}

void TransactionFormPane::load(RecordId id)
{
    // The form and its lines are emptied first, so nothing of the previous edit remains when the
    // id is not found.
    clearFields();
    lines_.Clear();
    if (const Transaction* stored = store().registerTable().FindById(id)) {
        CopyTransaction(transaction_, *stored);
        // The lines are found by the record's key, so the copy comes first. The split count is
        // then taken from the lines collected, and has to be set before setCategory, which reads
        // it.
        store().allSplits().CollectFor(transaction_.key, lines_);
        transaction_.splitCount = std::uint32_t(lines_.Count());
    } else {
        transaction_.date = Today();
    }
    setAccount(transaction_.accountId);
    setCategory(transaction_.categoryId);
    showCommonFields();
}

void TransactionFormPane::setAccount(RecordId id)
{
    const Account* account = store().accounts().FindById(id);
    // Id and key change together, and an unknown id sets both to 0.
    transaction_.accountId = account ? account->id : 0;
    transaction_.accountKey = account ? account->key : 0;
    show(accountValue, account ? account->name : std::u16string());
}

void TransactionFormPane::setCategory(RecordId id)
{
    if (transaction_.splitCount != 0) {
        show(categoryValue, splitCategoryText);
        return;
    }
    const Category* category = store().categories().FindById(id);
    transaction_.categoryId = category ? category->id : 0;
    transaction_.categoryKey = category ? category->key : 0;
    show(categoryValue, category ? category->name : std::u16string());
}

void TransactionFormPane::takeLines()
{
    // The count is stored even when it is 0, so that missingChoice asks for a category again if
    // the record has none.
    transaction_.splitCount = std::uint32_t(lines_.Count());
    if (!hasLines())
        return;
    // Two lines of 30.00 and 12.50 make the amount 42.50, replacing what the form held.
    setAmount(lines_.Sum());
    show(categoryValue, splitCategoryText);
}

} // namespace qm::transactions
