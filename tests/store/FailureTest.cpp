// Writes that fail (a full disk, a read-only store): nothing is shown as done, nothing lands
// half-way, and the tables keep matching the store.

#include "tests/support/StoreTest.h"

namespace qm::testing {
namespace {

// What the tables and the store hold, to compare before and after a failed operation.
struct Contents {
    // Sorted by key in contents(), so the same transactions in another table order still compare
    // equal.
    std::vector<std::pair<RecordKey, Amount>> transactions;
    // Left in table order, so an account that moved counts as a difference too.
    std::vector<std::u16string> accounts;
    std::size_t payees = 0;
    std::size_t splitLines = 0;
    std::size_t storedTransactions = 0;
    std::size_t storedSplits = 0;
    // Runs parallel to accounts. The comparison is exact, with no tolerance for rounding; the
    // fixture's amounts are whole numbers.
    std::vector<Amount> balances;
    bool operator==(const Contents&) const = default;
};

class FailureTest : public StoreTest {
protected:
    // Reads the tables as they stand, without a reload, and counts the database records
    // separately, so a table that ran ahead of the store shows up.
    Contents contents()
    {
        Contents c;
        for (const Transaction& t : store->registerTable().entries())
            c.transactions.emplace_back(t.key, t.amount);
        std::sort(c.transactions.begin(), c.transactions.end());
        for (const Account& a : store->accounts().entries()) {
            c.accounts.push_back(a.name);
            c.balances.push_back(a.totalAll);
        }
        c.payees = store->payees().Count();
        c.splitLines = store->allSplits().Count();
        c.storedTransactions = stored("QuorvelMoney_Transaction").size();
        c.storedSplits = stored("QuorvelMoney_Split").size();
        return c;
    }

    // Leaves five transactions: 500, the transfer's halves of -120 and 120, -7 with one split
    // line, and -30. Bank comes to 373 and Card to 90.
    void SetUp() override
    {
        bank = addAccount(u"Bank");
        card = addAccount(u"Card");
        food = addCategory(u"Food");
        addTransaction(bank, 500, day(39980), &food, u"Employer");
        addTransfer(bank, card, -120, day(39985));
        // A pending line goes to the next transaction added, so it is appended before the -7 it
        // belongs to.
        store->pendingSplits().Append(Split{0, 1, food.key, -7});
        addTransaction(bank, -7, day(39986));
        addTransaction(card, -30, day(39987), &food);
    }

    Account bank, card;
    Category food;
};

TEST_F(FailureTest, FailedAddLeavesNoEntryAndKeepsThePendingLines)
{
    const Contents before = contents();
    store->pendingSplits().Append(Split{0, 1, food.key, -1});
    // Each case lets some writes through: none, up to the partner, up to its link, all but the
    // commit.
    for (int allowed : {0, 3, 4, 6}) {
        volume->failAfter = allowed;
        Transaction t = transferHalf(bank, card, -9, day(39990));
        // A payee the store does not hold yet, so a payee left behind by a failed add would raise
        // the payee count.
        t.payee = u"New payee";
        EXPECT_FALSE(store->AddTransaction(t, CreatePartner::Yes, Recompute::Yes)) << allowed;
        EXPECT_EQ(t.id, 0u) << allowed;
        volume->failAfter.reset();
        EXPECT_EQ(contents(), before) << allowed;
        // A failed add neither uses up the pending line nor doubles it, so the next round starts
        // with the same one line.
        EXPECT_EQ(store->pendingSplits().Count(), 1u) << allowed;
    }
}

TEST_F(FailureTest, FailedCascadeLeavesTheOldDataEverywhere)
{
    const Contents before = contents();
    for (int allowed : {0, 2, 5}) {
        volume->failAfter = allowed;
        EXPECT_FALSE(store->DeleteAccount(bank.id, Recompute::Yes)) << allowed;
        volume->failAfter.reset();
        EXPECT_EQ(contents(), before) << allowed;
    }
    // One write gets through, so the failure falls inside the deletion and not before it.
    volume->failAfter = 1;
    EXPECT_FALSE(store->DeleteCategory(food.id, 0, Recompute::Yes));
    volume->failAfter.reset();
    EXPECT_EQ(contents(), before);
    // Contents holds no categories, so this one is looked up separately.
    EXPECT_NE(store->categories().FindById(food.id), nullptr);

    // And the store still works afterwards.
    EXPECT_TRUE(store->DeleteAccount(bank.id, Recompute::Yes));
    // The 500, the -7 and both transfer halves went with Bank, even the half in Card; Card's -30
    // is left.
    EXPECT_EQ(store->registerTable().Count(), 1u);
}

TEST_F(FailureTest, ReadOnlyStoreRefusesEveryChange)
{
    const Contents before = contents();
    // Stays at 0 through the calls below, so the first write of each one fails.
    volume->failAfter = 0;

    Account renamed = bank;
    renamed.name = u"Renamed";
    EXPECT_EQ(store->UpdateAccount(renamed, Recompute::Yes), SaveResult::WriteFailed);
    Account extra;
    extra.name = u"Extra";
    EXPECT_FALSE(store->AddAccount(extra, SortAccounts::Yes));
    Category fuel;
    fuel.fullName = u"Fuel";
    EXPECT_FALSE(store->AddCategory(fuel, Recompute::Yes));
    Payee payee;
    payee.name = u"Somebody";
    EXPECT_FALSE(store->AddPayee(payee, Reload::No));
    Account statement = bank;
    statement.balance = 1;
    statement.balanceDate = day(39990);
    EXPECT_FALSE(store->ReconcileAccount(statement, nullptr, MarkReconciled::Yes));
    const Transaction& first = store->registerTable().At(0);
    EXPECT_FALSE(store->DeleteTransaction(first.id, Recompute::Yes));
    Transaction replacement = store->registerTable().At(0);
    replacement.amount = 1;
    EXPECT_FALSE(store->ReplaceTransaction(replacement, Recompute::Yes));
    // The caller's copy keeps the new amount although the store refused it.
    EXPECT_EQ(replacement.amount, 1);
    EXPECT_NE(store->registerTable().FindById(replacement.id), nullptr);
    EXPECT_FALSE(store->DeleteAll());

    volume->failAfter.reset();
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(store->accounts().FindById(bank.id)->name, u"Bank");
    EXPECT_EQ(store->categories().FindByFullName(u"Fuel"), nullptr);
    // ReconcileAccount was asked to mark transactions, and Contents does not compare the status,
    // so a leftover mark is looked for here.
    for (const Transaction& t : store->registerTable().entries())
        EXPECT_NE(t.status, u'X');
}

TEST_F(FailureTest, BatchLandsWholeOrNotAtAll)
{
    const Contents before = contents();
    auto add = [&](Amount amount) {
        Transaction t;
        t.accountKey = card.key;
        t.amount = amount;
        t.flags = syncAccepted;
        return store->AddTransaction(t, CreatePartner::No, Recompute::No);
    };
    {
        RecordStore::Batch batch(*store);
        EXPECT_TRUE(add(1));
        volume->failAfter = 0;
        EXPECT_FALSE(add(2));
        volume->failAfter.reset();
        EXPECT_FALSE(add(3)); // one failure spoils the whole batch
        EXPECT_FALSE(batch.commit());
    }
    // No Refresh is called here, so the entry of the first add, which succeeded, must have left
    // the register table as well as the store.
    EXPECT_EQ(contents(), before);
    {
        RecordStore::Batch batch(*store);
        EXPECT_TRUE(add(1));
        EXPECT_TRUE(add(3));
        EXPECT_TRUE(batch.commit());
    }
    // Loads from the store, so the count of 5 + 2 = 7 is of what really landed.
    store->Refresh(Reload::Yes);
    EXPECT_EQ(store->registerTable().Count(), before.transactions.size() + 2);
}

} // namespace
} // namespace qm::testing
