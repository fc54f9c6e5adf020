/*
 * Carries each call of a read over to the record store and turns the store's results into the
 * plain success or failure the reader works with. Additions leave recomputing to the caller. The
 * redate calls come after them and find their record by the place or id it got when it was added.
 */
#include "interchange/QifStoreTarget.h"

namespace qm::interchange {

namespace {

class StoreBatch final : public QifReadTarget::Batch {
public:
    explicit StoreBatch(RecordStore& store) : batch_(store) {}
    bool commit() override { return batch_.commit(); }

private:
    RecordStore::Batch batch_;
};

} // namespace

std::unique_ptr<QifReadTarget::Batch> QifStoreTarget::beginBatch() { return std::make_unique<StoreBatch>(store_); }

const Account* QifStoreTarget::accountNamed(std::u16string_view name) { return store_.accounts().FindByName(name); }

bool QifStoreTarget::addAccount(Account& record) { return store_.AddAccount(record, SortAccounts::No); }

bool QifStoreTarget::replaceAccount(Account& record)
{
    return store_.UpdateAccount(record, Recompute::No) == SaveResult::Saved;
}

const Category* QifStoreTarget::categoryNamed(std::u16string_view fullName)
{
    return store_.categories().FindByFullName(fullName);
}

bool QifStoreTarget::addCategory(Category& record) { return store_.AddCategory(record, Recompute::No); }

// The place returned stays right only while the register table is neither reordered nor shortened:
// with 41 entries before the call, it is 41.
std::optional<std::size_t> QifStoreTarget::addTransaction(Transaction& record, const SplitList& lines,
                                                          std::u16string_view payee, std::u16string_view reference)
{
    record.payee = payee;
    record.reference = reference;
    // Assigned even when empty, so that no line left over elsewhere joins this transaction.
    store_.pendingSplits().Assign(lines);
    if (!store_.AddTransaction(record, CreatePartner::No, Recompute::No))
        return std::nullopt;
    // AddTransaction appends the transaction to the register table.
    return store_.registerTable().Count() - 1;
}

bool QifStoreTarget::redateTransaction(std::size_t place, CalendarDate date)
{
    Transaction& entry = store_.registerTable().At(place);
    // An unchanged date costs no write and counts as success.
    if (entry.date == date)
        return true;
    // The change goes to a copy first, so a failed write leaves the table's entry with its old
    // date.
    Transaction t = entry;
    t.date = date;
    if (!store_.UpdateTransactionRecord(t))
        return false;
    entry.date = date;
    return true;
}

bool QifStoreTarget::redateAccount(RecordId id, CalendarDate date)
{
    const Account* stored = store_.accounts().FindById(id);
    // An id the store does not find leaves nothing to redate, which is no failure.
    if (!stored)
        return true;
    Account account = *stored;
    account.balanceDate = date;
    return store_.UpdateAccount(account, Recompute::No) == SaveResult::Saved;
}

} // namespace qm::interchange
