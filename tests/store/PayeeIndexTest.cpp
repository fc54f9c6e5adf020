// The transaction table's filters by payee and by account, which read only that payee's or that
// account's entries through an index kept beside the table, against a plain pass over every
// entry: after each of a few hundred random changes (appends compacted at once or later, edits
// that change the payee, the account, the date or any of them, a transfer's two halves, deletions
// that leave holes or drop them, payees and accounts set in place, a clear and a load) every
// payee's and every account's view is the one a plain filter gives, in the same order; and the
// register rows of each account, kept and brought up to date from the first entry each change
// moved, equal rows collected afresh, balances to the last bit.

#include "store/RegisterRows.h"
#include "store/TransactionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr RecordId payees = 5;
constexpr RecordId accounts = 3;

struct KeyedFilter {
    const char* what;
    TransactionFilter filter;
};

// The new-entry screen's filter (no transfers), the payee alone, and the payee within one account.
std::vector<KeyedFilter> filtersOf(RecordId payee)
{
    TransactionFilter alone;
    alone.payeeId = payee;
    alone.conditions = filterPayee;
    TransactionFilter inAccount = alone;
    inAccount.accountId = 2;
    inAccount.conditions |= filterAccount | filterNotTransfer;
    inAccount.transferAccountId = 3;
    return {{"new-entry screen", payeeFilter(payee)}, {"payee alone", alone}, {"payee in account 2", inAccount}};
}

std::vector<RecordId> viewIds(TransactionTable& table)
{
    std::vector<RecordId> ids;
    for (std::size_t i = 0; i < table.ViewCount(); ++i)
        ids.push_back(table.ViewAt(i)->id);
    return ids;
}

template <typename Accept>
std::vector<RecordId> plainIds(const TransactionTable& table, Accept accept)
{
    std::vector<RecordId> ids;
    for (const Transaction& t : table.entries())
        if (accept(t))
            ids.push_back(t.id);
    return ids;
}

// The register of an account, of an account within a date range and by status, and the holding
// area's view of an account (which takes the entries without one as well).
std::vector<KeyedFilter> accountFiltersOf(RecordId account)
{
    TransactionFilter inRange = registerFilter(account);
    inRange.conditions |= filterDateRange | filterStatusIsNot;
    inRange.dateFrom = 100 * 24;
    inRange.dateTo = 380 * 24;
    inRange.status = statusCleared;
    return {{"register", registerFilter(account)}, {"in a range, not cleared", inRange},
            {"holding area", heldFilter(account)}};
}

void expectEveryKeyAsAPlainFilter(TransactionTable& table, const std::string& step)
{
    for (RecordId account = 0; account <= accounts + 1; ++account) {
        for (const KeyedFilter& f : accountFiltersOf(account)) {
            table.FilterBy(f.filter);
            ASSERT_EQ(viewIds(table), plainIds(table, [&](const Transaction& t) { return f.filter.Matches(t); }))
                << step << ", account " << account << ", " << f.what;
        }
        table.Filter(account, anyId, anyId, anyId, registerFlagMask);
        ASSERT_EQ(viewIds(table), plainIds(table, [&](const Transaction& t) {
                      return t.accountId == account && (t.flags & registerFlagMask) != 0;
                  })) << step << ", Filter of account " << account;
    }
    for (RecordId payee = 0; payee <= payees; ++payee) {
        for (const KeyedFilter& f : filtersOf(payee)) {
            table.FilterBy(f.filter);
            ASSERT_EQ(viewIds(table), plainIds(table, [&](const Transaction& t) { return f.filter.Matches(t); }))
                << step << ", payee " << payee << ", " << f.what;
        }
        for (const RecordId transferAccount : {anyId, RecordId(0)}) {
            table.Filter(anyId, transferAccount, anyId, payee, registerFlagMask);
            ASSERT_EQ(viewIds(table), plainIds(table, [&](const Transaction& t) {
                          return t.payeeId == payee && (transferAccount == anyId || t.transferAccountId == 0) &&
                                 (t.flags & registerFlagMask) != 0;
                      })) << step << ", Filter of payee " << payee << " transfer account " << transferAccount;
        }
    }
}

TEST(PayeeIndex, EveryFilterByPayeeOrAccountEqualsAPlainPassAfterEachChange)
{
    std::mt19937 random(29);
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    TransactionTable table;
    RecordId nextId = 1;
    // Mostly near the end of the register, as saves are, some anywhere in it.
    auto someDate = [&] { return CalendarDate(below(4) == 0 ? below(400) * 24 : (350 + below(50)) * 24); };
    auto fresh = [&] {
        Transaction t;
        t.id = nextId++;
        t.key = t.id + 10000;
        t.date = someDate();
        // Now and then without an account, as an import leaves some.
        t.accountId = below(12) == 0 ? 0 : 1 + below(accounts);
        t.payeeId = below(payees + 1);
        // Cents, which doubles do not hold exactly: a balance summed in another order differs.
        t.amount = Amount(std::int64_t(below(20001)) - 10000) / 100.0;
        // One in four a transfer, one in twenty a balance adjustment (its own account).
        if (const std::size_t kind = below(20); kind < 5)
            t.transferAccountId = t.accountId % accounts + 1;
        else if (kind == 5)
            t.transferAccountId = t.accountId;
        t.flags = below(8) == 0 ? syncImported : syncCreated;
        return t;
    };
    auto someLiveId = [&]() -> RecordId {
        std::vector<RecordId> live;
        for (const Transaction& t : table.entries())
            live.push_back(t.id);
        return live.empty() ? 0 : live[below(live.size())];
    };

    // Makes one random change and adds its name to what.
    auto changeOnce = [&](std::string& what) {
        std::string name;
        const std::size_t change = below(100);
        if (change < 25) {
            name = "append";
            table.Append(fresh(), below(3) == 0 ? Compaction::Later : Compaction::Now);
        } else if (change < 55) {
            name = "edit";
            if (const Transaction* found = table.FindById(someLiveId())) {
                Transaction edited = *found;
                if (below(2) == 0)
                    edited.payeeId = below(payees + 1);
                if (below(3) == 0)
                    edited.accountId = 1 + below(accounts);
                if (below(2) == 0)
                    edited.date = below(2) == 0 ? someDate() : edited.date + 24 * CalendarDate(below(3));
                table.MarkDeleted(edited.id, Compaction::Later);
                table.Append(edited, Compaction::Now);
            }
        } else if (change < 62) {
            name = "a transfer's two halves edited";
            const RecordId first = someLiveId();
            const RecordId second = someLiveId();
            if (first != second && first != 0) {
                Transaction a = *table.FindById(first);
                Transaction b = *table.FindById(second);
                a.payeeId = b.payeeId = below(payees + 1);
                a.date = b.date = someDate();
                table.MarkDeleted(first, Compaction::Later);
                table.MarkDeleted(second, Compaction::Later);
                table.Append(b, Compaction::Later);
                table.Append(a, Compaction::Now);
            }
        } else if (change < 85) {
            name = "delete";
            table.MarkDeleted(someLiveId(), below(4) == 0 ? Compaction::Later : Compaction::Now);
        } else if (change < 95) {
            name = "payee or account set in place";
            if (Transaction* found = table.FindById(someLiveId())) {
                if (below(2) == 0)
                    found->payeeId = below(payees + 1);
                else
                    found->accountId = 1 + below(accounts);
                if (below(2) == 0)
                    found->transferAccountId = found->transferAccountId == 0 ? found->accountId % accounts + 1 : 0;
                table.EntriesChangedInPlace();
            }
        } else if (change < 97) {
            name = "cleared and loaded again";
            std::vector<Transaction> live(table.entries().begin(), table.entries().end());
            std::shuffle(live.begin(), live.end(), random);
            table.Clear();
            expectEveryKeyAsAPlainFilter(table, "cleared");
            table.Reserve(live.size());
            for (const Transaction& t : live)
                table.Append(t, Compaction::Later);
            table.Compact();
        } else {
            name = "many deleted";
            for (int n = 0; n < 12; ++n)
                table.MarkDeleted(someLiveId(), Compaction::Later);
            table.Compact();
        }
        what += (what.empty() ? "" : ", ") + name;
    };

    for (int i = 0; i < 120; ++i)
        table.Append(fresh(), Compaction::Later);
    table.Compact();
    expectEveryKeyAsAPlainFilter(table, "loaded");

    // Every account's register and holding area, and the register of all accounts, as lists keep
    // them between two changes.
    struct KeptRows {
        TransactionFilter filter;
        RegisterRows rows;
        std::uint64_t collectedAt = 0;
    };
    std::vector<KeptRows> kept;
    for (RecordId account = 1; account <= accounts; ++account)
        for (const TransactionFilter& filter : {registerFilter(account), heldFilter(account)})
            kept.emplace_back().filter = filter;
    kept.emplace_back().filter = registerFilter(allAccountsId);
    for (KeptRows& k : kept) {
        collectRegisterRows(table, k.filter, UndatedRows::Hidden, k.rows);
        k.collectedAt = table.changeCount();
    }
    auto expectKeptRowsAsFresh = [&](const std::string& step) {
        for (KeptRows& k : kept) {
            refreshRegisterRows(table, k.filter, UndatedRows::Hidden, table.FirstChangedSince(k.collectedAt), k.rows);
            k.collectedAt = table.changeCount();
            RegisterRows fresh;
            collectRegisterRows(table, k.filter, UndatedRows::Hidden, fresh);
            ASSERT_EQ(k.rows.positions, fresh.positions) << step << ", account " << k.filter.accountId;
            ASSERT_EQ(k.rows.ids, fresh.ids) << step << ", account " << k.filter.accountId;
            ASSERT_EQ(k.rows.balances, fresh.balances) << step << ", account " << k.filter.accountId;
        }
    };

    for (int step = 0; step < 400; ++step) {
        // Now and then a few changes come before the next filter, as in a batch of writes.
        std::string what;
        for (std::size_t change = below(4) == 0 ? 1 + below(4) : 1; change > 1; --change)
            changeOnce(what);
        changeOnce(what);
        const std::string stepName = "step " + std::to_string(step) + " (" + what + ")";
        // Some lists are brought up to date only every few steps, after many changes.
        if (below(3) != 0)
            expectKeptRowsAsFresh(stepName);
        expectEveryKeyAsAPlainFilter(table, stepName);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// A list is brought up to date from the first position any change since its count touched; one
// older than the changes the table remembers reads everything again, however many changes there
// are around the remembered number.
TEST(TableChanges, TheFirstChangedPositionCoversEveryChangeSinceOrIsTheStart)
{
    for (std::size_t appends : {0, 1, 30, 31, 32, 33, 40, 100}) {
        TransactionTable table;
        for (RecordId id = 1; id <= 10; ++id) {
            Transaction t;
            t.id = id;
            t.date = CalendarDate(id * 24);
            table.Append(t, Compaction::Later);
        }
        table.Compact();
        const std::uint64_t since = table.changeCount();
        EXPECT_EQ(table.FirstChangedSince(since), table.Count());
        table.MarkDeleted(table.At(5));
        for (std::size_t n = 0; n < appends; ++n) {
            Transaction t;
            t.id = RecordId(100 + n);
            t.date = CalendarDate(1000 * 24);
            table.Append(t, Compaction::Later);
        }
        EXPECT_LE(table.FirstChangedSince(since), 5u) << appends << " appends after the deletion";
        EXPECT_EQ(table.FirstChangedSince(table.changeCount()), table.Count());
    }
}

} // namespace
} // namespace qm
