#pragma once
// The store's data as text, one line per record, so that tests of the QIF reader and of the round
// trip compare what a read stored with a few readable expected lines. Ids and keys are shown
// through the names they lead to; dates as year-month-day.

#include "platform/sys/LocalTime.h"
#include "platform/sys/TextConversion.h"
#include "store/RecordStore.h"

#include <cstdio>
#include <string>

namespace qm::testing {

enum class WithFlags { No, Yes };

inline std::string dumpStore(RecordStore& store, WithFlags withFlags = WithFlags::Yes)
{
    using sys::toUtf8;
    std::string out;
    const auto flags = [&](std::uint32_t value) {
        return withFlags == WithFlags::Yes ? " flags=" + std::to_string(value) : std::string();
    };
    const auto accountName = [&](RecordId id) -> std::string {
        const Account* a = id == 0 ? nullptr : store.accounts().FindById(id);
        return a ? toUtf8(a->name) : "-";
    };
    const auto categoryName = [&](RecordKey key) -> std::string {
        const Category* c = key == 0 ? nullptr : store.categories().FindByKey(key);
        return c ? toUtf8(c->fullName) : "-";
    };
    const auto amount = [](Amount a) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", a);
        return std::string(text);
    };
    const auto date = [](CalendarDate d) {
        const auto local = sys::toLocalTime(TimeFromDate(d));
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", local->year, local->month, local->day);
        return std::string(text);
    };

    for (std::size_t i = 0; i < store.accounts().Count(WithAll::No); ++i) {
        const Account& a = *store.accounts().EntryAt(i, WithAll::No);
        out += "account " + toUtf8(a.name) + " type=" + toUtf8(a.typeCode);
        if (!a.description.empty())
            out += " description=" + toUtf8(a.description);
        if (a.balance != 0 || a.balanceDate != 0 || a.creditLimit != 0)
            out += " balance=" + amount(a.balance) + " on " + date(a.balanceDate) + " limit=" + amount(a.creditLimit);
        out += flags(a.flags) + "\n";
    }
    for (std::size_t i = 0; i < store.categories().KindCount(u'A'); ++i) {
        const Category& c = *store.categories().KindAt(i, u'A');
        const std::string kind = c.kind == 0 ? "0" : toUtf8(std::u16string(1, c.kind));
        out += "category " + toUtf8(c.fullName) + " kind=" + kind + flags(c.flags) + "\n";
    }
    const auto dumpTransaction = [&](const Transaction& t) {
        out += "transaction " + accountName(t.accountId) + " " + date(t.date) + " " + amount(t.amount);
        if (!t.payee.empty())
            out += " payee=" + toUtf8(t.payee.str());
        if (!t.reference.empty())
            out += " ref=" + toUtf8(t.reference);
        if (t.status != statusPending)
            out += " status=" + toUtf8(std::u16string(1, t.status));
        if (t.categoryKey != 0)
            out += " category=" + categoryName(t.categoryKey);
        if (t.transferAccountKey != 0)
            out += " transfer=" + accountName(store.accounts().FindByKey(t.transferAccountKey));
        if (t.partnerId != 0) {
            const Transaction* partner = store.registerTable().FindById(t.partnerId);
            out += " partner=" + (partner ? accountName(partner->accountId) : std::string("?"));
        }
        out += flags(t.flags) + "\n";
        SplitList lines;
        store.allSplits().CollectFor(t.key, lines);
        for (std::size_t s = 0; s < lines.Count(); ++s)
            out += "  split " + std::to_string(lines.At(s).line) + " " + categoryName(lines.At(s).categoryKey) + " "
                   + amount(lines.At(s).amount) + "\n";
    };
    // Account by account in storage order, each in table order, then those without an account:
    // the order of one account's transactions is what a store keeps, whatever order the accounts
    // were filled in.
    const auto dumpTable = [&](TransactionTable& table) {
        for (std::size_t i = 0; i < store.accounts().Count(WithAll::No); ++i) {
            const RecordId account = store.accounts().EntryAt(i, WithAll::No)->id;
            for (std::size_t k = 0; k < table.Count(); ++k) {
                if (table.At(k).accountId == account)
                    dumpTransaction(table.At(k));
            }
        }
        for (std::size_t k = 0; k < table.Count(); ++k) {
            if (!store.accounts().FindById(table.At(k).accountId))
                dumpTransaction(table.At(k));
        }
    };
    dumpTable(store.registerTable());
    // Imported transactions that wait for acceptance are not in the register.
    store.LoadTransactions(store.importTable(), syncImported);
    dumpTable(store.importTable());
    return out;
}

} // namespace qm::testing
