/*
 * Each statement is given an account, named, remembered or found by its id, and its transactions
 * are then added as records flagged syncImported, with the bank's own id kept beside them. All
 * writes share one batch, and a failure on the way returns an empty result before the commit, so
 * landed stays false. The notes are built separately from the read alone and need no store.
 */
#include "interchange/BankHolding.h"

#include "interchange/ReadNotes.h"
#include "platform/sys/TextConversion.h"

#include <algorithm>
#include <string>

namespace qm::interchange {

namespace {

// The type code of a new account for a statement of that type.
std::u16string_view typeCodeFor(std::u16string_view statementType)
{
    if (statementType == u"CREDITCARD" || statementType == u"CREDITLINE")
        return u"CCard";
    if (statementType == u"INVESTMENT")
        return u"Invst";
    // An empty or unlisted type ends here too; the comparison is exact, case included.
    return u"Bank";
}

std::u16string count(std::size_t n) { return sys::fromUtf8(std::to_string(n)); }

} // namespace

BankHolding holdBankRead(RecordStore& store, const BankFileRead& read, const StatementChoice& choice)
{
    BankHolding holding;
    RecordStore::Batch batch(store);
    for (const BankStatement& statement : read.statements) {
        // Opened before the skip for statements without transactions, as is the target below, so
        // that index i of keys and of targets both mean statements[i].
        holding.keys.emplace_back();
        RecordId target = choice.named;
        if (target == 0 && !statement.account.empty())
            target = store.RememberedAccountOf(statement.account);
        // A statement without transactions or without an account id creates no account.
        if (target == 0 && choice.newAccounts == NewAccounts::Yes && !statement.account.accountId.empty() &&
            !statement.transactions.empty()) {
            Account account;
            if (const Account* existing = store.accounts().FindByName(statement.account.accountId)) {
                account = *existing;
            } else {
                account.name = statement.account.accountId;
                account.typeCode = typeCodeFor(statement.account.type);
                account.flags = syncImported;
                if (!store.AddAccount(account, SortAccounts::No))
                    return {};
                ++holding.accountsCreated;
            }
            target = account.id;
        }
        holding.targets.push_back(target);
        if (statement.transactions.empty())
            continue;
        const Account* into = target == 0 ? nullptr : store.accounts().FindById(target);
        RecordId statementAccount = 0;
        if (!statement.account.empty()) {
            statementAccount = store.StatementAccountFor(statement.account);
            // Without an account yet (into is null) there is nothing to remember, and only a
            // missing statement account counts as a failure.
            if (statementAccount == 0 || (into && !store.RememberStatementAccount(statementAccount, into->key)))
                return {};
        }
        for (const StatementTransaction& read : statement.transactions) {
            Transaction t;
            t.accountKey = into ? into->key : 0;
            t.date = read.date;
            // The amount is read without a check, so a transaction must carry its cents to get
            // here: -1234 becomes -12.34.
            t.amount = Amount(*read.cents) / 100.0;
            // The record has no memo: a transaction the bank names only in its memo keeps that name.
            t.payee = read.payee.empty() ? read.memo : read.payee;
            t.reference = read.reference;
            t.flags = syncImported;
            store.pendingSplits().Clear();
            if (!store.AddTransaction(t, CreatePartner::No, Recompute::No))
                return {};
            // The mark needs the key of the stored record, so it follows the add; a transaction
            // with neither a FITID nor a statement account gets none.
            if ((!read.fitid.empty() || statementAccount != 0) &&
                !store.MarkBankTransaction(t.key, BankMark{read.fitid, statementAccount}))
                return {};
            holding.keys.back().push_back(t.key);
            ++holding.transactions;
        }
    }
    holding.landed = batch.commit();
    // Drops the keys and counts gathered so far, since they name records that were not committed.
    if (!holding.landed)
        return {};
    return holding;
}

std::u16string bankReadNotes(const BankFileRead& read)
{
    std::vector<std::u16string> sentences;
    if (read.leftOutBeyondBound > 0)
        sentences.push_back(tooLargeNote(read.leftOutBeyondBound));
    if (read.leftOutWithoutAmount > 0)
        sentences.push_back(count(read.leftOutWithoutAmount) +
                            u" transactions have no amount that could be read. They were not imported.");
    // Undated transactions are held with date 0, unlike those counted above, which were left out.
    std::size_t undated = 0;
    for (const BankStatement& statement : read.statements)
        undated += std::size_t(std::count_if(statement.transactions.begin(), statement.transactions.end(),
                                             [](const StatementTransaction& t) { return t.date == 0; }));
    if (undated > 0)
        sentences.push_back(undatedNote(undated));
    sentences.insert(sentences.end(), read.remarks.begin(), read.remarks.end());
    std::u16string notes;
    for (const std::u16string& sentence : sentences)
        notes += (notes.empty() ? u"" : u" ") + sentence;
    return notes;
}

} // namespace qm::interchange
