// The transfer edit screen as a user meets it: the ways in and what each presets, a move between
// two accounts and what both registers and balances then show, editing either half, adjustments
// and opening balances, the save's checks, Delete with and without consent, copying, and split
// lines that never reach a transfer.

#include "EntryTesting.h"

#include "shell/Commands.h"

using namespace qm;
using namespace qm::entrytest;

namespace {

// Passed to showsColour to tell signs apart: the tests expect -5.00 and -7.00 in this colour, and
// the 40.00 of a two-account move not in it.
constexpr gfx::Color red{0xFF, 0x00, 0x00};

// On the transfer form, row 1 holds From and row 2 To.
constexpr gfx::Point fromField = field::account;
constexpr gfx::Point toField = field::category;
constexpr gfx::Point fromArrow = field::accountArrow;
constexpr gfx::Point toArrow = field::categoryArrow;

// The amounts are chosen so that a wrong sign, a lost half or a doubled entry gives a different
// total. Expected balances in the tests start from 940.00 and 35.00, so a changed amount here
// changes nearly all of them.
class TransferTest : public EntryTest {
protected:
    // Checking: an opening balance of 1000.00 (06/01), a move of 40.00 to Savings (06/02) and a
    // plain payment to Market of 20.00 (06/03). Savings: the move's other half and a balance
    // adjustment of -5.00 (06/04). Checking holds 940.00, Savings 35.00.
    void addAccountsWithAMove()
    {
        // The accounts and the category come first because the transactions below refer to their
        // ids.
        checking = addAccount(u"Checking", u"Bank");
        savings = addAccount(u"Savings", u"Bank");
        food = addCategory(u"Food", u'E');
        Transaction opening = payment(dateOf(2004, 6, 1), 1000, u"Opening Balance");
        opening.reference = u"ADJ";
        opening.status = statusReconciled;
        // Naming its own account as the transfer account makes this an adjustment, a single record
        // with no partner. The move below names the other account instead and so gets a second
        // half. That gives five stored entries: the opening balance, two halves, Market and the
        // adjustment.
        opening.transferAccountId = checking.id;
        addTransaction(checking, opening);
        Transaction move = payment(dateOf(2004, 6, 2), -40, u"Savings plan");
        move.reference = u"TXFR";
        move.transferAccountId = savings.id;
        addTransaction(checking, move);
        addTransaction(checking, payment(dateOf(2004, 6, 3), -20, u"Market", food.id));
        Transaction adjustment = payment(dateOf(2004, 6, 4), -5, u"Balance Adjustment");
        adjustment.reference = u"ADJ";
        adjustment.transferAccountId = savings.id;
        addTransaction(savings, adjustment);
    }

    // Opens the transfer screen on the register row of the account showing text.
    void editFrom(std::u16string_view accountName, std::u16string_view text)
    {
        // Called for its effect: it brings up the account's register, where tapRow then finds the
        // text. The returned rows are not needed. A failed ASSERT in this helper leaves only the
        // helper, so the calling test carries on to its next line.
        registerOf(accountName);
        ASSERT_OK(tapRow(text));
        ASSERT_OK(tapButton(1));
        ASSERT_EQ(program().hostOf().current(), shell::screens::accountTransfer);
    }

    // The register entries of every account with that payee, in register order.
    static std::vector<Transaction> entriesOf(std::u16string_view payee)
    {
        // Holds copies, so a list taken before an edit can still be compared with the store
        // afterwards. An empty payee is a valid search and finds the entries saved without one.
        std::vector<Transaction> found;
        for (const Transaction& t : store().registerTable().entries())
            if (t.id != 0 && t.payee == payee)
                found.push_back(t);
        return found;
    }
    // Whether a and b are the two halves of one transfer, as the store links them.
    static void expectPair(const Transaction& a, const Transaction& b)
    {
        // The checks are symmetric, so the halves may be passed in either order. That also means
        // they don't show which way the money went: -200 and 200 pass whichever account holds
        // which. Tests that care look at one account's half as well. Callers check that there are
        // two entries before indexing them.
        EXPECT_EQ(a.transferAccountKey, b.accountKey);
        EXPECT_EQ(a.accountKey, b.transferAccountKey);
        EXPECT_DOUBLE_EQ(b.amount, -a.amount);
        EXPECT_EQ(a.partnerKey, b.key);
        EXPECT_EQ(b.partnerKey, a.key);
        EXPECT_EQ(a.partnerId, b.id);
        EXPECT_EQ(b.partnerId, a.id);
    }
    // Reads the total held on the account instead of adding up entries here, so the tests also
    // notice a save that stores the right records but leaves the total behind.
    static Amount balanceOf(std::u16string_view name) { return account(name).totalInWindow; }
};

// Each case selects an existing transaction and then starts a new transfer by a different route.
// From is preset only when a single account's register is open; with all accounts there is none to
// preset.
TEST_F(TransferTest, EachWayInToANewTransferStartsWithoutTheSelectedTransactionAndPresetsFrom)
{
    addAccountsWithAMove();
    start();
    const struct {
        const char* way;
        std::u16string selected; // the account whose register is open, or "" for all accounts
        std::u16string from;
    } cases[] = {
        {"register's New > Transfer", u"Checking", u"Checking"},
        {"register's New > Transfer, all accounts", u"", u""},
        {"menu bar's New > Transfer", u"Savings", u"Savings"},
        {"menu bar's New > Transfer, all accounts", u"", u""},
        {"summary's Transfer Money", u"Savings", u"Savings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // The label does double duty: it is the trace text and its first word picks the route
        // below. A label starting with neither "register" nor "menu" takes the summary route, so
        // rewording one can change what the case tests.
        const std::string way = c.way;
        ASSERT_OK(driver->runInProgram([&] {
            // The account is set before navigating, so the register opens on it. Resetting to the
            // home position first keeps a case independent of the screen the previous one ended
            // on.
            program().session().SelectAccount(c.selected.empty() ? allAccountsId : account(c.selected).id);
            program().hostOf().navigate(shell::screens::transactions, shell::NavigationMode::HomeReset, 0);
            program().hostOf().navigate(shell::screens::transactions, shell::NavigationMode::Push, 0);
        }));
        // A transaction is selected: the new transfer must not open it.
        ASSERT_OK(tapRow(u"Savings plan"));
        // Without a selection here, the later check that the current transaction is 0 would pass
        // without proving anything.
        ASSERT_NE(program().session().currentTransactionId, 0u);
        if (way.starts_with("register")) {
            ASSERT_OK(chooseNew(u"Transfer"));
        } else if (way.starts_with("menu")) {
            ASSERT_OK(choose(u"New", u"Transfer"));
        } else {
            ASSERT_OK(tapButton(6));
            ASSERT_OK(chooseAction(u"Transfer Money"));
        }
        ASSERT_EQ(program().hostOf().current(), shell::screens::accountTransfer);
        EXPECT_OK(driver->expectText(u"New Account Transfer"));
        EXPECT_EQ(program().session().currentTransactionId, 0u);
        EXPECT_EQ(shownAt(fromField), c.from);
        EXPECT_EQ(shownAt(toField), u"");
        EXPECT_EQ(shownAt(field::payee), u"");
        // The fixture's entries run from 06/01 to 06/04, so this date can't have come from the
        // selected transaction: it is the program's today.
        EXPECT_EQ(shownAt(field::date), u"06/15/04");
        EXPECT_EQ(shownAt(field::amount), u"0.00");
        EXPECT_EQ(shownAt(field::reference), u"TXFR");
        EXPECT_EQ(shownAt(field::status), u"Pending");
        EXPECT_TRUE(similarRows().empty()) << "presetting From does not fill the list";
        // The preset is no change: the check mark leaves without saving anything.
        ASSERT_OK(ok());
        // To is still empty, so a real save would be refused with a message and stay on this
        // screen. Leaving it shows that the form counted as unchanged and the save's checks were
        // not reached.
        EXPECT_NE(program().hostOf().current(), shell::screens::accountTransfer);
        EXPECT_EQ(storedTransactions(), 5u);
    }
}

TEST_F(TransferTest, AMoveEnteredOnTheFormShowsInBothRegistersAndBothBalancesFollow)
{
    addAccountsWithAMove();
    start();
    ASSERT_OK(driver->tapText(u"Checking"));
    ASSERT_OK(chooseAction(u"Transfer Money"));
    // Choosing From again lists its earlier transfers, and only those.
    ASSERT_OK(pick(fromArrow, u"Checking"));
    // Checking also holds the opening balance and the Market payment, and neither may appear. The
    // list shows the amount with Checking's own sign, -40.00, while the form shows a move without
    // one.
    EXPECT_EQ(similarRows(), (std::vector<std::string>{"06/02/04|Savings plan|-40.00"}));
    ASSERT_OK(pick(toArrow, u"Savings"));
    EXPECT_EQ(similarRows().size(), 1u) << "choosing To leaves the list";
    ASSERT_OK(typeInto(field::payee, u"Rainy day"));
    ASSERT_OK(calculate(field::amount, u"200"));
    EXPECT_EQ(shownAt(field::amount), u"200.00");
    ASSERT_OK(ok());

    EXPECT_EQ(program().hostOf().current(), shell::screens::accountSummary);
    // 940 - 200 = 740 in Checking and 35 + 200 = 235 in Savings; the sum of both stays 975.
    EXPECT_DOUBLE_EQ(balanceOf(u"Checking"), 740);
    EXPECT_DOUBLE_EQ(balanceOf(u"Savings"), 235);
    const std::vector<Transaction> halves = entriesOf(u"Rainy day");
    ASSERT_EQ(halves.size(), 2u);
    expectPair(halves[0], halves[1]);
    // The amount entered arrives in To, from From.
    const Transaction& stored = halves[0].accountId == savings.id ? halves[0] : halves[1];
    // The half is picked by account because the order of the two in the register table is not
    // something to rely on.
    EXPECT_DOUBLE_EQ(stored.amount, 200);
    EXPECT_EQ(stored.transferAccountId, checking.id);
    EXPECT_EQ(stored.splitCount, 0u);
    EXPECT_EQ(stored.flags & syncCreated, syncCreated);
    const std::vector<std::string> checkingRows = registerOf(u"Checking");
    // An entry takes two rows in the register: date, payee and amount, then reference, category
    // and running balance. The new entry has the latest date, so it fills the last two rows and
    // its running balance equals the account's total.
    EXPECT_EQ(checkingRows[checkingRows.size() - 2], "06/15/04|Rainy day|-200.00");
    EXPECT_EQ(checkingRows.back(), "TXFR|[Savings]|740.00");
    const std::vector<std::string> savingsRows = registerOf(u"Savings");
    EXPECT_EQ(savingsRows[savingsRows.size() - 2], "06/15/04|Rainy day|200.00");
    EXPECT_EQ(savingsRows.back(), "TXFR|[Checking]|235.00");
}

// The second pass edits the pair that the first one saved, so the halves are read afresh in each
// pass before comparing keys.
TEST_F(TransferTest, EitherHalfOpensAsTheSameMoveAndSavingAChangeKeepsBothHalves)
{
    addAccountsWithAMove();
    start();
    for (const std::u16string side : {u"Checking", u"Savings"}) {
        SCOPED_TRACE(sys::toUtf8(side));
        const std::vector<Transaction> before = entriesOf(u"Savings plan");
        editFrom(side, u"Savings plan");
        EXPECT_OK(driver->expectText(u"Account Transfer Edit"));
        EXPECT_EQ(shownAt(fromField), u"Checking");
        EXPECT_EQ(shownAt(toField), u"Savings");
        // The Checking half stores -40 and the Savings half 40, yet both must open as 40.00 from
        // Checking to Savings.
        EXPECT_EQ(shownAt(field::amount), u"40.00") << "the sum moved, without a sign";
        EXPECT_FALSE(showsColour(item(u"40.00"), red));
        EXPECT_EQ(shownAt(field::reference), u"TXFR");
        ASSERT_OK(tapAt(field::status));
        // A different status in each pass makes both edits real changes; an unchanged form would
        // leave without saving.
        ASSERT_OK(driver->tapText(side == u"Checking" ? u"Cleared" : u"Reconciled"));
        ASSERT_OK(ok());

        const std::vector<Transaction> after = entriesOf(u"Savings plan");
        ASSERT_EQ(after.size(), 2u);
        expectPair(after[0], after[1]);
        for (const Transaction& t : after) {
            EXPECT_EQ(t.status, side == u"Checking" ? statusCleared : statusReconciled);
            EXPECT_EQ(t.flags & syncChanged, syncChanged);
            // Each new key is compared with both old ones, so a half that kept its key, or took
            // over its partner's, is caught.
            for (const Transaction& old : before)
                EXPECT_NE(t.key, old.key) << "an edit replaces both halves";
        }
        // Saved as shown, the movement lands in Savings, coming from Checking.
        const Transaction& inSavings = after[0].accountId == savings.id ? after[0] : after[1];
        // Catches a reversal when the edit starts from the receiving side. Had the direction
        // flipped, Savings would hold -40 here and the balances would be 1020 and -45 instead of
        // 940 and 35.
        EXPECT_DOUBLE_EQ(inSavings.amount, 40);
        EXPECT_EQ(inSavings.transferAccountId, checking.id);
        EXPECT_DOUBLE_EQ(balanceOf(u"Checking"), 940);
        EXPECT_DOUBLE_EQ(balanceOf(u"Savings"), 35);
        EXPECT_EQ(storedTransactions(), 5u);
    }
}

TEST_F(TransferTest, ANegativeAmountBetweenTwoAccountsStillMovesFromFromToTo)
{
    addAccountsWithAMove();
    start();
    ASSERT_OK(choose(u"New", u"Transfer"));
    ASSERT_OK(pick(fromArrow, u"Checking"));
    ASSERT_OK(pick(toArrow, u"Savings"));
    // The trailing minus turns the entry into -60. Between two different accounts only the size
    // counts: Checking goes from 940 to 880 and Savings from 35 to 95. Had the sign been followed,
    // they would be 1000 and -25.
    ASSERT_OK(calculate(field::amount, u"60-"));
    ASSERT_OK(ok());
    EXPECT_DOUBLE_EQ(balanceOf(u"Checking"), 880);
    EXPECT_DOUBLE_EQ(balanceOf(u"Savings"), 95);
    // No payee was typed, and the fixture's entries all have one, so an empty payee finds just the
    // new pair.
    const std::vector<Transaction> halves = entriesOf(u"");
    ASSERT_EQ(halves.size(), 2u);
    const Transaction& inChecking = halves[0].accountId == checking.id ? halves[0] : halves[1];
    EXPECT_DOUBLE_EQ(inChecking.amount, -60);
}

TEST_F(TransferTest, AnAdjustmentOrOpeningBalanceKeepsItsAccountAndStaysOneRecord)
{
    addAccountsWithAMove();
    start();
    // From and To name the same account on such a record, so no direction can carry the sign; the
    // amount itself has to show it, in contrast to a move between two accounts.
    editFrom(u"Savings", u"Balance Adjustment");
    EXPECT_EQ(shownAt(fromField), u"Savings");
    EXPECT_EQ(shownAt(toField), u"Savings");
    EXPECT_EQ(shownAt(field::amount), u"-5.00") << "an adjustment shows its sign";
    EXPECT_TRUE(showsColour(item(u"-5.00"), red));
    ASSERT_OK(cancel());

    editFrom(u"Checking", u"Opening Balance");
    EXPECT_EQ(shownAt(fromField), u"Checking");
    EXPECT_EQ(shownAt(toField), u"Checking");
    EXPECT_EQ(shownAt(field::amount), u"1000.00");
    ASSERT_OK(calculate(field::amount, u"1200"));
    ASSERT_OK(ok());
    const std::vector<Transaction> opening = entriesOf(u"Opening Balance");
    ASSERT_EQ(opening.size(), 1u) << "no other half";
    EXPECT_EQ(opening[0].accountId, checking.id);
    EXPECT_EQ(opening[0].transferAccountId, checking.id);
    // A partner key of 0 means that no other half is linked. Changing the amount must not turn the
    // record into a pair, nor touch the reference and status it was stored with.
    EXPECT_EQ(opening[0].partnerKey, 0u);
    EXPECT_EQ(opening[0].reference, u"ADJ");
    EXPECT_EQ(opening[0].status, statusReconciled);
    // 1200 - 40 - 20 = 1140. Savings stays at 35 because its adjustment was only viewed and
    // cancelled.
    EXPECT_DOUBLE_EQ(balanceOf(u"Checking"), 1140);
    EXPECT_DOUBLE_EQ(balanceOf(u"Savings"), 35);
    EXPECT_EQ(storedTransactions(), 5u);
}

TEST_F(TransferTest, TheSaveAsksForFromThenToThenTheAmountAndTakesOneAccountTwiceAsAnAdjustment)
{
    addAccountsWithAMove();
    start();
    // The rows follow the order in which the save makes its checks. Each pass meets one refusal
    // and then supplies what was missing, so that the next pass gets as far as the next check.
    const struct {
        const char* step;
        std::u16string warning;
    } refusals[] = {
        {"no From", u"Please select from account."},
        {"no To", u"Please select to account."},
        {"no amount", u"Please enter a non-zero amount."},
    };
    ASSERT_OK(choose(u"New", u"Transfer"));
    // Emptied by starting anew: nothing chosen yet.
    ASSERT_OK(tapButton(button::newEntry));
    EXPECT_EQ(shownAt(fromField), u"");
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.step);
        ASSERT_OK(typeInto(field::payee, u"Piggy bank"));
        ASSERT_OK(ok());
        ASSERT_OK(driver->expectMessage(r.warning));
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
        ASSERT_OK(driver->tapText(u"OK"));
        EXPECT_EQ(program().hostOf().current(), shell::screens::accountTransfer);
        // The warning text also selects the remedy, so it must match the table's wording exactly.
        // The missing amount has no branch here; it is entered after the loop.
        if (r.warning == u"Please select from account.") {
            ASSERT_OK(pick(fromArrow, u"Savings"));
        } else if (r.warning == u"Please select to account.") {
            // The same account as From, on purpose: this sets up the adjustment that the last part
            // of the test saves.
            ASSERT_OK(pick(toArrow, u"Savings"));
        }
    }
    EXPECT_NE(store().payees().FindByName(u"Piggy bank"), nullptr) << "a refused save keeps the new payee";
    // With one account on both sides the minus is kept, unlike in a move between two: Savings goes
    // from 35 to 28.
    ASSERT_OK(calculate(field::amount, u"7-"));
    EXPECT_TRUE(showsColour(item(u"-7.00"), red));
    ASSERT_OK(ok());
    EXPECT_EQ(program().hostOf().current(), shell::screens::accountSummary);
    const std::vector<Transaction> stored = entriesOf(u"Piggy bank");
    ASSERT_EQ(stored.size(), 1u) << "one account twice is an adjustment, without another half";
    EXPECT_EQ(stored[0].accountId, savings.id);
    EXPECT_EQ(stored[0].transferAccountId, savings.id);
    EXPECT_EQ(stored[0].partnerKey, 0u);
    EXPECT_DOUBLE_EQ(balanceOf(u"Savings"), 28);
}

TEST_F(TransferTest, DeleteTakesBothHalvesOnlyWhenConfirmedAndARefusalKeepsTheEdits)
{
    addAccountsWithAMove();
    start();
    editFrom(u"Savings", u"Savings plan");
    // An unsaved edit made before the delete is refused, so that saving afterwards shows whether
    // the refusal threw it away.
    ASSERT_OK(typeInto(field::reference, u"Rent"));
    const int beeps = driver->beeps();
    ASSERT_OK(tapButton(button::remove));
    EXPECT_EQ(driver->beeps(), beeps + 1);
    // The delete question has a different caption from the save's warnings. It is read before
    // answering, because the answer closes the message.
    EXPECT_EQ(driver->openModal().caption, u"Quorvel Plus");
    ASSERT_OK(answer(u"Are you sure to delete this transaction?", u"No"));
    EXPECT_EQ(storedTransactions(), 5u);
    // The edit is still there to save.
    ASSERT_OK(ok());
    for (const Transaction& t : entriesOf(u"Savings plan"))
        EXPECT_EQ(t.reference, u"Rent");

    // The refusal was tried from Savings and the consent from Checking, so Delete is reached from
    // either half.
    editFrom(u"Checking", u"Savings plan");
    ASSERT_OK(tapButton(button::remove));
    ASSERT_OK(answer(u"Are you sure to delete this transaction?", u"Yes"));
    EXPECT_EQ(program().hostOf().current(), shell::screens::transactions);
    EXPECT_EQ(program().session().currentTransactionId, 0u);
    EXPECT_TRUE(entriesOf(u"Savings plan").empty());
    // Both halves go, 5 - 2 = 3. Taking them away gives 940 + 40 = 980 and 35 - 40 = -5, which is
    // the adjustment alone.
    EXPECT_EQ(storedTransactions(), 3u);
    EXPECT_DOUBLE_EQ(balanceOf(u"Checking"), 980);
    EXPECT_DOUBLE_EQ(balanceOf(u"Savings"), -5);
}

TEST_F(TransferTest, TheRegistersCopyIsANewPairDatedTodayAndTheOriginalPairStays)
{
    addAccountsWithAMove();
    start();
    // Taken before the copy, as these keys are what later proves that the original pair was left
    // alone and not replaced, as an edit would do.
    const std::vector<Transaction> original = entriesOf(u"Savings plan");
    registerOf(u"Savings");
    ASSERT_OK(tapRow(u"Savings plan"));
    ASSERT_OK(tapButton(3));
    ASSERT_EQ(program().hostOf().current(), shell::screens::accountTransfer);
    EXPECT_OK(driver->expectText(u"New Account Transfer"));
    EXPECT_EQ(program().session().currentTransactionId, 0u);
    EXPECT_EQ(shownAt(field::date), u"06/15/04");
    // The copy starts from the receiving half in Savings, yet the form still shows the move in its
    // original direction.
    EXPECT_EQ(shownAt(fromField), u"Checking");
    EXPECT_EQ(shownAt(toField), u"Savings");
    // Copied, the form counts as changed: the check mark saves it.
    ASSERT_OK(ok());

    const std::vector<Transaction> all = entriesOf(u"Savings plan");
    ASSERT_EQ(all.size(), 4u);
    std::vector<Transaction> copies;
    for (const Transaction& t : all) {
        // The date separates the two pairs, since payee and amounts are the same: the originals
        // keep 06/02 and the copies carry today's date.
        if (t.date == dateOf(2004, 6, 2)) {
            EXPECT_TRUE(t.key == original[0].key || t.key == original[1].key) << "the original pair stays";
        } else {
            EXPECT_EQ(FormatShortDate(t.date), u"06/15/04");
            copies.push_back(t);
        }
    }
    ASSERT_EQ(copies.size(), 2u);
    expectPair(copies[0], copies[1]);
    // The same 40.00 moves a second time: 940 - 40 = 900 and 35 + 40 = 75.
    EXPECT_DOUBLE_EQ(balanceOf(u"Checking"), 900);
    EXPECT_DOUBLE_EQ(balanceOf(u"Savings"), 75);
}

TEST_F(TransferTest, CopyFromTheListTakesThePastTransferButTodaysDate)
{
    addAccountsWithAMove();
    start();
    ASSERT_OK(choose(u"New", u"Transfer"));
    // Nothing is picked in the list yet, so Copy answers with a message and the form stays open.
    // Choosing From then fills the list.
    ASSERT_OK(tapButton(button::copy));
    ASSERT_OK(answer(u"Please select a transaction other than itself to copy.", u"OK"));
    ASSERT_OK(pick(fromArrow, u"Checking"));
    // The date finds the list row, as the form itself shows 06/15/04. The small offset puts the
    // tap inside the text and not on its corner.
    ASSERT_OK(tapAt(item(u"06/02/04").rect.topLeft() + gfx::Point{2, 2}));
    ASSERT_OK(tapButton(button::copy));
    ASSERT_OK(answer(u"Copy data from selected past transaction?", u"Yes"));
    EXPECT_EQ(shownAt(field::payee), u"Savings plan");
    EXPECT_EQ(shownAt(fromField), u"Checking");
    EXPECT_EQ(shownAt(toField), u"Savings");
    EXPECT_EQ(shownAt(field::amount), u"40.00");
    EXPECT_EQ(shownAt(field::reference), u"TXFR");
    EXPECT_EQ(shownAt(field::date), u"06/15/04");
    ASSERT_OK(ok());
    EXPECT_EQ(entriesOf(u"Savings plan").size(), 4u);
    // Five entries plus the new pair; the past transfer is read, not replaced.
    EXPECT_EQ(storedTransactions(), 7u);
    EXPECT_DOUBLE_EQ(balanceOf(u"Checking"), 900);
}

TEST_F(TransferTest, ATransferNeverStoresSplitLines)
{
    addAccountsWithAMove();
    // A transfer read from a file with a split count but no lines.
    Transaction imported = payment(dateOf(2004, 6, 5), -15, u"Imported");
    imported.transferAccountId = savings.id;
    // Only the count is set and no lines are added, so the record claims a split that it can't
    // back up. The edit at the end of the test has to bring the count to 0.
    imported.splitCount = 2;
    imported.flags = syncAccepted;
    addTransaction(checking, imported);
    start();
    // Lines that something else left for the next transaction added.
    const auto leaveLines = [this] {
        ASSERT_OK(driver->runInProgram([] {
            // The two lines add up to -15, the amount that leaves Checking below, so they would
            // pass for a genuine split of this transfer.
            store().pendingSplits().Append(Split{0, 1, 0, -10});
            store().pendingSplits().Append(Split{0, 2, 0, -5});
        }));
    };
    const auto pendingLines = [] { return store().pendingSplits().Count(); };

    // Lines are left at two moments: before the form opens, and again just before the save. The
    // first checks that opening clears them, the second that saving does not attach them to either
    // half.
    leaveLines();
    ASSERT_OK(choose(u"New", u"Transfer"));
    EXPECT_EQ(pendingLines(), 0u) << "a new transfer starts without lines";
    ASSERT_OK(pick(fromArrow, u"Checking"));
    ASSERT_OK(pick(toArrow, u"Savings"));
    ASSERT_OK(typeInto(field::payee, u"Move"));
    ASSERT_OK(calculate(field::amount, u"15"));
    leaveLines();
    ASSERT_OK(ok());
    const std::vector<Transaction> moved = entriesOf(u"Move");
    ASSERT_EQ(moved.size(), 2u);
    for (const Transaction& t : moved) {
        // Count and lines are checked separately, since one can be wrong without the other, as in
        // the imported record above.
        EXPECT_EQ(t.splitCount, 0u);
        EXPECT_TRUE(storedLinesOf(t.key).empty());
    }
    EXPECT_EQ(pendingLines(), 0u);

    editFrom(u"Checking", u"Imported");
    ASSERT_OK(tapAt(field::status));
    ASSERT_OK(driver->tapText(u"Cleared"));
    ASSERT_OK(ok());
    const std::vector<Transaction> edited = entriesOf(u"Imported");
    ASSERT_EQ(edited.size(), 2u) << "saved with its other half";
    for (const Transaction& t : edited)
        EXPECT_EQ(t.splitCount, 0u) << "a count without lines is no split";
    // A split entry would show SP in the middle column of its second row, where a transfer shows
    // the other account in brackets. Every row of the register is searched, the new move's as well
    // as the imported one's.
    for (const std::string& row : registerOf(u"Checking"))
        EXPECT_EQ(row.find("|SP|"), std::string::npos) << row;
}

} // namespace
