// The register as a user meets it: the two lines of each transaction with the running balance,
// the scroll bar, the three views, choosing the account in the title, changing a status from the
// list, deleting, and the strip's messages when nothing is selected.

#include "RegisterTesting.h"

#include <set>

using namespace qm;
using namespace qm::registertest;

namespace {

constexpr gfx::Color red{0xFF, 0x00, 0x00};

TEST_F(RegisterTest, EachTransactionShowsTwoLinesWithTheRunningBalanceRedBelowZero)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    EXPECT_OK(driver->expectText(u"Checking"));
    EXPECT_EQ(rows(), checkingRows());
    // The first is Garage's amount and the other three are balances, so the colour is checked for
    // both kinds of figure. The positive ones below are the counterpart.
    for (const char16_t* negative : {u"-25.50", u"-15.50", u"-12.25", u"-13.25"})
        EXPECT_TRUE(showsColour(item(negative), red)) << sys::toUtf8(negative);
    for (const char16_t* positive : {u"10.00", u"3.25", u"0.75"})
        EXPECT_FALSE(showsColour(item(positive), red)) << sys::toUtf8(positive);
}

TEST_F(RegisterTest, ASplitOfOneLineOrMoreShowsSP)
{
    checking = addAccount(u"Checking", u"Bank");
    const Category fuel = addCategory(u"Fuel", u'E');
    const Category food = addCategory(u"Food", u'E');
    addTransaction(checking, payment(dateOf(2004, 6, 1), -1, u"Whole", fuel.id));
    // Split lines wait in the pending list and go to the transaction added next, so they must be
    // appended before it. The first field is 0 because that transaction has no key yet.
    seed->pendingSplits().Append(Split{0, 1, food.key, -2});
    addTransaction(checking, payment(dateOf(2004, 6, 2), -2, u"One line", fuel.id));
    // Two lines for the next transaction, numbered 1 and 2, whose -1 and -2 add up to its -3.
    seed->pendingSplits().Append(Split{0, 1, food.key, -1});
    seed->pendingSplits().Append(Split{0, 2, fuel.key, -2});
    addTransaction(checking, payment(dateOf(2004, 6, 3), -3, u"Two lines"));
    openRegisterOf(u"Checking");
    // SP stands beside the category where the transaction has one, as in Fuel|SP, and alone where
    // it has none. The balance runs -1, -3, -6: each transaction counts once, and its lines do not
    // count again.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Date/Ref|Payee/Category|S/X|Amt/Balance",
                                                "06/01/04|Whole|-1.00", "Fuel|-1.00",
                                                "06/02/04|One line|-2.00", "Fuel|SP|-3.00",
                                                "06/03/04|Two lines|-3.00", "SP|-6.00"}));
}

// Zero is no amount below zero: 0.00 is drawn as the amounts above it are, in every view and in
// the details popup.
TEST_F(RegisterTest, AmountsAndBalancesOfZeroAreNotRed)
{
    checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, payment(dateOf(2004, 6, 1), 5, u"In"));
    addTransaction(checking, payment(dateOf(2004, 6, 2), -5, u"Out"));
    addTransaction(checking, payment(dateOf(2004, 6, 3), 0, u"Nothing"));
    addTransaction(checking, payment(dateOf(2004, 6, 4), -1, u"Fee"));
    openRegisterOf(u"Checking");
    // The -1.00 of Fee is checked first as a control: it shows that red is in use in that view, so
    // that a zero which is not red means something. The count makes sure that no zero was missed.
    auto expectZeroNotRed = [&](std::size_t shown, const char* where) {
        EXPECT_TRUE(showsColour(item(u"-1.00"), red)) << where;
        const std::vector<ui::ScreenItem> zeros = items(u"0.00");
        EXPECT_EQ(zeros.size(), shown) << where;
        for (const ui::ScreenItem& zero : zeros)
            EXPECT_FALSE(showsColour(zero, red)) << where << " at " << zero.rect.top;
    };
    // The balances run 5, 0, 0, -1. Together with the amount of Nothing that makes three zeros.
    expectZeroNotRed(3, "the register: the balance after Out, Nothing's amount and balance");
    ASSERT_OK(tapRow(u"Nothing"));
    expectZeroNotRed(3, "the register, Nothing selected");
    ASSERT_OK(tapButton(4));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    const ui::ScreenItem inPopup = item(u"0.00");
    // The register behind the popup shows zeros of its own. This makes sure that the item found
    // belongs to the popup's canvas, as otherwise the colour check after it would look at the
    // wrong one.
    EXPECT_TRUE(program().hostOf().canvas(0)->rect().translated(hostOrigin).contains(inPopup.rect.topLeft()));
    EXPECT_FALSE(showsColour(inPopup, red)) << "the details popup";
    ASSERT_OK(driver->tap({230, 300}));
    ASSERT_OK(chooseView(u"Payee"));
    // The payee view has no balance column, so only Nothing's own amount is left of the three
    // zeros.
    expectZeroNotRed(1, "the payee view");
}

TEST_F(RegisterTest, OnlyTheAccountsHandledTransactionsAreShownAndUndatedOnesCountInTheBalanceOnly)
{
    checking = addAccount(u"Checking", u"Bank");
    savings = addAccount(u"Savings", u"Bank");
    // Date 0 means undated. Its 100 gets no row, yet it must be in the balance of the first row
    // that is shown: 100 + 10 = 110.
    addTransaction(checking, payment(0, 100, u"Undated"));
    addTransaction(checking, payment(dateOf(2004, 6, 1), 10, u"Shop"));
    Transaction imported = payment(dateOf(2004, 6, 2), 7, u"Imported");
    // With this flag the transaction is neither listed nor counted. If its 7 were counted, an
    // amount of 117.00 would turn up.
    imported.flags = syncImported;
    addTransaction(checking, imported);
    addTransaction(savings, payment(dateOf(2004, 6, 3), 5, u"Elsewhere"));
    openRegisterOf(u"Checking");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Date/Ref|Payee/Category|S/X|Amt/Balance", "06/01/04|Shop|10.00",
                                                "110.00"}));
}

TEST_F(RegisterTest, EightTransactionsBringUpTheScrollBarAndScrollingKeepsEveryBalance)
{
    checking = addAccount(u"Checking", u"Bank");
    // Amount and day are the same number, which makes each balance easy to check. The payee's
    // digit comes from adding the day to the character 0, so it works for one digit only.
    for (int day = 1; day <= 7; ++day)
        addTransaction(checking, payment(dateOf(2004, 6, day), day, u"Day " + std::u16string(1, char16_t(u'0' + day))));
    openRegisterOf(u"Checking");
    EXPECT_FALSE(scrollBarShown()) << "seven fit";

    // Two more come in while the register is left; it shows them when it is entered again.
    ASSERT_OK(tapButton(6));
    ASSERT_OK(driver->runInProgram([&] {
        // Day 8 still belongs to the first page, and day 9 has a large negative amount, so a
        // balance that left it out would differ clearly.
        for (const auto& [day, amount] : {std::pair{8, 8.0}, std::pair{9, -100.0}}) {
            Transaction t = payment(dateOf(2004, 6, day), amount, u"Day " + std::u16string(1, char16_t(u'0' + day)));
            // This goes straight to the store, so the account's id and key and the flag are set
            // here by hand.
            t.accountId = account(u"Checking").id;
            t.accountKey = account(u"Checking").key;
            t.flags = syncCreated;
            EXPECT_TRUE(store().AddTransaction(t, CreatePartner::No, Recompute::Yes));
        }
    }));
    ASSERT_OK(tapButton(1));
    ASSERT_TRUE(scrollBarShown());
    const ui::ScrollBar& bar = *program().hostOf().scrollBarA();
    // Nine transactions and one empty row, less the eight on show, leave 2 as the furthest
    // position.
    EXPECT_EQ(bar.maximum(), 2) << "nine transactions, eight on show, and one empty row";
    const std::vector<std::string> firstPage = rows();
    // The header and two lines for each of eight transactions. The same count is expected after
    // scrolling, since the page stays full.
    ASSERT_EQ(firstPage.size(), 17u);
    EXPECT_EQ(firstPage[1], "06/01/04|Day 1|1.00");
    EXPECT_EQ(firstPage[16], "36.00") << "1 + 2 + ... + 8";

    // The scroll bar's lower arrow moves the list on by one transaction.
    ASSERT_OK(pause());
    // The bar's rectangle is relative to its screen. Adding the offset 4, 21 and the host's origin
    // turns it into a point on the device, as in the conversion further down.
    ASSERT_OK(driver->tap(gfx::Point{bar.rect().left + 6, bar.rect().bottom - 4} + gfx::Point{4, 21} + hostOrigin));
    const std::vector<std::string> scrolled = rows();
    ASSERT_EQ(scrolled.size(), 17u);
    EXPECT_EQ(scrolled[1], "06/02/04|Day 2|2.00");
    // The balance on the first row shown is 1 + 2 = 3, although Day 1 has scrolled out of sight.
    // It is a sum from the start of the account and not from the top of the page.
    EXPECT_EQ(scrolled[2], "3.00");
    EXPECT_EQ(scrolled[15], "06/09/04|Day 9|-100.00");
    // The 36 of the first eight days less 100.
    EXPECT_EQ(scrolled[16], "-64.00");

    // Every cell ends before the bar, which keeps its place at the list's right edge.
    const gfx::Rect barOnDevice = bar.rect().translated(gfx::Point{4, 21} + hostOrigin);
    EXPECT_EQ(barOnDevice.right, listOnDevice.right);
    // Collects the text of each cell that was compared, so that the loop at the end can prove the
    // last column was among them. Without it the test would also pass if no cell lay in the list.
    std::set<std::u16string> checked;
    for (const ui::ScreenItem& cell : driver->items()) {
        if (!listOnDevice.contains(cell.rect.topLeft()))
            continue;
        checked.insert(cell.text);
        EXPECT_LE(cell.rect.right, barOnDevice.left) << sys::toUtf8(cell.text);
    }
    for (const char16_t* lastColumn : {u"Amt/Balance", u"-100.00", u"-64.00"})
        EXPECT_TRUE(checked.contains(lastColumn)) << sys::toUtf8(lastColumn);
}


TEST_F(RegisterTest, TheSelectedTransactionsStatusCellOpensTheStatusMenuAndTheChoiceIsStoredAtOnce)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    const struct {
        std::u16string payee;
        std::u16string choice; // empty: the menu is dismissed
        std::string firstLine;
        TransactionStatus stored;
    } cases[] = {
        {u"Move", u"Cleared", "06/03/04|Move|C|3.25", statusCleared},
        {u"Move", u"Reconciled", "06/03/04|Move|R|3.25", statusReconciled},
        {u"Employer", u"Pending", "06/01/04|Employer|10.00", statusPending},
        {u"Garage", u"", "06/02/04|Garage|R|-25.50", statusReconciled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.payee + u" " + c.choice));
        // Taken before the change, because the check below compares with it: a new status must not
        // mark the transaction as changed.
        const std::uint32_t flags = entryOf(u"Checking", c.payee).flags;
        // A tap on the row selects it; one on the selected row would open its details.
        if (program().session().currentTransactionId != entryOf(u"Checking", c.payee).id) {
            ASSERT_OK(tapRow(c.payee));
        }
        EXPECT_EQ(program().session().currentTransactionId, entryOf(u"Checking", c.payee).id);
        ASSERT_OK(tapStatusCell(c.payee));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Menu);
        if (c.choice.empty())
            ASSERT_OK(driver->tap({230, 300}));
        else
            ASSERT_OK(driver->tapText(c.choice));
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));
        const std::vector<std::string> shown = rows();
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.firstLine), shown.end());
        const Transaction entry = entryOf(u"Checking", c.payee);
        EXPECT_EQ(entry.status, c.stored);
        EXPECT_EQ(entry.flags, flags) << "the flags stay as they were";
        EXPECT_EQ(storedStatus(entry.id), c.stored);
    }
    EXPECT_EQ(entryOf(u"Savings", u"Move").status, statusPending) << "the transfer's other half keeps its own status";

    // The account's totals by status follow: 3.00 pending, 10.00 cleared and -25.50 reconciled
    // before, in the totals popup and on Edit & Reconcile.
    const std::vector<std::string> totals{"Current|Ending", "Date|06/15/04|06/05/04", "Balance|-12.50|-12.50",
                                          "Transactions|5|5", "Pending|Cleared|Reconciled", "9.75|0.00|-22.25"};
    // The first tap leaves the register for the account summary, and the second, on the button in
    // the same place there, opens the totals.
    ASSERT_OK(tapButton(6));
    ASSERT_OK(tapButton(6));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    EXPECT_EQ(canvasRows(0), totals);
    ASSERT_OK(driver->tap({120, 5})); // outside the popup
    ASSERT_OK(chooseAction(u"Edit & Reconcile"));
    EXPECT_EQ(canvasRows(8), totals);
}

TEST_F(RegisterTest, TheStatusCellOfAnUnselectedTransactionOnlySelectsIt)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    // Nothing is selected yet, so this first tap may only select. The menu needs a tap on the
    // status cell of a row that is selected already.
    ASSERT_OK(tapStatusCell(u"Market"));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_EQ(program().session().currentTransactionId, entryOf(u"Checking", u"Market").id);
    EXPECT_EQ(rows(), checkingRows());
}

TEST_F(RegisterTest, DeleteAsksFirstAndOnYesRemovesTheTransactionWithItsTransferHalf)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(tapRow(u"Move"));
    // No has to leave the row selected, since the pass with Yes taps Delete again without choosing
    // the row anew.
    for (const std::u16string answer : {u"No", u"Yes"}) {
        SCOPED_TRACE(sys::toUtf8(answer));
        const int beeps = driver->beeps();
        ASSERT_OK(tapButton(2));
        EXPECT_OK(driver->expectMessage(u"Are you sure to delete this transaction?"));
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Plus");
        EXPECT_EQ(driver->beeps(), beeps + 1);
        ASSERT_OK(driver->tapText(answer));
    }
    // With Move's 3.25 gone, each balance after it is lower by that much: Market's goes from
    // -13.25 to -16.50 and the adjustment's from -12.50 to -15.75. The rows before it stay the
    // same.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Date/Ref|Payee/Category|S/X|Amt/Balance",
                                                "06/01/04|Employer|C|10.00", "101|Salary|10.00",
                                                "06/02/04|Garage|R|-25.50", "Auto:Fuel|-15.50",
                                                "06/04/04|Market|-1.00", "102|SP|-16.50",
                                                "06/05/04|Balance Adjustment|0.75", "ADJ|[Checking]|-15.75"}));
    EXPECT_EQ(program().session().currentTransactionId, 0u);
    EXPECT_TRUE(transactionsOf(u"Savings").empty());
    // Six before, with the transfer stored as two halves, so deleting one of them takes away two.
    EXPECT_EQ(storedTransactions(), 4u);
}

TEST_F(RegisterTest, WithoutASelectionDeleteDoesNothingAndEditCopyAndDetailsAskForOne)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    const int beeps = driver->beeps();
    // Delete is the silent one: no question, no message and no beep. Edit, Copy and Details each
    // say what they need, as the cases below show.
    ASSERT_OK(tapButton(2));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_EQ(driver->beeps(), beeps);
    EXPECT_EQ(storedTransactions(), 6u);
    const struct {
        int place;
        std::u16string message;
    } cases[] = {
        {1, u"Please select a transaction to edit."},
        {3, u"Please select a transaction to copy and edit."},
        {4, u"Please select a transaction."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.message));
        ASSERT_OK(tapButton(c.place));
        EXPECT_OK(driver->expectMessage(c.message));
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
        ASSERT_OK(driver->tapText(u"OK"));
        EXPECT_EQ(program().hostOf().current(), shell::screens::transactions);
    }
}

TEST_F(RegisterTest, AFailedDeletionIsReportedAndTheTransactionStays)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(tapRow(u"Garage"));
    // Set only when the register is open and the row selected, so that the failure hits the
    // deletion and nothing before it.
    volume->failAfter = 0;
    ASSERT_OK(tapButton(2));
    ASSERT_OK(driver->tapText(u"Yes"));
    EXPECT_OK(driver->expectMessage(u"The transaction could not be deleted."));
    ASSERT_OK(driver->tapText(u"OK"));
    volume->failAfter.reset();
    // The balances are part of the rows, so this also shows that the failed deletion did not take
    // Garage's -25.50 out of them.
    EXPECT_EQ(rows(), checkingRows());
    EXPECT_EQ(storedTransactions(), 6u);
}

TEST_F(RegisterTest, TheStatusMenuTicksTheStatusOfTheRowItOpensOn)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    // The edit form of the reconciled Garage shares the menu and ticks its own status.
    ASSERT_OK(tapRow(u"Garage"));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(driver->expectText(u"Reconciled"));
    ASSERT_OK(cancel());
    // Market comes first, right after the form has ticked Reconciled. A tick left over from there
    // would show up in this pass, where Pending is the right one.
    const struct {
        std::u16string payee, ticked;
    } cases[] = {
        {u"Market", u"Pending"},
        {u"Employer", u"Cleared"},
        {u"Garage", u"Reconciled"},
        {u"Move", u"Pending"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.payee));
        // A row that is selected must not be tapped again, as that opens its details in place of
        // selecting it.
        if (program().session().currentTransactionId != entryOf(u"Checking", c.payee).id) {
            ASSERT_OK(tapRow(c.payee));
        }
        ASSERT_OK(tapStatusCell(c.payee));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Menu);
        for (const std::u16string status : {u"Pending", u"Cleared", u"Reconciled"}) {
            // The check mark is drawn in black left of the item's text.
            const gfx::Rect row = item(status).rect;
            // Looks for black pixels in the 14 leftmost columns of the item. A single one counts
            // as a tick, and the strip ends before the item's text.
            const bool ticked = inkIn({row.left, row.top, row.left + 14, row.bottom}, gfx::Color{0, 0, 0}) > 0;
            // All three items are compared in each pass, so a second tick fails the test just as a
            // missing one does.
            EXPECT_EQ(ticked, status == c.ticked) << sys::toUtf8(status);
        }
        // Closing the menu this way changes no status, which the cases that follow rely on.
        ASSERT_OK(driver->tap({230, 300}));
    }
}

TEST_F(RegisterTest, AFailedStatusChangeIsReportedAndTheStatusStays)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(tapRow(u"Market"));
    // The row is selected first and the volume fails only from here on, so the status change is
    // what runs into it.
    volume->failAfter = 0;
    ASSERT_OK(tapStatusCell(u"Market"));
    ASSERT_OK(driver->tapText(u"Cleared"));
    EXPECT_OK(driver->expectMessage(u"The status could not be changed."));
    ASSERT_OK(driver->tapText(u"OK"));
    volume->failAfter.reset();
    EXPECT_EQ(rows(), checkingRows());
    // The entry as the program holds it and the stored status are both checked: a failed write
    // must not leave the new status in either one.
    EXPECT_EQ(entryOf(u"Checking", u"Market").status, statusPending);
    EXPECT_EQ(storedStatus(entryOf(u"Checking", u"Market").id), statusPending);
}

TEST_F(RegisterTest, ThePayeeAndCategoryViewsShowOneLinePerTransactionAndTheViewLastsBetweenVisits)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(chooseView(u"Payee"));
    // One line for each transaction and no balance, so the rows have just three cells.
    const std::vector<std::string> payeeRows{"Date|Payee|Amount", "06/01/04|Employer|10.00", "06/02/04|Garage|-25.50",
                                             "06/03/04|Move|3.25", "06/04/04|Market|-1.00",
                                             "06/05/04|Balance Adjustment|0.75"};
    EXPECT_EQ(rows(), payeeRows);
    EXPECT_TRUE(showsColour(item(u"-25.50"), red));
    ASSERT_OK(chooseView(u"Category"));
    // A transfer and an adjustment show the account in brackets in place of a category. Market is
    // split and has no category, so only its date and amount remain.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Date|Category|Amount", "06/01/04|Salary|10.00",
                                                "06/02/04|Auto:Fuel|-25.50", "06/03/04|[Savings]|3.25",
                                                "06/04/04|-1.00", "06/05/04|[Checking]|0.75"}));
    // Back home and in again: still the Category view.
    ASSERT_OK(tapButton(6));
    ASSERT_OK(tapButton(1));
    // The header alone tells the views apart, since its middle cell names the view.
    EXPECT_EQ(rows().front(), "Date|Category|Amount");
    ASSERT_OK(chooseView(u"Detail"));
    EXPECT_EQ(rows(), checkingRows());
}

TEST_F(RegisterTest, TheTitleChoosesAnotherAccountOrAllAccountsWithOneBalanceOverThemAll)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Checking"));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    ASSERT_OK(driver->tapText(u"Savings"));
    EXPECT_EQ(currentAccount(), u"Savings");
    EXPECT_OK(driver->expectText(u"Savings"));
    // The other half of Move, with the opposite sign. Its reference reads TXFR and its category
    // names the account it came from.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Date/Ref|Payee/Category|S/X|Amt/Balance", "06/03/04|Move|-3.25",
                                                "TXFR|[Checking]|-3.25"}));
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Savings"));
    ASSERT_OK(driver->tapText(u"<All Accounts>"));
    EXPECT_OK(driver->expectText(u"<All Accounts>"));
    const std::vector<std::string> all = rows();
    // The header and two lines for each of six transactions, since both halves of the transfer are
    // listed here.
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all[5], "06/03/04|Move|3.25");
    EXPECT_EQ(all[6], "TXFR|[Savings]|-12.25");
    EXPECT_EQ(all[7], "06/03/04|Move|-3.25");
    EXPECT_EQ(all[8], "TXFR|[Checking]|-15.50") << "the two halves of the transfer cancel";
    // Over all accounts the transfer adds nothing, so the end is 10.00 - 25.50 - 1.00 + 0.75 =
    // -15.75, where Checking alone ends at -12.50.
    EXPECT_EQ(all[12], "ADJ|[Checking]|-15.75");
}

TEST_F(RegisterTest, EditAndCopyGoToTheTransferScreenForTransfersAndAdjustmentsAndBackReturnsHome)
{
    addCheckingAndSavings();
    // No payee follows itself in this list. Each pass taps the row once to select it, and a tap on
    // one still selected would open its details.
    const struct {
        std::u16string payee;
        int button;
        int screen;
    } cases[] = {
        {u"Garage", 1, shell::screens::transactionEdit},   {u"Move", 1, shell::screens::accountTransfer},
        {u"Balance Adjustment", 1, shell::screens::accountTransfer}, {u"Garage", 3, shell::screens::transactionEdit},
        {u"Move", 3, shell::screens::accountTransfer},
    };
    openRegisterOf(u"Checking");
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.payee));
        ASSERT_OK(tapRow(c.payee));
        ASSERT_OK(tapButton(c.button));
        // The register has to be the last entry of the history, because that is where Back goes.
        EXPECT_EQ(program().hostOf().history().back(), shell::screens::transactions);
        EXPECT_EQ(program().hostOf().current(), c.screen);
        // The screen number is 0 because Back takes its target from the history and not from this
        // argument.
        program().hostOf().navigate(0, shell::NavigationMode::Back, 0);
        ASSERT_OK(pause());
        EXPECT_EQ(program().hostOf().current(), shell::screens::transactions);
    }
    ASSERT_OK(tapButton(6));
    EXPECT_EQ(program().hostOf().current(), shell::screens::accountSummary);
}

TEST_F(RegisterTest, AnAccountWithoutTransactionsShowsTheHeaderAndBlankRowsThatCannotBeSelected)
{
    checking = addAccount(u"Checking", u"Bank");
    openRegisterOf(u"Checking");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Date/Ref|Payee/Category|S/X|Amt/Balance"}));
    EXPECT_FALSE(scrollBarShown());
    // The heights are 41 and 221. They are 7 * 24 + 12 = 180 apart, so one lies near the top of
    // the blank list and the other in its eighth row.
    for (const int y : {21 + 1 + 14 + 5, 21 + 1 + 14 + 7 * 24 + 17}) {
        ASSERT_OK(pause());
        ASSERT_OK(driver->tap(gfx::Point{60, y} + hostOrigin));
        ASSERT_OK(pause());
        // On a row with a transaction, a first tap selects and a second opens the details. Here
        // both must come to nothing.
        ASSERT_OK(driver->tap(gfx::Point{60, y} + hostOrigin));
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));
        EXPECT_EQ(program().session().currentTransactionId, 0u);
    }
    ASSERT_OK(tapButton(4));
    EXPECT_OK(driver->expectMessage(u"Please select a transaction."));
    ASSERT_OK(driver->tapText(u"OK"));
}

TEST_F(RegisterTest, NewOffersATransactionOrATransferAndStartsEitherWithNoCurrentTransaction)
{
    addCheckingAndSavings();
    const struct {
        std::u16string choice; // empty: the menu is dismissed
        bool left;
    } cases[] = {{u"Transaction", true}, {u"Transfer", true}, {u"", false}};
    // The dismissed menu comes last because it leaves Garage selected, and another tap on that row
    // would open its details. The two choices before it clear the selection, so their next pass
    // can select the row again.
    openRegisterOf(u"Checking");
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.choice));
        ASSERT_OK(tapRow(u"Garage"));
        ASSERT_OK(tapButton(0));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Menu);
        EXPECT_OK(driver->expectText(u"Transaction"));
        if (c.choice.empty())
            ASSERT_OK(driver->tap({230, 30}));
        else
            ASSERT_OK(driver->tapText(c.choice));
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));
        // Both choices must drop Garage as the current transaction, or the new entry would start
        // from it. Closing the menu without a choice must keep it.
        EXPECT_EQ(program().session().currentTransactionId == 0, c.left);
        if (c.choice == u"Transaction") {
            EXPECT_EQ(program().hostOf().current(), shell::screens::transactionEdit);
        } else if (c.left) {
            EXPECT_EQ(program().hostOf().current(), shell::screens::accountTransfer);
        }
        if (c.left) {
            EXPECT_EQ(program().hostOf().history().back(), shell::screens::transactions);
            program().hostOf().navigate(0, shell::NavigationMode::Back, 0);
            ASSERT_OK(pause());
        }
    }
}

TEST_F(RegisterTest, ChoosingTheCurrentAccountAgainInTheTitleChangesNothing)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(tapRow(u"Garage"));
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Checking"));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    const std::vector<ui::ScreenItem> inList = items(u"Checking");
    ASSERT_FALSE(inList.empty());
    // The same name can be the title and an entry of the list. The title ends at a height of 21 on
    // the host, so an item that starts there or lower is the entry.
    EXPECT_GE(inList.front().rect.top, (gfx::Point{0, 21} + hostOrigin).y) << "the entry of the drop-down, not the title";
    ASSERT_OK(driver->tap({inList.front().rect.left + 4, inList.front().rect.top + 4}));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_EQ(currentAccount(), u"Checking");
    // Garage was selected before the drop-down was opened and must still be selected after the
    // same account is chosen.
    EXPECT_EQ(program().session().currentTransactionId, entryOf(u"Checking", u"Garage").id);
    EXPECT_EQ(rows(), checkingRows());
}

} // namespace
