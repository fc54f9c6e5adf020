// Transactions: transfers with their partners, replacement, split lines, the pending-splits list,
// pairing imported transfer halves, and payees.

#include "tests/support/StoreTest.h"

#include "store/Schema.h"

namespace qm::testing {
namespace {

// A missing property or one of another type reads as 0, so a test fails on the comparison instead
// of on an exception. Keys are stored as signed 32-bit numbers, which is why the tests cast them.
std::int32_t i32(const objectstore::Record& record, objectstore::PropertyId id)
{
    const objectstore::Value* v = record.find(id);
    return v && std::holds_alternative<std::int32_t>(*v) ? std::get<std::int32_t>(*v) : 0;
}

TEST_F(StoreTest, TransferIsStoredAsTwoLinkedHalves)
{
    const Account a = addAccount(u"A");
    const Account b = addAccount(u"B");
    const Transaction t = addTransfer(a, b, -100, day(39990));

    auto records = stored("QuorvelMoney_Transaction");
    ASSERT_EQ(records.size(), 2u);
    // One call created both halves. The partner is the mirror image: the accounts are swapped and
    // the amount has the opposite sign.
    const Transaction* half = store->registerTable().FindById(t.partnerId);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->accountId, b.id);
    EXPECT_EQ(half->transferAccountId, a.id);
    EXPECT_DOUBLE_EQ(half->amount, 100);
    EXPECT_EQ(half->partnerKey, t.key);
    EXPECT_EQ(store->registerTable().FindById(t.id)->partnerKey, half->key);
    // In the object store the halves are linked by key: X1 holds a record's own key and X6 that of
    // its partner. Whichever half the record is, X6 must name the other one.
    for (const auto& r : records) {
        const auto key = i32(r, schema::X1);
        EXPECT_EQ(i32(r, schema::X6), static_cast<std::int32_t>(key == std::int32_t(t.key) ? half->key : t.key));
    }
    EXPECT_DOUBLE_EQ(store->accounts().FindById(a.id)->totalInWindow, -100);
    EXPECT_DOUBLE_EQ(store->accounts().FindById(b.id)->totalInWindow, 100);

    // Deleting either half deletes both.
    ASSERT_TRUE(store->DeleteTransaction(half->id, Recompute::Yes));
    EXPECT_EQ(store->registerTable().Count(), 0u);
    EXPECT_TRUE(stored("QuorvelMoney_Transaction").empty());
}

TEST_F(StoreTest, ReplacingATransferGivesBothHalvesNewKeys)
{
    const Account a = addAccount(u"A");
    const Account b = addAccount(u"B");
    Transaction t = addTransfer(a, b, -100, day(39990));
    // The keys are saved first because ReplaceTransaction writes the new id and keys into t.
    const RecordKey oldKey = t.key;
    const RecordKey oldPartnerKey = t.partnerKey;
    t.amount = -120;
    t.flags |= syncChanged;
    ASSERT_TRUE(store->ReplaceTransaction(t, Recompute::Yes));

    std::vector<std::int32_t> keys;
    for (const auto& r : stored("QuorvelMoney_Transaction"))
        keys.push_back(i32(r, schema::X1));
    ASSERT_EQ(keys.size(), 2u);
    // Both halves are stored anew, so neither of the two old keys may be left on either record.
    for (auto key : keys) {
        EXPECT_NE(key, std::int32_t(oldKey));
        EXPECT_NE(key, std::int32_t(oldPartnerKey));
    }
    // The old halves are gone from the register too; if one had stayed, the count would be above 2
    // and the total of B would not be 120.
    EXPECT_EQ(store->registerTable().Count(), 2u);
    EXPECT_DOUBLE_EQ(store->accounts().FindById(b.id)->totalInWindow, 120);
    // The caller's copy also received the new partner id, so the link can be followed from it and
    // back.
    EXPECT_EQ(store->registerTable().FindById(t.partnerId)->partnerId, t.id);
}

TEST_F(StoreTest, SplitLinesAreStoredUnderTheNewKey)
{
    const Account bank = addAccount(u"Bank");
    const Category food = addCategory(u"Food");
    // The transaction has no key yet, so the lines wait under key 0. Their amounts, -1, -2 and -3,
    // add up to the -6 of the transaction that takes them.
    for (std::uint32_t line = 1; line <= 3; ++line)
        store->pendingSplits().Append(Split{0, line, food.key, -1.0 * line});
    const Transaction t = addTransaction(bank, -6, day(39990));

    // Adding the transaction takes the pending lines and empties the list, so the next one added
    // starts without any.
    EXPECT_EQ(store->pendingSplits().Count(), 0u);
    auto records = stored("QuorvelMoney_Split");
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // T1 is the key of the owning transaction, which replaced the 0, and T2 the line number,
        // counted from 1.
        EXPECT_EQ(i32(records[i], schema::T1), std::int32_t(t.key));
        EXPECT_EQ(i32(records[i], schema::T2), std::int32_t(i + 1));
    }
    auto transactions = stored("QuorvelMoney_Transaction");
    ASSERT_EQ(transactions.size(), 1u);
    // The transaction record keeps the number of its lines in X11.
    EXPECT_EQ(i32(transactions[0], schema::X11), 3);

    // Saving fewer lines replaces them; a key that is not in the register stores nothing.
    SplitList lines;
    lines.Append(Split{0, 1, food.key, -6});
    lines.SetTransactionKey(t.key);
    // Saving replaces all stored lines of that transaction: one remains of three, and the split
    // count in the register follows.
    EXPECT_TRUE(store->SaveSplits(lines, SortSplits::Yes));
    EXPECT_EQ(stored("QuorvelMoney_Split").size(), 1u);
    EXPECT_EQ(store->registerTable().FindByKey(t.key)->splitCount, 1u);
    lines.SetTransactionKey(t.key + 1000);
    // An unknown key is refused with false before anything is changed, so the line saved above is
    // still there.
    EXPECT_FALSE(store->SaveSplits(lines, SortSplits::Yes));
    EXPECT_EQ(stored("QuorvelMoney_Split").size(), 1u);
}

TEST_F(StoreTest, DiscardedSplitLinesNeverReachAnotherTransaction)
{
    const Account bank = addAccount(u"Bank");
    const Account card = addAccount(u"Card");
    const Category food = addCategory(u"Food");
    store->pendingSplits().Append(Split{0, 1, food.key, -4});
    store->pendingSplits().Append(Split{0, 2, food.key, -6});
    const Transaction split = addTransaction(bank, -10, day(39990));

    // An edit of the split transaction loads its lines and ends with Cancel.
    store->allSplits().CollectFor(split.key, store->pendingSplits());
    ASSERT_EQ(store->pendingSplits().Count(), 2u);
    // Without this call the transfer added next would take over both lines.
    store->DiscardPendingSplits();

    const Transaction transfer = addTransfer(bank, card, -25, day(39991));
    EXPECT_EQ(store->registerTable().FindByKey(transfer.key)->splitCount, 0u);
    // These are still the two lines of the split transaction; the checks below confirm which
    // transaction owns them.
    EXPECT_EQ(stored("QuorvelMoney_Split").size(), 2u);
    SplitList lines;
    store->allSplits().CollectFor(transfer.key, lines);
    EXPECT_EQ(lines.Count(), 0u);
    store->allSplits().CollectFor(split.key, lines);
    EXPECT_EQ(lines.Count(), 2u);
}

TEST_F(StoreTest, SplitLinesAreNumberedInListOrderWhenStored)
{
    const Account bank = addAccount(u"Bank");
    const Category food = addCategory(u"Food");
    const Category fuel = addCategory(u"Fuel");
    const Category rent = addCategory(u"Rent");
    // Line 2 of three removed and a line appended as number count + 1: two lines numbered 3.
    store->pendingSplits().Append(Split{0, 1, food.key, -1});
    store->pendingSplits().Append(Split{0, 3, fuel.key, -2});
    store->pendingSplits().Append(Split{0, 3, rent.key, -3});
    // The stored number is the position in the list, so 1, 3, 3 becomes 1, 2, 3. Kept as they
    // were, the two lines numbered 3 could not be told apart by number, and a reload could swap
    // them.
    Transaction t = addTransaction(bank, -6, day(39990));

    // Reopening first makes the lines come from the object store and not from memory. A failed
    // ASSERT in here leaves only the lambda, so the test carries on after it.
    auto expectLines = [&](const char* when) {
        reopen();
        SplitList lines;
        store->allSplits().CollectFor(store->registerTable().FindById(t.id)->key, lines);
        ASSERT_EQ(lines.Count(), 3u) << when;
        const RecordKey categories[] = {food.key, fuel.key, rent.key};
        for (std::uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines.At(i).line, i + 1) << when;
            EXPECT_EQ(lines.At(i).categoryKey, categories[i]) << when;
        }
    };
    expectLines("added");

    // Replacing stores the edited lines the same way.
    t = *store->registerTable().FindById(t.id);
    store->allSplits().CollectFor(t.key, store->pendingSplits());
    // With the first line gone the others are numbered 2 and 3, and the one appended is a second
    // 3. Stored in list order they become 1, 2, 3 with food last.
    store->pendingSplits().RemoveAt(0);
    store->pendingSplits().Append(Split{0, 3, food.key, -1});
    ASSERT_TRUE(store->ReplaceTransaction(t, Recompute::Yes));
    SplitList lines;
    store->allSplits().CollectFor(t.key, lines);
    ASSERT_EQ(lines.Count(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(lines.At(i).line, i + 1);
    EXPECT_EQ(lines.At(2).categoryKey, food.key);
}

TEST_F(StoreTest, ReplacingGivesTheCallerTheNewIdAndKey)
{
    const Account bank = addAccount(u"Bank");
    Transaction t = addTransaction(bank, -6, day(39990));
    const RecordId oldId = t.id;
    const RecordKey oldKey = t.key;
    t.amount = -7;
    // Replacing is a removal and a new entry, so id and key both change. The caller's t is updated
    // in place; code that kept the old id finds nothing with it.
    ASSERT_TRUE(store->ReplaceTransaction(t, Recompute::Yes));
    EXPECT_NE(t.id, oldId);
    EXPECT_NE(t.key, oldKey);
    const Transaction* entry = store->registerTable().FindById(t.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->key, t.key);
    EXPECT_DOUBLE_EQ(entry->amount, -7);
    EXPECT_EQ(store->registerTable().FindById(oldId), nullptr);
}

TEST_F(StoreTest, ATransactionThatIsNoTransferIsStoredWithoutPartnerFields)
{
    const Account a = addAccount(u"A");
    const Account b = addAccount(u"B");
    const Transaction transfer = addTransfer(a, b, -100, day(39990));

    // A copy of the transfer's half turned into a plain transaction, its partner fields left in.
    Transaction copy = *store->registerTable().FindById(transfer.id);
    // Zero id and key make this a new entry. The partner fields are left alone on purpose, still
    // pointing to a half of the real transfer.
    copy.id = 0;
    copy.key = 0;
    copy.transferAccountId = 0;
    copy.transferAccountKey = 0;
    // Guards the premise: without a leftover partner the checks below would pass and prove
    // nothing.
    ASSERT_NE(copy.partnerId, 0u);
    ASSERT_TRUE(store->AddTransaction(copy, CreatePartner::No, Recompute::Yes));
    // The partner fields are cleared in the caller's copy as well as in the stored entry.
    EXPECT_EQ(copy.partnerId, 0u);
    EXPECT_EQ(copy.partnerKey, 0u);
    EXPECT_EQ(store->registerTable().FindById(copy.id)->partnerId, 0u);

    // Deleting the copy, also after a reload, leaves both halves of the transfer.
    reopen();
    // This local hides the fixture's stored() function for the rest of the test.
    const Transaction* stored = store->registerTable().FindByKey(copy.key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->partnerKey, 0u);
    // Deleting a transaction also deletes its partner. If the copy were still linked, one half of
    // the transfer would go with it and the count would be 1.
    ASSERT_TRUE(store->DeleteTransaction(stored->id, Recompute::Yes));
    EXPECT_EQ(store->registerTable().Count(), 2u);
    const Transaction* half = store->registerTable().FindByKey(transfer.key);
    ASSERT_NE(half, nullptr);
    EXPECT_NE(store->registerTable().FindById(half->partnerId), nullptr);
    EXPECT_DOUBLE_EQ(store->accounts().FindById(b.id)->totalInWindow, 100);
}

TEST_F(StoreTest, DeletingAllDataEmptiesThePendingSplitLines)
{
    const Category food = addCategory(u"Food");
    // Lines waiting in the pending list refer to a category that DeleteAll removes, so they may
    // not outlive it.
    store->pendingSplits().Append(Split{0, 1, food.key, -4});
    ASSERT_TRUE(store->DeleteAll());
    EXPECT_EQ(store->pendingSplits().Count(), 0u);
}

TEST_F(StoreTest, ImportedTransferHalvesArePaired)
{
    struct Case {
        const char* what;
        Amount second;
        CalendarDate secondDate;
        bool linked;
    };
    // The amounts must cancel out to within a cent: -50 and 49.995 differ by half a cent and are
    // linked, -50 and 49.98 by two cents and are not. The date has to be the same to the hour.
    const Case cases[] = {
        {"mirror amounts", 50.0, day(39990), true},
        {"within a cent", 49.995, day(39990), true},
        {"two cents off", 49.98, day(39990), false},
        {"another date", 50.0, day(39991), false},
        {"another hour", 50.0, day(39990) + 1, false},
    };
    // Each case gets its own pair of accounts, because unlinked halves stay in the store and could
    // otherwise be paired with those of a later case.
    char16_t suffix = u'1';
    for (const Case& c : cases) {
        const Account a = addAccount(std::u16string(u"A") + suffix);
        // The suffix moves on only here, after both names of a case have used it.
        const Account b = addAccount(std::u16string(u"B") + suffix++);
        // CreatePartner::No stores a single half, as an import would, and leaves the other half to
        // a call of its own. The lambda returns a value, so it can use EXPECT but not ASSERT,
        // which needs a void function.
        auto import = [&](const Account& from, const Account& to, Amount amount, CalendarDate date) {
            Transaction t = transferHalf(from, to, amount, date, syncAccepted);
            EXPECT_TRUE(store->AddTransaction(t, CreatePartner::No, Recompute::No));
            return t;
        };
        const Transaction first = import(a, b, -50, day(39990));
        const Transaction second = import(b, a, c.second, c.secondDate);
        store->Refresh(Reload::Yes);

        // Both halves are looked up by key after the reload, since first and second are copies
        // from before any pairing.
        const Transaction* x = store->registerTable().FindByKey(first.key);
        const Transaction* y = store->registerTable().FindByKey(second.key);
        ASSERT_TRUE(x && y) << c.what;
        // A link counts only when each half names the other, by id here and by key in the next
        // check.
        EXPECT_EQ(x->partnerId == y->id && y->partnerId == x->id, c.linked) << c.what;
        EXPECT_EQ(x->partnerKey == y->key && y->partnerKey == x->key, c.linked) << c.what;
        if (c.linked) {
            // The link is stored: after a reload it comes back through the keys.
            reopen();
            // Reopening rebuilds the tables, so the earlier pointers are no longer usable and x
            // has to be looked up again.
            x = store->registerTable().FindByKey(first.key);
            EXPECT_EQ(store->registerTable().FindById(x->partnerId)->key, second.key) << c.what;
        }
    }
}

TEST_F(StoreTest, PairingNeverTakesAHalfThatIsPairedAlready)
{
    // Two equal transfers on one day, one of them imported without its other half, before or
    // after the other was entered (which decides the order in which pairing meets them).
    for (const bool loneFirst : {false, true}) {
        const char* what = loneFirst ? "lone half first" : "lone half last";
        const Account a = addAccount(loneFirst ? u"A1" : u"A2");
        const Account b = addAccount(loneFirst ? u"B1" : u"B2");
        // This half equals the first half of the transfer entered below. The half in account b
        // therefore mirrors both of them, and only its existing link shows that it is taken.
        Transaction lone = transferHalf(a, b, -50, day(39990), syncAccepted);
        // lone is captured by reference, so the key it gets when stored is known to the checks
        // below.
        auto addLone = [&] { ASSERT_TRUE(store->AddTransaction(lone, CreatePartner::No, Recompute::Yes)); };
        if (loneFirst)
            addLone();
        const Transaction paired = addTransfer(a, b, -50, day(39990));
        if (!loneFirst)
            addLone();

        // Checks all three entries: the pair still points to each other in both directions, and
        // the lone half has no partner by id or by key.
        auto expectPairIntact = [&](const char* when) {
            const Transaction* x = store->registerTable().FindByKey(paired.key);
            const Transaction* y = store->registerTable().FindByKey(paired.partnerKey);
            const Transaction* z = store->registerTable().FindByKey(lone.key);
            ASSERT_TRUE(x && y && z) << what << when;
            EXPECT_TRUE(x->partnerId == y->id && y->partnerId == x->id) << what << when;
            EXPECT_EQ(y->partnerKey, paired.key) << what << when;
            EXPECT_EQ(z->partnerId, 0u) << what << when;
            EXPECT_EQ(z->partnerKey, 0u) << what << when;
        };
        // The only mirror entry is already paired, so the result is null. StoreLink::Yes would
        // have saved a wrong link, which is why the check is repeated after reopening.
        EXPECT_EQ(store->MatchTransfer(*store->registerTable().FindByKey(lone.key), StoreLink::Yes), nullptr) << what;
        expectPairIntact(", matching");
        reopen();
        expectPairIntact(", after reopening");

        // Deleting the lone half leaves the pair alone.
        ASSERT_TRUE(store->DeleteTransaction(store->registerTable().FindByKey(lone.key)->id, Recompute::Yes));
        EXPECT_NE(store->registerTable().FindByKey(paired.key), nullptr) << what;
        EXPECT_NE(store->registerTable().FindByKey(paired.partnerKey), nullptr) << what;
        EXPECT_DOUBLE_EQ(store->accounts().FindById(b.id)->totalInWindow, 50) << what;
    }
}

TEST_F(StoreTest, MatchTransferNeedsNoCategories)
{
    const Account a = addAccount(u"A");
    const Account b = addAccount(u"B");
    const Category food = addCategory(u"Food");
    Transaction t = transferHalf(a, b, -5, 0, syncAccepted);
    ASSERT_TRUE(store->AddTransaction(t, CreatePartner::No, Recompute::Yes));
    Transaction mirror = t;
    mirror.id = 0;
    mirror.accountKey = b.key;
    mirror.transferAccountKey = a.key;
    mirror.transferAccountId = a.id;
    // The category is given as a key; storing the transaction fills in the id that goes with it.
    mirror.categoryKey = food.key;
    mirror.amount = 5;
    ASSERT_TRUE(store->AddTransaction(mirror, CreatePartner::No, Recompute::Yes));
    // Accounts, date and amounts fit, so the category is what prevents the match. StoreLink::No
    // only searches and stores no link.
    EXPECT_EQ(store->MatchTransfer(mirror, StoreLink::No), nullptr);
    // Clearing the id in this local copy is enough to get a match although categoryKey is still
    // set, so it is the id that decides.
    mirror.categoryId = 0;
    Transaction* match = store->MatchTransfer(mirror, StoreLink::No);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->key, t.key);
}

TEST_F(StoreTest, PayeesFollowTheTransactions)
{
    const Account bank = addAccount(u"Bank");
    addTransaction(bank, -1, day(39990), nullptr, u"Shell");
    addTransaction(bank, -2, day(39990), nullptr, u"Shell");
    addTransaction(bank, -3, day(39990), nullptr, u"shell");
    addTransaction(bank, -4, day(39990), nullptr, u"");
    // Four transactions make two payees: the repeated name is shared, the lower-case spelling is a
    // payee of its own, and the empty name creates none.
    ASSERT_EQ(store->payees().Count(), 2u);
    EXPECT_EQ(stored("QuorvelMoney_Payee").size(), 2u);

    Payee empty;
    // A payee without a name is refused.
    EXPECT_FALSE(store->AddPayee(empty, Reload::No));
    Payee known;
    known.name = u"Shell";
    // Adding a name that exists already counts as success: the caller gets the id of the existing
    // payee and no second entry is made.
    EXPECT_TRUE(store->AddPayee(known, Reload::No));
    EXPECT_EQ(known.id, store->payees().IdOfName(u"Shell"));
    EXPECT_EQ(store->payees().Count(), 2u);

    // Totals go by payeeId, which a reload resolves for every transaction.
    store->Refresh(Reload::Yes);
    const Payee* shell = store->payees().FindByName(u"Shell");
    EXPECT_EQ(shell->countAll, 2u);
    // This is -1 and -2 together. The payee spelled in lower case also has -3, but from its single
    // transaction, so the equal totals do not mean that the two were merged.
    EXPECT_DOUBLE_EQ(shell->totalInWindow, -3);
    EXPECT_DOUBLE_EQ(store->payees().FindByName(u"shell")->totalAll, -3);
}

} // namespace
} // namespace qm::testing
