// The transaction edit screen as a user meets it: the ways in and what each fills in, entering a
// transaction with every input control, the order of the save's checks, editing, New, Delete,
// the check mark, Back and the cross, copying from a past transaction and from the register, and
// what every save does to the balances.

#include "EntryTesting.h"

#include "shell/Commands.h"

using namespace qm;
using namespace qm::entrytest;

namespace {

constexpr gfx::Color red{0xFF, 0x00, 0x00};
constexpr gfx::Color selectedFill{0x00, 0xC0, 0xFF};

// The category field shows this text in place of a category name for a transaction with split
// lines, such as Market's -5.00.
std::u16string splitText() { return u"-- split --"; }

TEST_F(EntryTest, EachWayInToANewTransactionFillsInWhatItShould)
{
    addMarketAndEmployer();
    start();
    // Two choices make the four cases. The way in decides the reference, DEP from the register and
    // empty from the menu bar, and the selected account decides the account field, which stays
    // empty when all accounts are shown because there is no single one to take.
    const struct {
        const char* way;
        bool fromRegister;
        bool allAccounts;
        std::u16string account;
        std::u16string reference;
    } cases[] = {
        {"register's New", true, false, u"Checking", u"DEP"},
        {"menu bar's New", false, false, u"Checking", u""},
        {"register's New, all accounts", true, true, u"", u"DEP"},
        {"menu bar's New, all accounts", false, true, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ASSERT_OK(driver->runInProgram([&] {
            program().session().SelectAccount(c.allAccounts ? allAccountsId : account(u"Checking").id);
            program().hostOf().navigate(shell::screens::transactions, shell::NavigationMode::HomeReset, 0);
            program().hostOf().navigate(shell::screens::transactions, shell::NavigationMode::Push, 0);
        }));
        // A row is selected before New, so that the zero expected of currentTransactionId below
        // shows that New cleared the selection and not that there never was one.
        ASSERT_OK(tapRow(u"Market"));
        ASSERT_OK(c.fromRegister ? newFromRegister() : choose(u"New", u"Transaction"));
        EXPECT_OK(driver->expectText(u"New Transaction"));
        EXPECT_EQ(program().session().currentTransactionId, 0u);
        EXPECT_EQ(shownAt(field::account), c.account);
        EXPECT_EQ(shownAt(field::reference), c.reference);
        EXPECT_EQ(shownAt(field::date), u"06/15/04");
        EXPECT_EQ(shownAt(field::status), u"Pending");
        EXPECT_EQ(shownAt(field::amount), u"0.00");
        EXPECT_OK(driver->expectText(u"OK"));
        // The presets are no change: the check mark leaves without saving anything.
        ASSERT_OK(ok());
        EXPECT_EQ(program().hostOf().current(), shell::screens::transactions);
        // The three are those of addMarketAndEmployer. A save of the untouched form in any of the
        // four passes would raise the count, and it would stay raised for the passes after it.
        EXPECT_EQ(storedTransactions(), 3u);
    }
}

TEST_F(EntryTest, TheMenuBarsTransactionNeedsAnAccount)
{
    // No account is added before the start, which is the condition both halves of this test depend
    // on.
    start();
    ASSERT_OK(driver->tapText(u"New"));
    EXPECT_OK(driver->expectDisabled(u"Transaction"));
    ASSERT_OK(driver->key(ui::Key::Escape));
    // The command itself, should it come another way, says why it opens nothing.
    ASSERT_OK(driver->runInProgram([] {
        // The command goes straight to the main frame's window, past the disabled menu item, so
        // the handler's own check is what answers here.
        program().hostOf().hostWindow(shell::hostSlots::mainFrame)->onCommand(shell::commands::newTransaction);
    }));
    EXPECT_OK(driver->expectMessage(u"You need to have an account before creating a transaction"));
    EXPECT_EQ(driver->openModal().caption, u"Money");
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_EQ(program().hostOf().current(), shell::screens::accountSummary);
}

TEST_F(EntryTest, ATransactionEnteredWithEveryControlIsStoredAndTheBalancesFollow)
{
    addMarketAndEmployer();
    // The register opens on Savings although the entry ends up in Checking. That way the account
    // picked in the form, and not the one the register was showing, must decide where the
    // transaction is stored.
    openRegisterOf(u"Savings");
    ASSERT_OK(newFromRegister());
    ASSERT_OK(typeInto(field::payee, u"Garage"));
    ASSERT_OK(pick(field::accountArrow, u"Checking"));
    ASSERT_OK(pick(field::categoryArrow, u"Fuel"));
    EXPECT_EQ(shownAt(field::category), u"Fuel");
    // The calculator takes the sign after the digits: 12.5 followed by the minus becomes -12.50.
    // Typing on the keyboard puts the minus first, which the next test covers.
    ASSERT_OK(calculate(field::amount, u"12.5-"));
    EXPECT_EQ(shownAt(field::amount), u"-12.50");
    ASSERT_OK(tapAt(field::status));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Menu);
    ASSERT_OK(driver->tapText(u"Cleared"));
    EXPECT_EQ(shownAt(field::status), u"Cleared");
    // The blanks around 42 are there on purpose: the stored reference is compared with the bare 42
    // further down, so the save has to trim it.
    ASSERT_OK(typeInto(field::reference, u"  42  "));
    ASSERT_OK(tapAt(field::date));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    // The form starts on today's date, 06/15/04, so the popup shows June 2004 and the day 9 stands
    // for 06/09/04.
    ASSERT_OK(driver->tapText(u"9"));
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"9"));
    EXPECT_EQ(shownAt(field::date), u"06/09/04");
    EXPECT_TRUE(showsColour(item(u"-12.50"), red));
    ASSERT_OK(ok());

    // The register of Savings, where it started, does not show it; Checking does, in date order.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Date/Ref|Payee/Category|S/X|Amt/Balance"}));
    // The entry is looked up by payee and amount because its id is not known to the test, which
    // saw it created only through the screen.
    const Transaction stored = entryWith(u"Garage", -12.5);
    EXPECT_EQ(stored.date, dateOf(2004, 6, 9));
    EXPECT_EQ(stored.categoryId, fuel.id);
    EXPECT_EQ(stored.status, statusCleared);
    EXPECT_EQ(stored.reference, u"42");
    // A newly entered transaction carries the created flag alone. One that replaces another on
    // editing carries the changed flag as well, as the editing test expects.
    EXPECT_EQ(stored.flags, syncCreated);
    EXPECT_EQ(stored.payeeId, store().payees().IdOfName(u"Garage"));
    // Checking held -20 - 5 + 100 = 75 before, so the new payment leaves 62.50, the same figure
    // the last row of the register must show.
    EXPECT_DOUBLE_EQ(account(u"Checking").totalInWindow, 75 - 12.5);
    // The -2 was there already: it is the Fuel line of Market's split transaction. A category's
    // total therefore counts split lines together with whole transactions, giving -14.50.
    EXPECT_DOUBLE_EQ(store().categories().FindById(fuel.id)->totalInWindow, -2 - 12.5);
    // After the save the register still shows Savings. Changing the session's account does not
    // redraw the screen by itself here, so the refresh has to follow before the rows are read.
    ASSERT_OK(driver->runInProgram([&] {
        program().session().SelectAccount(account(u"Checking").id);
        program().hostOf().refreshCurrent(0);
    }));
    const std::vector<std::string> shown = rows();
    // One header and two lines for each of four transactions make nine rows. Garage, dated after
    // the other three, is the fourth and so takes the rows at 7 and 8.
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[7], "06/09/04|Garage|C|-12.50");
    EXPECT_EQ(shown[8], "42|Fuel|62.50");
}

TEST_F(EntryTest, AnAmountTypedWithAMinusOnTheKeyboardIsSavedBelowZero)
{
    addMarketAndEmployer();
    openRegisterOf(u"Checking");
    ASSERT_OK(newFromRegister());
    ASSERT_OK(typeInto(field::payee, u"Landlord"));
    ASSERT_OK(pick(field::categoryArrow, u"Fuel"));
    ASSERT_OK(tapAt(field::amount));
    ASSERT_OK(driver->type(u"-350"));
    // While typing goes on, the field shows the keys as they were pressed. Only Enter turns the
    // text into an amount with two decimals, so the two checks must stay on either side of it.
    EXPECT_EQ(shownAt(field::amount), u"-350");
    ASSERT_OK(driver->key(ui::Key::Enter));
    EXPECT_EQ(shownAt(field::amount), u"-350.00");
    ASSERT_OK(ok());
    // The sign is checked in the stored entry too, since a field that shows -350.00 does not by
    // itself prove that the save kept the minus.
    EXPECT_DOUBLE_EQ(entryOf(u"Checking", u"Landlord").amount, -350);
}

TEST_F(EntryTest, TheSaveAsksForTheAccountThenTheCategoryThenTheAmountAndKeepsANewPayee)
{
    addMarketAndEmployer();
    // A payee that differs from the one typed later only in its letter case. It makes the count of
    // payees meaningful: Shell must be added beside shell and not be taken for it.
    Transaction lower = payment(dateOf(2004, 6, 4), -1, u"shell", food.id);
    addTransaction(checking, lower);
    openRegisterOf(u"Checking");
    // With all accounts selected the menu bar's New leaves the account field empty. With Checking
    // selected it would be filled in, and the first of the messages could never appear.
    ASSERT_OK(driver->runInProgram([&] {
        program().session().SelectAccount(allAccountsId);
    }));
    ASSERT_OK(choose(u"New", u"Transaction"));
    ASSERT_OK(typeInto(field::payee, u"Shell"));
    // Counted after the payee shell is stored and before the first save, so that exactly one more
    // is expected from then on.
    const std::size_t payeesBefore = store().payees().Count();
    const struct {
        const char* gap;
        std::u16string message;
    } steps[] = {
        {"no account, category or amount", u"Please select an account."},
        {"no category or amount", u"Please select a category."},
        {"no amount", u"Please enter a non-zero amount."},
        {"an amount beyond what is stored", u"Please enter an amount no larger than 999,999,999.99."},
    };
    // Each pass saves, expects the message for the first gap that is left, and then fills that
    // gap, so the next pass reaches the next check. The steps therefore have to stand in the order
    // in which the save makes its checks.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.gap);
        ASSERT_OK(ok());
        EXPECT_OK(driver->expectMessage(step.message));
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
        ASSERT_OK(driver->tapText(u"OK"));
        EXPECT_EQ(program().hostOf().current(), shell::screens::transactionEdit) << "the screen stays open";
        // The refused save has added the payee typed in another letter case, once.
        EXPECT_EQ(store().payees().Count(), payeesBefore + 1);
        EXPECT_NE(store().payees().FindByName(u"Shell"), nullptr);
        if (step.message == u"Please select an account.") {
            ASSERT_OK(pick(field::accountArrow, u"Checking"));
        } else if (step.message == u"Please select a category.") {
            ASSERT_OK(pick(field::categoryArrow, u"Household"));
        } else if (step.message == u"Please enter a non-zero amount.") {
            // One cent above the largest amount allowed, 999,999,999.99. It passes the check for
            // zero and so brings up the last of the messages.
            ASSERT_OK(calculate(field::amount, u"1000000000"));
        }
    }
    // Three from addMarketAndEmployer and the one of shell: none of the four refused saves stored
    // a transaction, although the first of them stored a payee.
    EXPECT_EQ(storedTransactions(), 4u);
    ASSERT_OK(calculate(field::amount, u"7"));
    ASSERT_OK(ok());
    EXPECT_EQ(program().hostOf().current(), shell::screens::transactions);
    // The category and the account picked between the refusals are still in the form when the save
    // succeeds, as only the amount was entered again.
    EXPECT_EQ(entryWith(u"Shell", 7).categoryId, store().categories().FindByFullName(u"Household")->id);
}

TEST_F(EntryTest, EditingReplacesTheTransactionAndTheRegisterSelectsTheSavedOne)
{
    addMarketAndEmployer();
    editInChecking(u"100.00");
    // Taken as a copy before the save, because the save stores a new transaction in place of this
    // one and the old id and key are needed for comparison.
    const Transaction before = entryOf(u"Checking", u"Employer");
    EXPECT_OK(driver->expectText(u"Transaction Edit"));
    EXPECT_EQ(shownAt(field::payee), u"Employer");
    EXPECT_EQ(shownAt(field::category), u"Salary");
    ASSERT_OK(calculate(field::amount, u"120"));
    ASSERT_OK(tapButton(button::save));

    EXPECT_EQ(program().hostOf().current(), shell::screens::transactions);
    const Transaction after = entryOf(u"Checking", u"Employer");
    // An edit does not write into the old entry. It removes that one and adds another with its own
    // id and key, so an id kept from before an edit finds nothing afterwards.
    EXPECT_NE(after.id, before.id);
    EXPECT_NE(after.key, before.key);
    EXPECT_DOUBLE_EQ(after.amount, 120);
    EXPECT_EQ(after.flags, syncCreated | syncChanged);
    EXPECT_EQ(storedTransactions(), 3u);
    // The selection must move to the new id. If it kept the old one, it would point at a
    // transaction that is no longer stored.
    EXPECT_EQ(program().session().currentTransactionId, after.id);
    EXPECT_TRUE(showsColour(item(u"120.00"), selectedFill)) << "the saved row is selected";
    // The account's total is 95: the old 100 has to be taken out before the 120 goes in. Counting
    // both would give 195.
    EXPECT_DOUBLE_EQ(account(u"Checking").totalInWindow, -25 + 120);
}

TEST_F(EntryTest, EmptyingThePayeeLeavesTheTransactionWithoutOne)
{
    addMarketAndEmployer();
    editInChecking(u"100.00");
    ASSERT_OK(typeInto(field::payee, u""));
    ASSERT_OK(ok());
    const Transaction after = entryWith(u"", 100);
    // Zero stands for no payee, so emptying the field must clear the id as well as the name.
    EXPECT_EQ(after.payeeId, 0u);

    // A new transaction without a payee lists the past ones without a payee.
    ASSERT_OK(newFromRegister());
    EXPECT_EQ(similarRows(), (std::vector<std::string>{"06/03/04|Salary|100.00"}));
    // Picking a payee lists that payee's.
    ASSERT_OK(pick(field::payeeArrow, u"Market"));
    EXPECT_EQ(shownAt(field::payee), u"Market");
    // The second row has no category between date and amount, because that transaction is split
    // and the row leaves the cell empty.
    EXPECT_EQ(similarRows(), (std::vector<std::string>{"06/01/04|Food|-20.00", "06/02/04|-5.00"}));
}

// "Previous Similar Transactions" after each kind of save: the payee's list (one transaction of
// Employer, more of Market) as a new entry shows it when the payee is picked.
TEST_F(EntryTest, ThePayeesPastTransactionsFollowAddsPayeeChangesAndDeletions)
{
    addMarketAndEmployer();
    openRegisterOf(u"Checking");
    // Reads the list through a new entry and cancels it, so the reading itself stores nothing and
    // can be repeated after each change. It uses EXPECT_OK because a fatal assertion returns
    // without a value and cannot stand in a function that has to return one.
    auto listedFor = [&](std::u16string_view payee) {
        EXPECT_OK(newFromRegister());
        EXPECT_OK(pick(field::payeeArrow, payee));
        std::vector<std::string> rows = similarRows();
        EXPECT_OK(cancel());
        return rows;
    };
    const std::vector<std::string> market{"06/01/04|Food|-20.00", "06/02/04|-5.00"};
    EXPECT_EQ(listedFor(u"Employer"), (std::vector<std::string>{"06/03/04|Salary|100.00"}));

    // A new one of Employer.
    ASSERT_OK(newFromRegister());
    ASSERT_OK(pick(field::payeeArrow, u"Employer"));
    ASSERT_OK(pick(field::categoryArrow, u"Salary"));
    ASSERT_OK(calculate(field::amount, u"50"));
    ASSERT_OK(tapButton(button::save));
    // The new entry was given no date, so it has today's, 06/15/04, and comes after the one of
    // 06/03/04.
    EXPECT_EQ(listedFor(u"Employer"), (std::vector<std::string>{"06/03/04|Salary|100.00", "06/15/04|Salary|50.00"}));
    EXPECT_EQ(listedFor(u"Market"), market);

    // Employer's 100.00 becomes Market's: it leaves the one list for the other.
    ASSERT_OK(tapRow(u"100.00"));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(pick(field::payeeArrow, u"Market"));
    EXPECT_EQ(similarRows(), market) << "the edited transaction is stored as Employer's until saved";
    ASSERT_OK(tapButton(button::save));
    EXPECT_EQ(listedFor(u"Market"),
              (std::vector<std::string>{"06/01/04|Food|-20.00", "06/02/04|-5.00", "06/03/04|Salary|100.00"}));
    EXPECT_EQ(listedFor(u"Employer"), (std::vector<std::string>{"06/15/04|Salary|50.00"}));

    // Deleted from the register, Market's first and Employer's only one go from the lists.
    for (const std::u16string_view amount : {u"-20.00", u"50.00"}) {
        ASSERT_OK(tapRow(amount));
        ASSERT_OK(tapButton(2));
        ASSERT_OK(answer(u"Are you sure to delete this transaction?", u"Yes"));
    }
    EXPECT_EQ(listedFor(u"Market"), (std::vector<std::string>{"06/02/04|-5.00", "06/03/04|Salary|100.00"}));
    // The payee itself outlives its transactions: Employer can still be picked, and the list for
    // it is simply empty.
    EXPECT_EQ(listedFor(u"Employer"), std::vector<std::string>{});
}

TEST_F(EntryTest, TheCheckMarkAndBackSaveAndTheCrossLeavesWithoutSaving)
{
    addMarketAndEmployer();
    // Each pass types one more than the amount stored before it. The first three ways save 101,
    // 102 and 103; the cross comes last, with 104 typed, and must leave 103.
    const struct {
        const char* how;
        int place; // -1: the check mark, -2: the cross
        Amount stored;
    } cases[] = {
        {"check mark", -1, 101}, {"Back", button::back, 102}, {"Save", button::save, 103}, {"cross", -2, 103},
    };
    openRegisterOf(u"Checking");
    // Follows what is stored, not what was typed. It gives the text of the row to tap in the first
    // pass and the base of the next number in each one.
    Amount amount = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The row saved last is selected already; a tap on it would open its details.
        if (program().session().currentTransactionId == 0) {
            ASSERT_OK(tapRow(FormatAmount(amount)));
        }
        ASSERT_OK(tapButton(1));
        ASSERT_OK(calculate(field::amount, sys::fromUtf8(std::to_string(int(amount) + 1))));
        ASSERT_OK(c.place == -1 ? ok() : c.place == -2 ? cancel() : tapButton(c.place));
        EXPECT_EQ(program().hostOf().current(), shell::screens::transactions);
        EXPECT_NO_FATAL_FAILURE(entryWith(u"Employer", c.stored));
        amount = c.stored;
    }
}

TEST_F(EntryTest, DeleteAsksFirstAndOnlyForAStoredTransaction)
{
    addMarketAndEmployer();
    start();
    ASSERT_OK(choose(u"New", u"Transaction"));
    // The beep counter runs on for the whole test, so it is read right before each tap and
    // compared with that reading.
    int beeps = driver->beeps();
    ASSERT_OK(tapButton(button::remove));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None)) << "a new transaction has nothing to delete";
    EXPECT_EQ(driver->beeps(), beeps);
    ASSERT_OK(cancel());

    ASSERT_OK(driver->tapText(u"Checking"));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(tapRow(u"-5.00"));
    ASSERT_OK(tapButton(1));
    // Read while the transaction still exists: its key is needed after the deletion to look for
    // split lines left behind.
    const Transaction split = entryWith(u"Market", -5);
    // No comes first, because it leaves the edit screen open with the same transaction, ready for
    // the Delete that is answered with Yes.
    for (const std::u16string reply : {u"No", u"Yes"}) {
        SCOPED_TRACE(sys::toUtf8(reply));
        beeps = driver->beeps();
        ASSERT_OK(tapButton(button::remove));
        EXPECT_EQ(driver->beeps(), beeps + 1);
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Plus");
        ASSERT_OK(answer(u"Are you sure to delete this transaction?", reply));
    }
    EXPECT_EQ(program().hostOf().current(), shell::screens::transactions);
    EXPECT_EQ(program().session().currentTransactionId, 0u);
    EXPECT_EQ(storedTransactions(), 2u);
    // The lines of a split are stored apart from their transaction and are found by its key, so
    // deleting has to remove them too.
    EXPECT_TRUE(storedLinesOf(split.key).empty());
    // What remains is -20 + 100 = 80, the account's 75 without the -5.
    EXPECT_DOUBLE_EQ(account(u"Checking").totalInWindow, 80);
}

TEST_F(EntryTest, NewDropsTheChangesWithoutAQuestionAndStartsWithoutAnAccount)
{
    addMarketAndEmployer();
    editInChecking(u"100.00");
    ASSERT_OK(calculate(field::amount, u"5"));
    ASSERT_OK(tapButton(button::newEntry));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_OK(driver->expectText(u"New Transaction"));
    // The account is empty although the form was editing an entry of Checking. The register's New
    // fills in the selected account, but the form's own does not.
    EXPECT_EQ(shownAt(field::account), u"");
    EXPECT_EQ(shownAt(field::payee), u"");
    EXPECT_EQ(shownAt(field::amount), u"0.00");
    // The blank form counts as unchanged, so the check mark leaves without asking for an account.
    // The 5 typed before New must be gone too, which the stored 100 shows.
    ASSERT_OK(ok());
    EXPECT_DOUBLE_EQ(entryOf(u"Checking", u"Employer").amount, 100);
    EXPECT_EQ(storedTransactions(), 3u);
}

TEST_F(EntryTest, CopyFromAPastTransactionTakesItsDataAndLinesButKeepsTheEditedOnesIdentity)
{
    addMarketAndEmployer();
    editInChecking(u"-20.00");
    const Transaction edited = entryWith(u"Market", -20);
    // Both of Market's transactions are copied now, so that after the save the test can tell that
    // one was replaced and the other left alone.
    const Transaction past = entryWith(u"Market", -5);
    EXPECT_EQ(similarRows(), (std::vector<std::string>{"06/01/04|Food|-20.00", "06/02/04|-5.00"}));

    // The edited transaction itself is selected in the list: nothing else to copy.
    ASSERT_OK(tapButton(button::copy));
    EXPECT_OK(driver->expectMessage(u"Please select a transaction other than itself to copy."));
    ASSERT_OK(driver->tapText(u"OK"));

    // The form shows 06/01/04 at this point, so the date 06/02/04 is found only in the list. The
    // small offset puts the tap inside the cell and not on its edge.
    ASSERT_OK(tapAt(item(u"06/02/04").rect.topLeft() + gfx::Point{2, 2}));
    ASSERT_OK(tapButton(button::details));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    EXPECT_OK(driver->expectText(u"Ref "));
    ASSERT_OK(driver->tap({230, 300}));
    // No must leave the -20.00 in the form, and Yes then replaces it with -5.00. Both passes use
    // the same selection in the list.
    for (const std::u16string reply : {u"No", u"Yes"}) {
        SCOPED_TRACE(sys::toUtf8(reply));
        const int beeps = driver->beeps();
        ASSERT_OK(tapButton(button::copy));
        EXPECT_EQ(driver->beeps(), beeps + 1);
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
        ASSERT_OK(answer(u"Copy data from selected past transaction?", reply));
        EXPECT_EQ(shownAt(field::amount), reply == u"No" ? u"-20.00" : u"-5.00");
    }
    EXPECT_OK(driver->expectText(u"Transaction Edit"));
    // This copy takes the past transaction's date as well, unlike the register's Copy, which sets
    // today's.
    EXPECT_EQ(shownAt(field::date), u"06/02/04");
    EXPECT_EQ(shownAt(field::category), splitText());
    EXPECT_EQ(shownAt(field::reference), u"7");
    ASSERT_OK(ok());

    // The edited transaction was replaced by the copy; the past one is as it was.
    EXPECT_EQ(storedTransactions(), 3u);
    EXPECT_EQ(store().registerTable().FindById(edited.id), nullptr);
    const Transaction* kept = store().registerTable().FindById(past.id);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->key, past.key);
    EXPECT_EQ(storedLinesOf(past.key).size(), 2u);
    std::vector<Transaction> copies;
    // The copy and its source agree in date and amount, so only the id tells them apart.
    for (const Transaction& t : transactionsOf(u"Checking"))
        if (t.amount == -5 && t.id != past.id)
            copies.push_back(t);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].date, dateOf(2004, 6, 2));
    EXPECT_EQ(copies[0].flags, syncCreated | syncChanged);
    // The copy has split lines of its own under its own key, numbered from 1, with the same
    // categories and amounts as the source: -3 and -2 for the -5.
    EXPECT_EQ(storedLinesOf(copies[0].key),
              (std::vector<std::tuple<std::uint32_t, RecordKey, Amount>>{{1, food.key, -3}, {2, fuel.key, -2}}));
    // The edited -20 is gone and -5 is there twice, which makes 90 where it was 75.
    EXPECT_DOUBLE_EQ(account(u"Checking").totalInWindow, -5 - 5 + 100);
}

TEST_F(EntryTest, TheRegistersCopyIsANewTransactionDatedTodayAndTheOriginalStays)
{
    addMarketAndEmployer();
    openRegisterOf(u"Checking");
    ASSERT_OK(tapRow(u"-5.00"));
    const Transaction original = entryWith(u"Market", -5);
    ASSERT_OK(tapButton(3));
    EXPECT_OK(driver->expectText(u"New Transaction"));
    EXPECT_EQ(program().session().currentTransactionId, 0u);
    EXPECT_EQ(shownAt(field::date), u"06/15/04");
    EXPECT_EQ(shownAt(field::category), splitText());
    // Copied, the form counts as changed: the check mark saves it.
    ASSERT_OK(ok());
    EXPECT_EQ(storedTransactions(), 4u);
    const Transaction* stays = store().registerTable().FindById(original.id);
    ASSERT_NE(stays, nullptr);
    EXPECT_EQ(stays->date, original.date);
    EXPECT_EQ(storedLinesOf(original.key).size(), 2u);
    // The copy is the last of the account's transactions, being both the newest entry and the one
    // with the latest date.
    const Transaction copy = transactionsOf(u"Checking").back();
    EXPECT_EQ(FormatShortDate(copy.date), u"06/15/04");
    EXPECT_NE(copy.key, original.key);
    EXPECT_EQ(storedLinesOf(copy.key).size(), 2u);
    EXPECT_EQ(program().session().currentTransactionId, copy.id);
    EXPECT_DOUBLE_EQ(account(u"Checking").totalInWindow, 75 - 5);
}

TEST_F(EntryTest, ACopyOfAnAdjustmentIsAPlainTransactionAndDeletingItTakesNothingElse)
{
    addMarketAndEmployer();
    // An adjustment of Checking, and a transfer from Checking to Savings of the same payee.
    Transaction adjustment = payment(dateOf(2004, 6, 4), 0.75, u"Bank");
    adjustment.reference = u"ADJ";
    // An adjustment names its own account as the transfer account, while a transfer names another
    // one. That is the difference the list of past transactions goes by here.
    adjustment.transferAccountId = checking.id;
    addTransaction(checking, adjustment);
    Transaction move = payment(dateOf(2004, 6, 5), -30, u"Bank");
    move.transferAccountId = savings.id;
    addTransaction(checking, move);
    openRegisterOf(u"Checking");
    const RecordId adjustmentId = entryWith(u"Bank", 0.75).id;
    ASSERT_OK(newFromRegister());
    ASSERT_OK(pick(field::payeeArrow, u"Bank"));
    EXPECT_EQ(similarRows(), (std::vector<std::string>{"06/04/04|[Checking]|0.75"})) << "no transfer is listed";
    ASSERT_OK(tapAt(item(u"06/04/04").rect.topLeft() + gfx::Point{2, 2}));
    ASSERT_OK(tapButton(button::copy));
    ASSERT_OK(answer(u"Copy data from selected past transaction?", u"Yes"));
    // Picking a category replaces the [Checking] that came with the copy. The save must then also
    // clear the transfer account and the partner, which the checks below look at.
    ASSERT_OK(pick(field::categoryArrow, u"Household"));
    ASSERT_OK(ok());

    Transaction copy;
    for (const Transaction& t : transactionsOf(u"Checking"))
        if (t.amount == 0.75 && t.id != adjustmentId)
            copy = t;
    // If the loop found no copy, the variable would be as it was declared, and this stops the test
    // before its fields are compared.
    ASSERT_NE(copy.id, 0u);
    EXPECT_EQ(copy.date, dateOf(2004, 6, 4));
    EXPECT_EQ(copy.categoryId, store().categories().FindByFullName(u"Household")->id);
    EXPECT_EQ(copy.transferAccountId, 0u);
    EXPECT_EQ(copy.partnerId, 0u);
    EXPECT_EQ(copy.partnerKey, 0u);
    // Three from the start, the adjustment, the two halves of the transfer and the copy make
    // seven.
    EXPECT_EQ(storedTransactions(), 7u);
    ASSERT_OK(driver->runInProgram([&] { EXPECT_TRUE(store().DeleteTransaction(copy.id, Recompute::Yes)); }));
    EXPECT_EQ(storedTransactions(), 6u);
    // The half in Savings, +30, has to survive. A copy that still named a partner could have taken
    // another transaction with it, and the count would have dropped by more than one.
    EXPECT_DOUBLE_EQ(account(u"Savings").totalInWindow, 30);
}

} // namespace
