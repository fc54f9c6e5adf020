// The import table: deleting one imported transaction or all of them, duplicates counted one to
// one per fingerprint, and acceptance with the clearing of the target's dates first.

#include "tests/support/StoreTest.h"

#include "store/Schema.h"

#include <algorithm>

namespace qm::testing {
namespace {

// Runs imports end to end against a store and checks what moves from the import table into the
// register. Records described by Imported go through read, which stores them flagged as imported
// and loads the import table; accept then sends an acceptance request, and the tests compare its
// counts with both tables and the account balances. Rows fetched with stored, and a reopen in some
// tests, show that the stored data agrees with memory. Register transactions that an import is to
// meet are added before the acceptance, and keys or entries needed later are taken before the call
// that may remove them.
std::int32_t i32(const objectstore::Record& record, objectstore::PropertyId id)
{
    const objectstore::Value* v = record.find(id);
    // A property that is absent and one that holds another type both read as 0, so a check for 0
    // also passes when the property was not stored at all.
    return v && std::holds_alternative<std::int32_t>(*v) ? std::get<std::int32_t>(*v) : 0;
}

// An imported transaction as the QIF reader stores it.
struct Imported {
    // The defaults keep the tables below short: {nullptr, 7, day(39902)} is an unassigned
    // transaction with no payee, no reference, no transfer account and no split lines.
    Imported(const Account* account, Amount amount, CalendarDate date, std::u16string payee = {},
             std::u16string reference = {}, const Account* transferTo = nullptr,
             std::vector<std::pair<RecordKey, Amount>> lines = {})
        : account(account), amount(amount), date(date), payee(std::move(payee)), reference(std::move(reference)),
          transferTo(transferTo), lines(std::move(lines))
    {
    }

    const Account* account; // none: the file named no account
    Amount amount;
    CalendarDate date;
    std::u16string payee;
    std::u16string reference;
    // Null for anything but a transfer; read then stores 0 for both the key and the id of the
    // transfer account.
    const Account* transferTo;
    std::vector<std::pair<RecordKey, Amount>> lines; // category key and amount
};

class ImportRulesTest : public StoreTest {
protected:
    void SetUp() override
    {
        checking = addAccount(u"Checking");
        savings = addAccount(u"Savings");
        food = addCategory(u"Food");
    }

    // Stores the transactions as one read of a file and loads the import table.
    void read(const std::vector<Imported>& records)
    {
        // Each call counts as one read of a file: equal records within it are no duplicates of
        // each other, while those of a second call are duplicates of the first call's. Records of
        // earlier calls stay until they are accepted, deleted or discarded.
        for (const Imported& r : records) {
            Transaction t;
            // Key 0 leaves the transaction unassigned, so the target chosen at acceptance decides
            // where it goes.
            t.accountKey = r.account ? r.account->key : 0;
            t.amount = r.amount;
            t.date = r.date;
            t.payee = r.payee;
            t.reference = r.reference;
            t.transferAccountKey = r.transferTo ? r.transferTo->key : 0;
            t.transferAccountId = r.transferTo ? r.transferTo->id : 0;
            t.flags = syncImported;
            // Line numbers start again at 1 for each transaction, and the lines must be pending
            // before AddTransaction, which stores them under the new transaction's key. That is
            // why the first member of Split can be 0 here.
            std::uint32_t number = 0;
            for (const auto& [category, amount] : r.lines)
                store->pendingSplits().Append(Split{0, ++number, category, amount});
            // CreatePartner::No leaves a transfer as the single half given, which the pairing
            // tests rely on. A failing ASSERT in this helper ends only the helper; the calling
            // test goes on.
            ASSERT_TRUE(store->AddTransaction(t, CreatePartner::No, Recompute::No));
        }
        store->Refresh(Reload::Yes);
        store->LoadTransactions(store->importTable(), syncImported);
        store->EndImportRead();
    }

    std::size_t importCount() { return store->importTable().Count(); }
    std::size_t registerCountOf(const Account& a)
    {
        // Besides returning the count, the filter leaves the register's view on this account, so
        // ViewAt afterwards walks the same transactions.
        return store->registerTable().Filter(a.id, anyId, anyId, anyId, registerFlagMask);
    }
    // Looks the account up afresh, because the fixture's own copies date from SetUp and do not
    // follow later changes. The id must exist, as the result is dereferenced unchecked.
    Amount balanceOf(const Account& a) { return store->accounts().FindById(a.id)->totalAll; }
    std::size_t storedSplitsOf(RecordKey key)
    {
        auto lines = stored("QuorvelMoney_Split");
        return std::size_t(std::count_if(lines.begin(), lines.end(),
                                         [key](const auto& r) { return i32(r, schema::T1) == std::int32_t(key); }));
    }
    AcceptanceResult accept(RecordId target, ClearFirst clear = ClearFirst::No,
                            AcceptDuplicates duplicates = AcceptDuplicates::No, KeepModified keep = KeepModified::No)
    {
        // The request takes keep before duplicates, while this helper's parameters have them the
        // other way round; a change to either order has to keep the two matched.
        return store->AcceptImport({target, clear, keep, duplicates});
    }

    // Copies taken in SetUp, good for their keys and ids but not for balances.
    Account checking, savings;
    Category food;
};

TEST_F(ImportRulesTest, DeletingOneImportedTransactionTakesItsSplitLinesAndNothingElse)
{
    read({{nullptr, -30, day(39900), u"Market", u"", nullptr, {{food.key, -10}, {food.key, -20}}},
          {nullptr, -5, day(39901), u"Kiosk", u"", nullptr, {{food.key, -5}}}});
    ASSERT_EQ(importCount(), 2u);
    // Copied rather than referenced, since the deletion takes this entry out of the table and its
    // id and key are still needed for the checks.
    const Transaction split = store->importTable().At(0);
    const Transaction other = store->importTable().At(1);
    ASSERT_EQ(storedSplitsOf(split.key), 2u);

    ASSERT_TRUE(store->DeleteImportedTransaction(split.id));
    EXPECT_EQ(importCount(), 1u);
    EXPECT_EQ(store->importTable().At(0).id, other.id);
    EXPECT_EQ(storedSplitsOf(split.key), 0u);
    EXPECT_EQ(storedSplitsOf(other.key), 1u);
    EXPECT_EQ(stored("QuorvelMoney_Transaction").size(), 1u);
    // Deleting an id that is already gone reports failure instead of passing silently.
    EXPECT_FALSE(store->DeleteImportedTransaction(split.id));
}

TEST_F(ImportRulesTest, DiscardingTheImportKeepsAccountsCategoriesAndTheRegister)
{
    // The one transaction that must survive: three rows are stored after the read, and discarding
    // takes the two imported ones.
    addTransaction(checking, 100, day(39800));
    read({{&savings, -30, day(39900), u"Market", u"", nullptr, {{food.key, -30}}}, {nullptr, -5, day(39901)}});
    ASSERT_TRUE(store->DiscardImport());
    EXPECT_EQ(importCount(), 0u);
    EXPECT_EQ(stored("QuorvelMoney_Transaction").size(), 1u);
    EXPECT_TRUE(stored("QuorvelMoney_Split").empty());
    EXPECT_EQ(store->accounts().Count(WithAll::No), 2u);
    EXPECT_NE(store->categories().FindByFullName(u"Food"), nullptr);
    EXPECT_EQ(registerCountOf(checking), 1u);
}

TEST_F(ImportRulesTest, AcceptingIntoAnAccountTakesItsOwnAndTheUnassignedAndLeavesTheRest)
{
    read({{nullptr, -30, day(39900), u"Market", u"", nullptr, {{food.key, -10}, {food.key, -20}}},
          {&checking, 200, day(39902), u"Employer"},
          {&savings, 50, day(39901), u"Interest"}});
    // The key is noted now because acceptance moves the transaction to the register, where the
    // same key still finds it.
    const RecordKey splitKey = store->importTable().At(0).key;

    const AcceptanceResult result = accept(checking.id);
    ASSERT_TRUE(result.stored);
    EXPECT_EQ(result.accepted, 2u);
    EXPECT_EQ(registerCountOf(checking), 2u);
    // The unassigned -30 and Checking's own 200 make 170. Savings stays at 0 because its 50 is
    // still in the import table, and imported amounts do not count before they are accepted.
    EXPECT_DOUBLE_EQ(balanceOf(checking), 170);
    EXPECT_DOUBLE_EQ(balanceOf(savings), 0);
    ASSERT_EQ(importCount(), 1u);
    EXPECT_EQ(store->importTable().At(0).accountId, savings.id);
    // The split lines stay with the accepted transaction.
    const Transaction* market = store->registerTable().FindByKey(splitKey);
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->flags, syncAccepted);
    EXPECT_EQ(storedSplitsOf(splitKey), 2u);

    // What was stored is what a restart loads.
    reopen();
    // After the reopen the import table is filled by this explicit load, as it is in read.
    store->LoadTransactions(store->importTable(), syncImported);
    EXPECT_EQ(registerCountOf(checking), 2u);
    EXPECT_EQ(importCount(), 1u);
    EXPECT_DOUBLE_EQ(balanceOf(checking), 170);
}

TEST_F(ImportRulesTest, IntoAllAccountsEachGoesIntoItsOwnAndTheUnassignedStay)
{
    read({{&checking, -30, day(39900)}, {&savings, 50, day(39901)}, {nullptr, 7, day(39902)}});
    // One unassigned transaction, the 7, is enough for this to be true, although the other two
    // name their accounts.
    EXPECT_TRUE(store->ImportHasNoAccount());
    const AcceptanceResult result = accept(allAccountsId);
    ASSERT_TRUE(result.stored);
    EXPECT_EQ(result.accepted, 2u);
    EXPECT_DOUBLE_EQ(balanceOf(checking), -30);
    EXPECT_DOUBLE_EQ(balanceOf(savings), 50);
    EXPECT_EQ(importCount(), 1u);
}

TEST_F(ImportRulesTest, DuplicatesAreCountedOneToOnePerFingerprint)
{
    // The register holds one purchase of the two equal ones the file holds.
    Transaction known = addTransaction(checking, -12.5, day(39900) + 15, nullptr, u"Bakery");
    const Imported purchase{nullptr, -12.5, day(39900), u"Bakery"};
    read({purchase, purchase});
    EXPECT_EQ(store->ImportDuplicates(checking.id).size(), 1u);
    // Into all accounts they have no account, so nothing of the register is theirs.
    EXPECT_EQ(store->ImportDuplicates(allAccountsId).size(), 0u);

    // A second read of the same file: both of it are duplicates, of the first read.
    read({purchase, purchase});
    // Four are now waiting. The register's copy accounts for one and the first read for the two of
    // the second, which leaves a single new purchase.
    EXPECT_EQ(store->ImportDuplicates(checking.id).size(), 3u);
    // With no target account the register's copy no longer counts, so only the two of the second
    // read remain.
    EXPECT_EQ(store->ImportDuplicates(allAccountsId).size(), 2u);

    const AcceptanceResult result = accept(checking.id);
    ASSERT_TRUE(result.stored);
    EXPECT_EQ(result.accepted, 1u);
    EXPECT_EQ(result.duplicatesLeft, 3u);
    EXPECT_EQ(registerCountOf(checking), 2u);
    EXPECT_EQ(importCount(), 3u);

    // Asked to, the user gets them all.
    const AcceptanceResult all = accept(checking.id, ClearFirst::No, AcceptDuplicates::Yes);
    // The three left behind join the two already in the register, which gives the five below.
    EXPECT_EQ(all.accepted, 3u);
    EXPECT_EQ(registerCountOf(checking), 5u);
    EXPECT_EQ(importCount(), 0u);
    (void)known;
}

TEST_F(ImportRulesTest, EveryPartOfTheFingerprintTellsTransactionsApart)
{
    const Category rent = addCategory(u"Rent");
    Transaction known;
    known.accountKey = checking.key;
    known.amount = -40;
    known.date = day(39900);
    known.payee = u"Shop";
    known.reference = u"101";
    known.flags = syncCreated;
    // The line must be pending before the add, or the known transaction would have no split and
    // even the "equal" case would not match it.
    store->pendingSplits().Append(Split{0, 1, food.key, -40});
    ASSERT_TRUE(store->AddTransaction(known, CreatePartner::No, Recompute::Yes));

    struct Case {
        const char* what;
        Imported record;
        bool duplicate;
    };
    // Each record differs from the known transaction in one part. "split in two" keeps total and
    // category, so the division into lines counts as well; "another account" belongs to Savings
    // and does not go into Checking at all.
    const std::vector<Case> cases{
        {"equal", {nullptr, -40, day(39900), u"Shop", u"101", nullptr, {{food.key, -40}}}, true},
        {"a cent more", {nullptr, -40.01, day(39900), u"Shop", u"101", nullptr, {{food.key, -40}}}, false},
        {"the next day", {nullptr, -40, day(39901), u"Shop", u"101", nullptr, {{food.key, -40}}}, false},
        {"another payee", {nullptr, -40, day(39900), u"Shops", u"101", nullptr, {{food.key, -40}}}, false},
        {"another reference", {nullptr, -40, day(39900), u"Shop", u"102", nullptr, {{food.key, -40}}}, false},
        {"another split category", {nullptr, -40, day(39900), u"Shop", u"101", nullptr, {{rent.key, -40}}}, false},
        {"split in two", {nullptr, -40, day(39900), u"Shop", u"101", nullptr, {{food.key, -20}, {food.key, -20}}}, false},
        {"no split lines", {nullptr, -40, day(39900), u"Shop", u"101"}, false},
        {"another account", {&savings, -40, day(39900), u"Shop", u"101", nullptr, {{food.key, -40}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        read({c.record});
        EXPECT_EQ(store->ImportDuplicates(checking.id).size(), c.duplicate ? 1u : 0u);
        // Empties the import table between cases; a record left over would be counted again in the
        // next one.
        ASSERT_TRUE(store->DiscardImport());
    }
}

TEST_F(ImportRulesTest, ClearingFirstWithAllAccountsClearsOnlyTheNamedAccountsOverTheirOwnDates)
{
    const Account card = addAccount(u"Card");
    addTransaction(checking, -1, day(39899)); // before Checking's imported dates
    addTransaction(checking, -2, day(39900) + 10);
    addTransaction(checking, -3, day(39905));
    addTransaction(checking, -4, day(39906)); // after them
    addTransaction(savings, -5, day(39903));  // within Checking's dates, but Savings imports later ones
    addTransaction(savings, -6, day(39910));
    addTransaction(card, -7, day(39902));     // an account the import does not name
    read({{&checking, -20, day(39900)}, {&checking, -30, day(39905)}, {&savings, -40, day(39910)}});

    // Only accounts named by the import get a range: Checking from 39900 to 39905 and Savings just
    // 39910. Card gets none.
    const auto ranges = store->ClearRanges({allAccountsId});
    ASSERT_EQ(ranges.size(), 2u);
    const AcceptanceResult result = accept(allAccountsId, ClearFirst::Yes);
    ASSERT_TRUE(result.stored);
    // The -2 and -3 lie within Checking's range, both ends included, and go; -1 and -4 lie a day
    // outside and stay. With the imported -20 and -30 that makes -55.
    EXPECT_DOUBLE_EQ(balanceOf(checking), -1 - 4 - 20 - 30);
    // The -5 of day 39903 survives because Checking's range does not apply to Savings; the -6 of
    // day 39910 is replaced by the imported -40.
    EXPECT_DOUBLE_EQ(balanceOf(savings), -5 - 40);
    EXPECT_DOUBLE_EQ(balanceOf(card), -7);
}

TEST_F(ImportRulesTest, ClearingAnAccountTakesTheRangeOfWhatGoesIntoIt)
{
    addTransaction(checking, -1, day(39895));
    addTransaction(checking, -2, day(39901));
    // Savings' own transaction of an earlier day does not widen Checking's range.
    read({{&savings, 9, day(39890)}, {nullptr, -20, day(39900)}, {&checking, -30, day(39902)}});
    // The range spans the unassigned transaction of 39900 and Checking's own of 39902, as both go
    // into this target.
    const auto ranges = store->ClearRanges({checking.id});
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].first, day(39900));
    EXPECT_EQ(ranges[0].last, day(39902));
    ASSERT_TRUE(accept(checking.id, ClearFirst::Yes).stored);
    // The -1 of day 39895 would be lost if Savings' day 39890 opened the range; it stays, -2 goes,
    // and the sum is -51.
    EXPECT_DOUBLE_EQ(balanceOf(checking), -1 - 20 - 30);
    EXPECT_EQ(importCount(), 1u);
}

TEST_F(ImportRulesTest, ClearingKeepsWhatWasMadeOnTheHandheldWhenAsked)
{
    Transaction accepted;
    accepted.accountKey = checking.key;
    accepted.amount = -8;
    accepted.date = day(39901);
    // Marks it as having come from an import, so KeepModified does not protect it, unlike the -9
    // added next.
    accepted.flags = syncAccepted;
    ASSERT_TRUE(store->AddTransaction(accepted, CreatePartner::No, Recompute::Yes));
    addTransaction(checking, -9, day(39901)); // created on the handheld
    read({{nullptr, -20, day(39900)}, {nullptr, -30, day(39902)}});

    EXPECT_TRUE(store->ClearingMeetsModified(store->ClearRanges({checking.id})));
    ASSERT_TRUE(accept(checking.id, ClearFirst::Yes, AcceptDuplicates::No, KeepModified::Yes).stored);
    // The -8 is cleared and the -9 kept, although both are of day 39901: -9 - 20 - 30 is -59.
    EXPECT_DOUBLE_EQ(balanceOf(checking), -9 - 20 - 30);
    // Checking's transactions all lie on 39900 or later, so a range ending on 39899 meets none of
    // them.
    EXPECT_FALSE(store->ClearingMeetsModified({{checking.id, day(39800), day(39899)}}));
}

TEST_F(ImportRulesTest, ClearedRegisterCopiesAreNoDuplicates)
{
    addTransaction(checking, -12.5, day(39900), nullptr, u"Bakery");
    read({{nullptr, -12.5, day(39900), u"Bakery"}});
    EXPECT_EQ(store->CountDuplicates({checking.id}), 1u);
    // The register's copy lies in the range to be cleared, so it will be gone by the time the
    // import goes in and cannot make it a duplicate.
    EXPECT_EQ(store->CountDuplicates({checking.id, ClearFirst::Yes}), 0u);
    const AcceptanceResult result = accept(checking.id, ClearFirst::Yes);
    // Accepted although duplicates were not asked for. One transaction in the register afterwards
    // means the old copy was replaced, not doubled.
    EXPECT_EQ(result.accepted, 1u);
    EXPECT_EQ(registerCountOf(checking), 1u);
}

TEST_F(ImportRulesTest, ClearingNeverCutsATransferInHalf)
{
    const Transaction transfer = addTransfer(checking, savings, -100, day(39900));
    // Savings' half lies outside the clearing of Checking, so its key must still find it
    // afterwards.
    const RecordKey savingsHalfKey = transfer.partnerKey;
    // The desktop's copy of Checking: the same transfer, as a half without account.
    read({{nullptr, -100, day(39900), u"", u"", &savings}});

    ASSERT_TRUE(accept(checking.id, ClearFirst::Yes).stored);
    const Transaction* survivor = store->registerTable().FindByKey(savingsHalfKey);
    ASSERT_NE(survivor, nullptr);
    EXPECT_DOUBLE_EQ(balanceOf(savings), 100);
    EXPECT_DOUBLE_EQ(balanceOf(checking), -100);
    // Paired with the imported half, in memory and in the store.
    const Transaction* partner = store->registerTable().FindById(survivor->partnerId);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->accountId, checking.id);
    // Checking's old half was cleared; the survivor has to point to the imported one that took its
    // place.
    EXPECT_NE(partner->key, transfer.key);
    for (const auto& r : stored("QuorvelMoney_Transaction")) {
        if (i32(r, schema::X1) == std::int32_t(savingsHalfKey)) {
            EXPECT_EQ(i32(r, schema::X6), std::int32_t(partner->key));
        }
    }
    // Two halves and nothing else: the cleared half left no row behind.
    EXPECT_EQ(stored("QuorvelMoney_Transaction").size(), 2u);
}

TEST_F(ImportRulesTest, AnUnlinkedSurvivorIsStoredWithoutPartner)
{
    const Transaction transfer = addTransfer(checking, savings, -100, day(39900));
    // The import replaces Checking's day with another purchase, not the transfer.
    read({{nullptr, -3, day(39900), u"Kiosk"}});
    ASSERT_TRUE(accept(checking.id, ClearFirst::Yes).stored);
    const Transaction* survivor = store->registerTable().FindByKey(transfer.partnerKey);
    ASSERT_NE(survivor, nullptr);
    // With its partner cleared and no imported half to take over, the survivor must drop the link,
    // or it would name a transaction that no longer exists.
    EXPECT_EQ(survivor->partnerId, 0u);
    reopen();
    EXPECT_DOUBLE_EQ(balanceOf(savings), 100);
    for (const auto& r : stored("QuorvelMoney_Transaction")) {
        if (i32(r, schema::X1) == std::int32_t(transfer.partnerKey)) {
            EXPECT_EQ(i32(r, schema::X6), 0);
        }
    }
}

TEST_F(ImportRulesTest, TheTwoImportedHalvesOfATransferArePairedOnceAccepted)
{
    read({{&checking, -50, day(39900), u"", u"", &savings}, {&savings, 50, day(39900), u"", u"", &checking}});
    ASSERT_TRUE(accept(allAccountsId).stored);
    // This call also sets the view that ViewAt(0) reads on the next line.
    ASSERT_EQ(registerCountOf(checking), 1u);
    const Transaction out = *store->registerTable().ViewAt(0);
    const Transaction* in = store->registerTable().FindById(out.partnerId);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->accountId, savings.id);
    // The link must hold in both directions, so that either half leads to the other.
    EXPECT_EQ(in->partnerKey, out.key);
    reopen();
    EXPECT_DOUBLE_EQ(balanceOf(checking), -50);
    EXPECT_DOUBLE_EQ(balanceOf(savings), 50);
    for (const auto& r : stored("QuorvelMoney_Transaction"))
        EXPECT_NE(i32(r, schema::X6), 0) << "both halves name their partner";
}

TEST_F(ImportRulesTest, ATransferIntoTheTargetItselfStaysInTheImportTable)
{
    read({{nullptr, 100, day(39900), u"", u"", &checking}, {nullptr, -5, day(39901)}});
    const AcceptanceResult result = accept(checking.id);
    ASSERT_TRUE(result.stored);
    // Only the -5 goes in. The 100 is unassigned, and putting it into Checking would make a
    // transfer from Checking to itself.
    EXPECT_EQ(result.accepted, 1u);
    EXPECT_EQ(result.selfTransfersLeft, 1u);
    EXPECT_EQ(importCount(), 1u);
    EXPECT_DOUBLE_EQ(balanceOf(checking), -5);
}

// An opening balance read in its own account's block names that account as transfer account, as
// every opening balance does: it is accepted like any transaction of the account.
TEST_F(ImportRulesTest, AnOpeningBalanceInItsOwnAccountsBlockIsAccepted)
{
    read({{&checking, 100, day(39900), u"", u"", &checking}});
    const AcceptanceResult result = accept(checking.id);
    ASSERT_TRUE(result.stored);
    // Unlike the unassigned transfer of the previous test, this one already carries Checking as
    // its account, so naming it as transfer account too does not hold it back.
    EXPECT_EQ(result.accepted, 1u);
    EXPECT_EQ(result.selfTransfersLeft, 0u);
    EXPECT_EQ(importCount(), 0u);
    EXPECT_DOUBLE_EQ(balanceOf(checking), 100);
}

// No register shows a transaction without a date: it stays in the import table, and clearing
// first does not reach back to 1900 for it.
TEST_F(ImportRulesTest, ATransactionWithoutADateStaysInTheImportTable)
{
    addTransaction(checking, -7, day(30000)); // long before the dated import
    // The date 0 stands for no date. It must not open the range, or the -7 of day 30000 would be
    // cleared along with everything else up to 39901.
    read({{&checking, 28, 0}, {nullptr, -5, day(39901)}});
    const AcceptanceResult result = accept(checking.id, ClearFirst::Yes);
    ASSERT_TRUE(result.stored);
    EXPECT_EQ(result.accepted, 1u);
    EXPECT_EQ(result.undatedLeft, 1u);
    EXPECT_EQ(importCount(), 1u);
    // The old -7 and the accepted -5 make -12; the undated 28 does not count.
    EXPECT_DOUBLE_EQ(balanceOf(checking), -7 - 5);
}

TEST_F(ImportRulesTest, AFailedWriteChangesNothing)
{
    const Transaction transfer = addTransfer(checking, savings, -100, day(39900));
    addTransaction(checking, -2, day(39901));
    read({{nullptr, -100, day(39900), u"", u"", &savings}, {nullptr, -20, day(39901)}, {&checking, -30, day(39902)}});
    // Six rows: the transfer's two halves, the -2 and the three imported.
    const auto storedBefore = stored("QuorvelMoney_Transaction").size();
    // Clearing deletes two and unlinks one, accepting writes three, linking two; the commit comes last.
    for (int allowed : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(allowed);
        volume->failAfter = allowed;
        EXPECT_FALSE(accept(checking.id, ClearFirst::Yes).stored);
        // Lifted before the checks, so that the failure hits the acceptance alone.
        volume->failAfter.reset();
        EXPECT_EQ(stored("QuorvelMoney_Transaction").size(), storedBefore);
        EXPECT_EQ(importCount(), 3u);
        // Checking's half of the transfer and the -2 must both be back in the register, even in
        // the rounds that fail after their deletion.
        EXPECT_EQ(registerCountOf(checking), 2u);
        EXPECT_DOUBLE_EQ(balanceOf(savings), 100);
        EXPECT_NE(store->registerTable().FindByKey(transfer.key), nullptr);
    }
    // The same request succeeds once nothing fails, so nine failed attempts left the store usable.
    EXPECT_TRUE(accept(checking.id, ClearFirst::Yes).stored);
}

} // namespace
} // namespace qm::testing
