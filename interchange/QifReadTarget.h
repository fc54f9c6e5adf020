#pragma once
// Where a QIF read puts what it reads. QifReader alone decides what a file holds and how each
// record reads; a target keeps the records: the record store for an import or a restore
// (QifStoreTarget), or the export's check, which counts what an import would store
// (QifExportCheck). A target finds accounts by name and categories by full name the way the store
// does (accounts by the exact name, categories without regard to case), so that every target sees
// the same records of a file.

#include "store/Records.h"
#include "store/SplitList.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace qm::interchange {

class QifReadTarget {
public:
    // What the target lands at once at a successful commit, or not at all; batches nest, and the
    // outermost one decides.
    class Batch {
    public:
        virtual ~Batch() = default;
        virtual bool commit() = 0;
    };

    virtual ~QifReadTarget() = default;
    virtual std::unique_ptr<Batch> beginBatch() = 0;

    // Null when there is none.
    virtual const Account* accountNamed(std::u16string_view name) = 0;
    // Each add gives the record its id and key; false when it could not be stored.
    virtual bool addAccount(Account& record) = 0;
    // Writes the other fields of an account this read added, found by its id.
    virtual bool replaceAccount(Account& record) = 0;
    virtual const Category* categoryNamed(std::u16string_view fullName) = 0;
    virtual bool addCategory(Category& record) = 0;
    // Adds the transaction with its split lines and its payee and reference (which the record
    // does not hold yet: a target that does not keep them never makes them texts of the
    // program's); the place it took among the read's transactions, for redateTransaction, or
    // none when it was not stored.
    virtual std::optional<std::size_t> addTransaction(Transaction& record, const SplitList& lines,
                                                      std::u16string_view payee, std::u16string_view reference) = 0;
    // Give a transaction this read added, and an account, another date; false when a write failed.
    virtual bool redateTransaction(std::size_t place, CalendarDate date) = 0;
    virtual bool redateAccount(RecordId id, CalendarDate date) = 0;
};

} // namespace qm::interchange
