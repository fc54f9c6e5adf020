#pragma once
// The record store as the target of a QIF read: an import or a restore stores what it reads.
// Transactions are added to the register table without totals (the caller brings the tables up
// to date after the read), accounts without sorting, and a transaction's place is its index in
// the register table.

#include "interchange/QifReadTarget.h"
#include "store/RecordStore.h"

namespace qm::interchange {

class QifStoreTarget final : public QifReadTarget {
public:
    explicit QifStoreTarget(RecordStore& store) : store_(store) {}

    std::unique_ptr<Batch> beginBatch() override;
    const Account* accountNamed(std::u16string_view name) override;
    bool addAccount(Account& record) override;
    bool replaceAccount(Account& record) override;
    const Category* categoryNamed(std::u16string_view fullName) override;
    bool addCategory(Category& record) override;
    std::optional<std::size_t> addTransaction(Transaction& record, const SplitList& lines, std::u16string_view payee,
                                              std::u16string_view reference) override;
    bool redateTransaction(std::size_t place, CalendarDate date) override;
    bool redateAccount(RecordId id, CalendarDate date) override;

private:
    RecordStore& store_;
};

} // namespace qm::interchange
