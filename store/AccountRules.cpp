// The account operations: the name rule, the deletion cascade and reconciling against a
// statement.

#include "store/RecordStore.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace qm {

namespace {
// Changes accounts in the stored records and in the tables held in memory, keeping the two in
// step. Writes go through runChange, whose failure mode matches the work: TablesUnchanged where
// memory is touched only after success, ReloadTables where the steps may alter tables on the way.
// Sorting and totals follow a successful change, and some callers can put them off. Dates here
// count hours, so a day is 24.
constexpr CalendarDate hoursPerDay = 24;
}

bool RecordStore::AddAccount(Account& record, SortAccounts sort)
{
    // Texts are cut before the name search, so the name compared is the one that would be stored.
    cutTexts(record);
    if (Account* existing = accounts_.FindByName(record.name)) {
        // A name already held is not an error: the caller's record is overwritten with the
        // existing account, nothing is written, and the result is still true.
        record = *existing;
        return true;
    }
    // An id of 0 from the insert means failure; the table gets its new entry only after this
    // succeeds.
    if (!runChange(Batch::OnFailure::TablesUnchanged, [&] { return InsertAccountRecord(record) != 0; }))
        return false;
    accounts_.Append(record);
    if (sort == SortAccounts::Yes)
        accounts_.Sort(session_.accountSortMode);
    return true;
}

SaveResult RecordStore::UpdateAccount(Account& record, Recompute recompute)
{
    cutTexts(record);
    // Finding the account itself under its own name is fine; only a different id makes the name
    // taken.
    if (const Account* other = accounts_.FindByName(record.name); other && other->id != record.id)
        return SaveResult::NameTaken;
    if (!runChange(Batch::OnFailure::TablesUnchanged, [&] { return UpdateAccountRecord(record); }))
        return SaveResult::WriteFailed;
    accounts_.Replace(record.id, record);
    // With Recompute::No the order and totals stay as they were until a later pass.
    if (recompute == Recompute::Yes) {
        accounts_.Sort(session_.accountSortMode);
        AccountTotals();
    }
    return SaveResult::Saved;
}

bool RecordStore::DeleteAccount(RecordId id, Recompute recompute)
{
    if (id == allAccountsId || !accounts_.FindById(id))
        return false;
    // The register itself says which transactions go, not the counts of the last totals pass,
    // which are stale after changes made without recompute.
    const std::vector<Transaction*> doomed =
        register_.entriesWhere([id](const Transaction& t) { return t.id != 0 && t.accountId == id; });
    const bool deletedAny = !doomed.empty();
    const bool deleted = runChange(Batch::OnFailure::ReloadTables,
                                   [&] { return deleteEntries(doomed) && DeleteAccountRecord(id); });
    if (!deleted)
        return false;
    accounts_.Remove(id);
    // Held transactions that named it name no account now, as a load reads them.
    resolveHeldKeys();
    if (deletedAny || recompute == Recompute::Yes) {
        allSplits_.SortAndCompact();
        register_.Compact();
        accounts_.Sort(session_.accountSortMode);
        Refresh(Reload::No);
    }
    return true;
}

bool RecordStore::ReconcileAccount(const Account& statement, Confirmation* confirmation, MarkReconciled markReconciled)
{
    if (statement.id == 0)
        return false;
    const RecordId id = statement.id;
    const RecordKey key = statement.key;
    const CalendarDate coveredEnd = statement.balanceDate + hoursPerDay; // the whole statement day
    // The end is exclusive: a balanceDate of 240 gives 264, so a transaction at 263 is covered and
    // one at 264 is not. Entries with id 0 are skipped.
    auto covered = [&](const Transaction& t) { return t.id != 0 && t.accountId == id && t.date < coveredEnd; };

    Amount sum = 0;
    std::size_t count = 0;
    for (const Transaction& t : register_.entries()) {
        if (covered(t)) {
            sum += t.amount;
            ++count;
        }
    }
    // The question is asked before anything is written, so no batch stays open across it.
    const bool adjust = std::fabs(sum - statement.balance) >= amountTolerance &&
                        (!confirmation || count == 0 || confirmation->confirm(adjustmentQuestion));
    if (!adjust && markReconciled == MarkReconciled::No)
        return true;

    const bool done = runChange(Batch::OnFailure::ReloadTables, [&] {
        if (adjust) {
            Transaction adjustment;
            adjustment.date = statement.balanceDate;
            // A statement of 150 against a sum of 120 books 30. With no covered transactions the
            // sum is 0, so the whole balance is booked under the opening payee.
            adjustment.amount = statement.balance - sum;
            adjustment.payee = count == 0 ? openingBalancePayee : balanceAdjustmentPayee;
            // The account is its own transfer partner, so the lists show its name in brackets;
            // CreatePartner::No below keeps a second entry from being made.
            adjustment.accountId = adjustment.transferAccountId = id;
            adjustment.accountKey = adjustment.transferAccountKey = key;
            adjustment.reference = adjustmentReference;
            adjustment.status = statusReconciled;
            adjustment.flags = syncCreated;
            // Never the pending split lines: an adjustment has no category and no lines.
            if (!addTransaction(adjustment, CreatePartner::No, nullptr))
                return false;
        }
        if (markReconciled == MarkReconciled::Yes) {
            for (std::size_t i = 0; i < register_.Count(); ++i) {
                Transaction& t = register_.At(i);
                // The adjustment added above is already reconciled, so it is passed over here.
                if (!covered(t) || t.status == statusReconciled)
                    continue;
                // The entry changes in memory before its record is written, which is why a failure
                // has to reload the tables.
                t.status = statusReconciled;
                t.flags |= syncChanged;
                if (!UpdateTransactionRecord(t))
                    return false;
            }
        }
        return true;
    });
    if (!done)
        return false;
    recomputeAfterTransactions();
    return true;
}

} // namespace qm
