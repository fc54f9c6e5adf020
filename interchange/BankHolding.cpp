#include "interchange/BankHolding.h"

#include "platform/sys/TextConversion.h"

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
    return u"Bank";
}

std::u16string count(std::size_t n) { return sys::fromUtf8(std::to_string(n)); }

} // namespace

BankHolding holdBankRead(RecordStore& store, const BankFileRead& read, const StatementChoice& choice)
{
    BankHolding holding;
    RecordStore::Batch batch(store);
    for (const BankStatement& statement : read.statements) {
        holding.keys.emplace_back();
        RecordId target = choice.named;
        if (target == 0 && !statement.account.empty())
            target = store.RememberedAccountOf(statement.account);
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
            if (statementAccount == 0 || (into && !store.RememberStatementAccount(statementAccount, into->key)))
                return {};
        }
        for (const StatementTransaction& read : statement.transactions) {
            Transaction t;
            t.accountKey = into ? into->key : 0;
            t.date = read.date;
            t.amount = Amount(*read.cents) / 100.0;
            // The record has no memo: a transaction the bank names only in its memo keeps that name.
            t.payee = read.payee.empty() ? read.memo : read.payee;
            t.reference = read.reference;
            t.flags = syncImported;
            store.pendingSplits().Clear();
            if (!store.AddTransaction(t, CreatePartner::No, Recompute::No))
                return {};
            if ((!read.fitid.empty() || statementAccount != 0) &&
                !store.MarkBankTransaction(t.key, BankMark{read.fitid, statementAccount}))
                return {};
            holding.keys.back().push_back(t.key);
            ++holding.transactions;
        }
    }
    holding.landed = batch.commit();
    if (!holding.landed)
        return {};
    return holding;
}

std::vector<std::u16string> bankReadMessages(const BankFileRead& read)
{
    std::vector<std::u16string> messages;
    if (read.leftOutBeyondBound > 0)
        messages.push_back(count(read.leftOutBeyondBound) +
                           u" transactions have an amount larger than 999,999,999.99. They were not imported.");
    if (read.leftOutWithoutAmount > 0)
        messages.push_back(count(read.leftOutWithoutAmount) +
                           u" transactions have no amount that could be read. They were not imported.");
    messages.insert(messages.end(), read.remarks.begin(), read.remarks.end());
    return messages;
}

} // namespace qm::interchange
