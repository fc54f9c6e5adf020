// The totals a save brings up to date by itself, against those of a full load and pass over the
// same store: a few hundred random adds (plain, split, transfer), edits, status changes and
// deletions, with the balance window moved now and then, each followed by a comparison of every
// total, count, latest date and share.

#include "tests/support/StoreTest.h"

#include <algorithm>
#include <random>
#include <string>

namespace qm::testing {
namespace {

void expectSameTotals(const WindowTotals& saved, const WindowTotals& full, const std::string& what)
{
    SCOPED_TRACE(what);
    // Exactly: a total kept up to date must be the one the whole pass gives, to the last bit.
    EXPECT_EQ(saved.pendingInWindow, full.pendingInWindow);
    EXPECT_EQ(saved.clearedInWindow, full.clearedInWindow);
    EXPECT_EQ(saved.reconciledInWindow, full.reconciledInWindow);
    EXPECT_EQ(saved.totalBeforeWindow, full.totalBeforeWindow);
    EXPECT_EQ(saved.totalInWindow, full.totalInWindow);
    EXPECT_EQ(saved.totalAll, full.totalAll);
    EXPECT_EQ(saved.countBeforeWindow, full.countBeforeWindow);
    EXPECT_EQ(saved.countInWindow, full.countInWindow);
    EXPECT_EQ(saved.countAll, full.countAll);
}

class RunningTotalsTest : public StoreTest {
protected:
    std::mt19937 random{20270105};

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Cents mostly, now and then a fraction of a cent as QIF files carry them.
    Amount anyAmount()
    {
        const double cents = std::uniform_int_distribution<int>(-500000, 300000)(random);
        return below(10) == 0 ? cents / 1000.0 : cents / 100.0;
    }
    // From well before the window's start to after its end.
    CalendarDate anyDate() { return today - day(400) + static_cast<CalendarDate>(below(470 * 24)); }
    char16_t anyStatus()
    {
        constexpr char16_t statuses[] = {statusPending, statusCleared, statusReconciled, u'C'};
        return statuses[below(4)];
    }
    std::u16string anyPayee()
    {
        std::u16string name = u"Payee " + std::u16string(1, char16_t(u'A' + below(12)));
        Payee payee;
        payee.name = name;
        // Known before the transaction names it, so that a full load resolves it to the same payee.
        store->AddPayee(payee, Reload::No);
        return name;
    }

    static constexpr Amount tooFine = 3e-25;
    RecordId tooFineId = 0; // the transaction of that amount, while there is one

    // The store's figures against those of a second store that loads the same data folder and
    // runs the whole pass over the same window. Sums of doubles (while an amount too fine for
    // exact sums is there) depend on the order of the entries, which a load may give otherwise
    // among those of one date: they are held against the store's own pass.
    void compareWithFullPass(int step)
    {
        std::vector<Account> accounts = store->accounts().entries();
        std::vector<Category> categories = store->categories().entries();
        std::vector<Payee> payees;
        for (std::size_t i = 0; i < store->payees().Count(); ++i)
            payees.push_back(store->payees().At(i));
        SessionState fullSession(today);
        fullSession.windowStart = session->windowStart;
        fullSession.windowEnd = session->windowEnd;
        RecordStore loaded(*volume, fullSession);
        loaded.OpenAll();
        loaded.Refresh(Reload::Yes);
        RecordStore* full = &loaded;
        if (tooFineId != 0) {
            store->Refresh(Reload::No);
            full = store.get();
        }
        auto savedOf = [](const auto& saved, RecordId id) {
            auto found = std::find_if(saved.begin(), saved.end(), [id](const auto& entry) { return entry.id == id; });
            return found == saved.end() ? nullptr : &*found;
        };
        const std::string at = "after step " + std::to_string(step);
        // Holes a deletion left are no entries: both registers hold the same dates in order.
        auto datesOf = [](const TransactionTable& table) {
            std::vector<CalendarDate> dates;
            for (const Transaction& t : table.entries())
                dates.push_back(t.date);
            return dates;
        };
        ASSERT_EQ(datesOf(store->registerTable()), datesOf(full->registerTable())) << at;
        ASSERT_EQ(accounts.size(), full->accounts().Count(WithAll::No)) << at;
        for (std::size_t i = 0; i < full->accounts().Count(WithAll::No); ++i) {
            const Account& expected = *full->accounts().EntryAt(i, WithAll::No);
            const Account* saved = savedOf(accounts, expected.id);
            ASSERT_NE(saved, nullptr) << at;
            expectSameTotals(*saved, expected, at + ", account " + std::to_string(expected.id));
            EXPECT_EQ(saved->lastDate, expected.lastDate) << at;
        }
        ASSERT_EQ(categories.size(), full->categories().Count()) << at;
        for (std::size_t i = 0; i < full->categories().Count(); ++i) {
            const Category& expected = full->categories().At(i);
            const Category* saved = savedOf(categories, expected.id);
            ASSERT_NE(saved, nullptr) << at;
            expectSameTotals(*saved, expected, at + ", category " + std::to_string(expected.id));
            EXPECT_EQ(saved->share, expected.share) << at;
            EXPECT_EQ(saved->hasShare, expected.hasShare) << at;
        }
        ASSERT_EQ(payees.size(), full->payees().Count()) << at;
        for (std::size_t i = 0; i < full->payees().Count(); ++i) {
            const Payee& expected = full->payees().At(i);
            const Payee* saved = savedOf(payees, expected.id);
            ASSERT_NE(saved, nullptr) << at;
            expectSameTotals(*saved, expected, at + ", payee " + std::to_string(expected.id));
        }
    }

    std::vector<Account> accounts;
    std::vector<Category> categories;

    Transaction anyTransaction()
    {
        Transaction t;
        const Account& account = accounts[below(static_cast<int>(accounts.size()))];
        t.accountKey = account.key;
        t.date = anyDate();
        t.amount = anyAmount();
        t.status = anyStatus();
        t.payee = anyPayee();
        t.payeeId = store->payees().IdOfName(t.payee.str());
        t.flags = syncCreated;
        switch (below(5)) {
        case 0: { // a transfer
            const Account& other = accounts[below(static_cast<int>(accounts.size()))];
            t.transferAccountKey = other.key;
            t.transferAccountId = other.id;
            break;
        }
        case 1: { // split over two or three categories, one line sometimes without any
            const int lines = 2 + below(2);
            for (int i = 0; i < lines; ++i) {
                const RecordKey category = below(6) == 0 ? 0 : categories[below(static_cast<int>(categories.size()))].key;
                store->pendingSplits().Append(Split{0, std::uint32_t(i + 1), category, anyAmount()});
            }
            t.amount = store->pendingSplits().Sum();
            break;
        }
        default:
            if (below(4) != 0)
                t.categoryKey = categories[below(static_cast<int>(categories.size()))].key;
        }
        return t;
    }

    // Any entry but the one of the too fine amount, which stays its twenty steps.
    const Transaction& anyEntry()
    {
        TransactionTable& reg = store->registerTable();
        for (;;) {
            const Transaction& t = reg.At(static_cast<std::size_t>(below(static_cast<int>(reg.Count()))));
            if (t.id != tooFineId)
                return t;
        }
    }
};

TEST_F(RunningTotalsTest, EverySaveLeavesTheTotalsOfAFullPass)
{
    for (const char16_t* name : {u"Checking", u"Savings", u"Card", u"Cash"})
        accounts.push_back(addAccount(name));
    for (const char16_t* name : {u"Food", u"Food:Dining", u"Fuel", u"Rent"})
        categories.push_back(addCategory(name));
    for (const char16_t* name : {u"Salary", u"Gifts"})
        categories.push_back(addCategory(name, u'I'));

    for (int step = 0; step < 300; ++step) {
        const std::size_t count = store->registerTable().Count();
        const int choice = count < 10 ? 0 : below(12);
        if (step == 150 || step == 170) {
            // For twenty steps an amount too fine for exact sums: the totals are summed as
            // doubles meanwhile, and exactly again once it is gone.
            if (tooFineId == 0) {
                Transaction t = store->registerTable().At(0);
                t.amount = tooFine;
                t.transferAccountId = t.transferAccountKey = 0;
                t.splitCount = 0;
                ASSERT_TRUE(store->AddTransaction(t, CreatePartner::No, Recompute::Yes));
                tooFineId = t.id;
            } else {
                ASSERT_TRUE(store->DeleteTransaction(tooFineId, Recompute::Yes));
                tooFineId = 0;
            }
        } else if (choice <= 4) {
            Transaction t = anyTransaction();
            ASSERT_TRUE(store->AddTransaction(t, t.transferAccountKey ? CreatePartner::Yes : CreatePartner::No,
                                              Recompute::Yes));
        } else if (choice <= 6) {
            // An edit as the edit screen saves it: the changed copy replaces the entry.
            Transaction edited = anyTransaction();
            const Transaction& old = anyEntry();
            edited.id = old.id;
            if (below(2) == 0)
                edited.date = old.date;
            ASSERT_TRUE(store->ReplaceTransaction(edited, Recompute::Yes));
        } else if (choice == 7) {
            // A status change from the register's menu: in place, written, and the totals recomputed.
            Transaction& entry = *store->registerTable().FindById(anyEntry().id);
            entry.status = anyStatus();
            ASSERT_TRUE(store->UpdateTransactionRecord(entry));
            store->Refresh(Reload::No);
        } else if (choice == 8) {
            // The status changed through the edit screen, everything else kept.
            Transaction edited = anyEntry();
            edited.status = anyStatus();
            edited.partnerId = 0;
            edited.partnerKey = 0;
            if (edited.splitCount != 0) {
                store->allSplits().CollectFor(edited.key, store->pendingSplits());
                store->pendingSplits().SetTransactionKey(0);
            }
            ASSERT_TRUE(store->ReplaceTransaction(edited, Recompute::Yes));
        } else if (choice <= 10) {
            ASSERT_TRUE(store->DeleteTransaction(anyEntry().id, Recompute::Yes));
        } else if (below(2) == 0) {
            // The program left running past midnight: the window moves, and the next save counts
            // over the new one.
            session->windowEnd += day(1 + below(20));
            Transaction t = anyTransaction();
            ASSERT_TRUE(store->AddTransaction(t, t.transferAccountKey ? CreatePartner::Yes : CreatePartner::No,
                                              Recompute::Yes));
        } else {
            // A window with a start, and a save without recompute before one with it.
            session->windowStart = session->windowStart == 0 ? today - day(200) : 0;
            Transaction first = anyTransaction();
            ASSERT_TRUE(store->AddTransaction(first, first.transferAccountKey ? CreatePartner::Yes : CreatePartner::No,
                                              Recompute::No));
            Transaction second = anyTransaction();
            ASSERT_TRUE(store->AddTransaction(second, second.transferAccountKey ? CreatePartner::Yes : CreatePartner::No,
                                              Recompute::Yes));
        }
        ASSERT_TRUE(store->pendingSplits().Count() == 0);
        compareWithFullPass(step);
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

} // namespace
} // namespace qm::testing
