// Account balances over the window, the name rule, the deletion cascade and reconciling.

#include "tests/support/StoreTest.h"

namespace qm::testing {
namespace {

// Runs the account rules against the fixture's store: totals, names, deletion and reconciling.
// Tests change the store and then read it back through its tables; where storage matters they
// reopen it, reload it or look at the stored rows. The accounts they hold are copies, so fresh
// totals have to be fetched again with FindById. AnswerStandIn takes the user's place when
// reconciling, giving one fixed answer and keeping the questions, so a test can tell a refusal
// from a question that was not asked.
class AnswerStandIn : public Confirmation {
public:
    explicit AnswerStandIn(bool yes) : yes_(yes) {}
    bool confirm(std::u16string_view question) override
    {
        questions.emplace_back(question);
        return yes_;
    }
    // Copies in the order asked, since the view passed to confirm need not outlast the call. Empty
    // means nothing was asked.
    std::vector<std::u16string> questions;

private:
    bool yes_;
};

TEST_F(StoreTest, WindowTotalsByDateAndStatus)
{
    const Account bank = addAccount(u"Bank");
    // Puts day(38000) before the window and day(39500) inside it.
    session->windowStart = day(39000);
    addTransaction(bank, 5, day(38000));
    // The last hour of today still belongs to the window. One hour later is tomorrow, which counts
    // in the overall figures only.
    addTransaction(bank, 10, today + 23);
    Transaction future = addTransaction(bank, 100, today + 24); // tomorrow
    for (auto [amount, status] : {std::pair{1.0, u'*'}, {2.0, u'X'}, {4.0, u'C'}}) {
        Transaction t;
        t.accountKey = bank.key;
        t.amount = amount;
        t.date = day(39500);
        t.status = status;
        t.flags = syncCreated;
        ASSERT_TRUE(store->AddTransaction(t, CreatePartner::No, Recompute::Yes));
    }
    const Account& a = *store->accounts().FindById(bank.id);
    // Before the window lies 5; inside it 10 + 1 + 2 + 4 = 17 in four entries; with tomorrow's 100
    // that makes 5 + 17 + 100 = 122 in six.
    EXPECT_EQ(a.countBeforeWindow, 1u);
    EXPECT_DOUBLE_EQ(a.totalBeforeWindow, 5);
    EXPECT_EQ(a.countInWindow, 4u);
    EXPECT_DOUBLE_EQ(a.totalInWindow, 17);
    EXPECT_DOUBLE_EQ(a.clearedInWindow, 1);
    EXPECT_DOUBLE_EQ(a.reconciledInWindow, 2);
    EXPECT_DOUBLE_EQ(a.pendingInWindow, 14); // "C" counts as pending
    EXPECT_EQ(a.countAll, 6u);
    EXPECT_DOUBLE_EQ(a.totalAll, 122);
    // The last date looks at every entry, even one after the window.
    EXPECT_EQ(a.lastDate, future.date);
}

TEST_F(StoreTest, AccountNamesAreUniqueExactly)
{
    const Account bank = addAccount(u"Bank");
    Account savings = addAccount(u"Savings");

    Account again;
    again.name = u"Bank";
    again.typeCode = u"Cash";
    // Adding a taken name succeeds without making an account. The caller's record is overwritten
    // with the existing one, which is why "Cash" turns back into "Bank".
    EXPECT_TRUE(store->AddAccount(again, SortAccounts::No));
    EXPECT_EQ(again.id, bank.id);
    EXPECT_EQ(again.typeCode, u"Bank");
    EXPECT_EQ(store->accounts().Count(WithAll::No), 2u);

    savings.name = u"Bank";
    // Renaming is stricter than adding: a taken name is refused and not resolved to the account
    // that has it.
    EXPECT_EQ(store->UpdateAccount(savings, Recompute::Yes), SaveResult::NameTaken);
    // Differs from "Bank" in case only, which is enough for account names, though not for category
    // names.
    savings.name = u"bank";
    savings.typeCode = u"Oth A";
    EXPECT_EQ(store->UpdateAccount(savings, Recompute::Yes), SaveResult::Saved);
    // The group name is worked out again from the new type code when the account is saved.
    EXPECT_EQ(store->accounts().FindById(savings.id)->groupName, u"Property && Loan");
    reopen();
    EXPECT_NE(store->accounts().FindByName(u"bank"), nullptr);
}

TEST_F(StoreTest, DeletingAnAccountTakesTransfersFromTheOtherAccount)
{
    const Account a = addAccount(u"A");
    const Account b = addAccount(u"B");
    const Category food = addCategory(u"Food");
    addTransaction(b, 40, day(39990));
    // Entering -100 in A also puts a partner of +100 in B, so B stands at 40 + 100 = 140 until A
    // is deleted.
    addTransfer(a, b, -100, day(39991));
    // Waiting split lines go to the next transaction added, so this line has to be queued before
    // the -3.
    store->pendingSplits().Append(Split{0, 1, food.key, -3});
    addTransaction(a, -3, day(39992));
    ASSERT_DOUBLE_EQ(store->accounts().FindById(b.id)->totalInWindow, 140);

    // B's total must fall back to 40 even though no recomputing is asked for here.
    ASSERT_TRUE(store->DeleteAccount(a.id, Recompute::No));
    EXPECT_EQ(store->accounts().FindById(a.id), nullptr);
    EXPECT_EQ(store->registerTable().Count(), 1u);
    EXPECT_DOUBLE_EQ(store->accounts().FindById(b.id)->totalInWindow, 40);
    EXPECT_EQ(store->allSplits().Count(), 0u);
    EXPECT_EQ(stored("QuorvelMoney_Transaction").size(), 1u);
    EXPECT_TRUE(stored("QuorvelMoney_Split").empty());
    EXPECT_EQ(stored("QuorvelMoney_Account").size(), 1u);
}

TEST_F(StoreTest, DeletingAnAccountTakesEveryTransferPartner)
{
    // The account a transfer is typed into. The partner has to be found from either side, so both
    // are tried.
    enum class EnteredIn { Deleted, Other, Alternating };
    struct Case {
        const char* what;
        int transfers;
        EnteredIn enteredIn;
    };
    // Past four partners the cascade finds them by one sweep instead of a scan each.
    const Case cases[] = {
        {"one, entered in the deleted account", 1, EnteredIn::Deleted},
        {"one, entered in the other account", 1, EnteredIn::Other},
        {"six, entered in the deleted account", 6, EnteredIn::Deleted},
        {"six, entered from both sides", 6, EnteredIn::Alternating},
    };
    // Gives each case its own names. The store is shared, and a name still in use would hand back
    // the account of an earlier case.
    char16_t suffix = u'1';
    for (const Case& c : cases) {
        const Account doomed = addAccount(std::u16string(u"Doomed") + suffix);
        const Account other = addAccount(std::u16string(u"Other") + suffix++);
        addTransaction(other, 40, day(39980));
        for (int i = 0; i < c.transfers; ++i) {
            // Alternating takes turns: with six transfers, 0, 2 and 4 are entered in the doomed
            // account and 1, 3 and 5 in the other. The signs below are chosen so that the other
            // account gains 10 + i either way, 75 over six transfers, all of which must go again.
            const bool fromDoomed = c.enteredIn == EnteredIn::Deleted ||
                                    (c.enteredIn == EnteredIn::Alternating && i % 2 == 0);
            if (fromDoomed)
                addTransfer(doomed, other, -10.0 - i, day(39990 + i));
            else
                addTransfer(other, doomed, 10.0 + i, day(39990 + i));
        }

        ASSERT_TRUE(store->DeleteAccount(doomed.id, Recompute::No)) << c.what;
        // Looks for both keys, so a transfer left behind on either side shows up, even one whose
        // account is gone.
        auto expectOnlyTheOwnTransaction = [&](const char* when) {
            std::vector<Amount> left;
            for (const Transaction& t : store->registerTable().entries())
                if (t.accountKey == other.key || t.accountKey == doomed.key)
                    left.push_back(t.amount);
            EXPECT_EQ(left, std::vector<Amount>{40}) << c.what << when;
            EXPECT_DOUBLE_EQ(store->accounts().FindById(other.id)->totalInWindow, 40) << c.what << when;
        };
        expectOnlyTheOwnTransaction("");
        reopen(); // what was stored
        expectOnlyTheOwnTransaction(" after reopening");
    }
}

TEST_F(StoreTest, FirstStatementBecomesTheOpeningBalance)
{
    Account account = addAccount(u"Bank");
    account.balance = 100;
    account.balanceDate = today;
    ASSERT_EQ(store->UpdateAccount(account, Recompute::Yes), SaveResult::Saved);
    // Would refuse if asked. The entry still appears and no question is noted, so an opening
    // balance needs no consent.
    AnswerStandIn answer(false);
    ASSERT_TRUE(store->ReconcileAccount(account, &answer, MarkReconciled::Yes));

    EXPECT_TRUE(answer.questions.empty());
    ASSERT_EQ(store->registerTable().Count(), 1u);
    const Transaction& opening = store->registerTable().At(0);
    EXPECT_EQ(opening.payee, u"Opening Balance");
    EXPECT_EQ(opening.reference, u"ADJ");
    EXPECT_EQ(opening.status, u'X');
    // An opening balance names its own account as the transfer account.
    EXPECT_EQ(opening.transferAccountKey, account.key);
    EXPECT_DOUBLE_EQ(opening.amount, 100);
    EXPECT_DOUBLE_EQ(store->accounts().FindById(account.id)->totalInWindow, 100);
    EXPECT_NE(store->payees().FindByName(u"Opening Balance"), nullptr);
}

TEST_F(StoreTest, ReconcileWithADifference)
{
    struct Case {
        const char* what;
        Amount statement;
        bool yes;
        std::size_t expectedCount; // register entries afterwards
        bool firstReconciledBefore = false; // the first transaction was reconciled by an earlier statement
    };
    // By the statement day the entries come to 200 + 50 = 250; the 7 comes a day later and is left
    // out. A statement of 240 is therefore off by -10, while 250.004 is off by 0.004 and counts as
    // equal.
    const Case cases[] = {
        {"yes adds an adjustment", 240, true, 4},
        {"no adds nothing", 240, false, 3},
        {"a difference below a cent adds nothing", 250.004, true, 3},
        {"a row reconciled before stays as it was", 250, true, 3, true},
    };
    char16_t suffix = u'1';
    for (const Case& c : cases) {
        Account account = addAccount(std::u16string(u"Bank") + suffix++);
        Transaction first;
        first.accountKey = account.key;
        first.amount = 200;
        first.date = day(39990);
        first.status = c.firstReconciledBefore ? statusReconciled : statusPending;
        first.flags = syncCreated;
        ASSERT_TRUE(store->AddTransaction(first, CreatePartner::No, Recompute::Yes));
        addTransaction(account, 50, day(39995) + 23); // late on the statement day
        addTransaction(account, 7, day(39996)); // after the statement day
        account.balance = c.statement;
        account.balanceDate = day(39995);
        AnswerStandIn answer(c.yes);
        ASSERT_TRUE(store->ReconcileAccount(account, &answer, MarkReconciled::Yes)) << c.what;

        // Filters by account, because the entries of earlier cases are still in the register.
        auto inAccount = [&] {
            std::vector<Transaction> entries;
            for (const Transaction& t : store->registerTable().entries())
                if (t.accountId == account.id)
                    entries.push_back(t);
            return entries;
        };
        auto check = [&](const char* when) {
            const auto entries = inAccount();
            EXPECT_EQ(entries.size(), c.expectedCount) << c.what << when;
            for (const Transaction& t : entries) {
                // The whole statement day is covered: 23 hours into day 39995 is in, the first
                // hour of 39996 is not.
                const bool covered = t.date < day(39996);
                EXPECT_EQ(t.status == u'X', covered) << c.what << when;
                // A row that was already reconciled must not be flagged as changed again; only
                // rows marked by this run get syncChanged.
                if (c.firstReconciledBefore && t.key == first.key) {
                    EXPECT_EQ(t.flags, first.flags) << c.what << when;
                } else if (covered && t.reference.empty()) {
                    EXPECT_TRUE(t.flags & syncChanged) << c.what << when;
                }
                if (t.payee == u"Balance Adjustment") {
                    EXPECT_DOUBLE_EQ(t.amount, -10) << c.what;
                    EXPECT_EQ(t.date, account.balanceDate) << c.what;
                }
            }
        };
        check("");
        // The question depends on the difference alone, so it is asked once for 240 whether the
        // answer will be yes or no.
        EXPECT_EQ(answer.questions.size(), c.statement == 240 ? 1u : 0u) << c.what;
        if (!answer.questions.empty()) {
            EXPECT_EQ(answer.questions[0], adjustmentQuestion);
        }
        store->Refresh(Reload::Yes); // the marks were stored
        check(" after reload");
    }
}

TEST_F(StoreTest, AdjustmentNeverTakesLeftOverSplitLines)
{
    Account account = addAccount(u"Bank");
    const Category food = addCategory(u"Food");
    addTransaction(account, 20, day(39990));
    // Its amount equals the coming adjustment, 25 - 20 = 5, so a line taken by mistake would even
    // add up.
    store->pendingSplits().Append(Split{0, 1, food.key, 5}); // left by an edit that was not saved
    account.balance = 25;
    account.balanceDate = day(39990);
    // With nobody to ask, the adjustment is made straight away, giving the second entry.
    ASSERT_TRUE(store->ReconcileAccount(account, nullptr, MarkReconciled::No));
    EXPECT_EQ(store->registerTable().Count(), 2u);
    EXPECT_TRUE(stored("QuorvelMoney_Split").empty());
    for (std::size_t i = 0; i < store->registerTable().Count(); ++i)
        EXPECT_EQ(store->registerTable().At(i).splitCount, 0u);
}

} // namespace
} // namespace qm::testing
