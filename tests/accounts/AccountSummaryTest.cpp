// The account summary as a user meets it: the rows of each order with their sub totals and
// total, negative amounts in red, selecting and opening an account, deleting the current one, and
// the totals popup below or above the selected row.

#include "tests/support/ScreenTesting.h"

#include "screens/accounts/AccountInfoPopup.h"

using namespace qm;
using namespace qm::screentest;

namespace {

// Drives the account summary by taps and compares what the screen then shows, both as rows of text
// and as pixel colours. A test puts accounts and transactions in first, calls start(), and then
// works the running program through the driver, reading the list with listRows() and the popup
// with canvasRows(0). The expected figures rest on a fixed today, 15 June 2004: an amount dated
// later counts in the ending balance but not in the current one. Pauses separate the taps, because
// two quick taps on one spot make a double tap, which has a meaning of its own here.
constexpr gfx::Color red{0xFF, 0x00, 0x00};

class AccountSummaryTest : public ScreenTest {
protected:
    // Five accounts of four types in three groups, one of them with a future balance only.
    void addFiveAccounts()
    {
        // The type code decides the heading a row comes under in both grouped orders. CCard is
        // listed under "Credit Card" by type but under "Banking" by group, together with Bank and
        // Cash; Oth A is listed under "Property" and under "Property & Loan".
        const Account checking = addAccount(u"Checking", u"Bank");
        const Account wallet = addAccount(u"Wallet", u"Cash");
        const Account card = addAccount(u"Card", u"CCard");
        const Account house = addAccount(u"House", u"Oth A");
        const Account shares = addAccount(u"Shares", u"Port");
        // Checking comes to 480 + 20.50 = 500.50. Its second amount is dated today and still
        // counts as current, so the limit includes the day itself.
        addTransaction(checking, 480, dateOf(2004, 5, 1));
        addTransaction(checking, 20.5, dateOf(2004, 6, 15));
        addTransaction(wallet, -20, dateOf(2004, 6, 1));
        addTransaction(card, -150.25, dateOf(2004, 6, 2));
        // Keeps House at 0.00 and out of the total, which is 500.50 - 20 - 150.25 + 75 = 405.25.
        // If later amounts were counted, the total would be 1405.25.
        addTransaction(house, 1000, dateOf(2004, 7, 1)); // after today
        addTransaction(shares, 75, dateOf(2004, 1, 5));
    }
};

TEST_F(AccountSummaryTest, EachOrderShowsItsRowsSubTotalsAndTheTotalOfTheCurrentBalances)
{
    addFiveAccounts();
    start();
    // Only the headings and the order of the rows differ between the three cases; the total stays
    // 405.25. By group, the Banking sub total is -150.25 + 500.50 - 20 = 330.25. "Sub total " and
    // "Total " end in a space, which is part of the label on screen, so texts that look for them
    // must keep it.
    const struct {
        std::u16string item;
        std::vector<std::string> rows;
    } orders[] = {
        {u"by Type",
         {"Name|Current Balance", "Bank", "Checking|500.50", "Sub total |500.50", "Cash", "Wallet|-20.00",
          "Sub total |-20.00", "Credit Card", "Card|-150.25", "Sub total |-150.25", "Portfolio", "Shares|75.00",
          "Sub total |75.00", "Property", "House|0.00", "Sub total |0.00", "Total |405.25"}},
        {u"by Name",
         {"Name|Current Balance", "Card|-150.25", "Checking|500.50", "House|0.00", "Shares|75.00", "Wallet|-20.00",
          "Total |405.25"}},
        {u"by Group",
         {"Name|Current Balance", "Banking", "Card|-150.25", "Checking|500.50", "Wallet|-20.00", "Sub total |330.25",
          "Investment", "Shares|75.00", "Sub total |75.00", "Property & Loan", "House|0.00", "Sub total |0.00",
          "Total |405.25"}},
    };
    // The last case doubles as the expected start, before any order has been chosen. Moving the
    // cases around breaks this index.
    EXPECT_EQ(listRows(), orders[2].rows) << "by Group at start";
    // Going through type and name first means that choosing "by Group" at the end really changes
    // the list, rather than confirming what was there at the start.
    for (const auto& order : orders) {
        ASSERT_OK(chooseAction(order.item));
        EXPECT_EQ(listRows(), order.rows) << sys::toUtf8(order.item);
    }
}

// The heading and the total line stay when there is nothing to list. The details button has no row
// to describe, so it gives one message with one beep and no popup.
TEST_F(AccountSummaryTest, WithoutAccountsTheListIsEmptyAndTheDetailsButtonAsksForAnAccount)
{
    start();
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Total |0.00"}));
    // Read before the tap, so that the check below counts only the beep of this message.
    const int beeps = driver->beeps();
    ASSERT_OK(tapButton(6));
    EXPECT_OK(driver->expectMessage(u"Please select an account."));
    EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
    EXPECT_EQ(driver->beeps(), beeps + 1);
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
}

// Wallet's -500 outweighs Checking's 480, so the sub total and the total are both -20.00 while one
// row stays positive. That gives red and not-red amounts on the same screen.
TEST_F(AccountSummaryTest, AmountsBelowZeroAreRedInTheRowsTheSubTotalTheTotalAndThePopup)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    const Account wallet = addAccount(u"Wallet", u"Cash");
    addTransaction(checking, 480, dateOf(2004, 5, 1));
    addTransaction(wallet, -500, dateOf(2004, 6, 1));
    start();
    ASSERT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Checking|480.00",
                                                    "Wallet|-500.00", "Sub total |-20.00", "Total |-20.00"}));
    // item() gives just the first match, so for -20.00 this looks at one of the two places; the
    // loop over items() below covers both.
    for (const char16_t* negative : {u"-500.00", u"-20.00"})
        EXPECT_TRUE(showsColour(item(negative), red)) << sys::toUtf8(negative);
    EXPECT_FALSE(showsColour(item(u"480.00"), red));
    const std::vector<ui::ScreenItem> twenty = items(u"-20.00");
    ASSERT_EQ(twenty.size(), 2u) << "the sub total and the total";
    for (const ui::ScreenItem& i : twenty)
        EXPECT_TRUE(showsColour(i, red));

    // Selected, the balance stays red on the blue row; the popup shows it red too.
    ASSERT_OK(driver->tapText(u"Wallet"));
    EXPECT_TRUE(showsColour(item(u"-500.00"), red));
    ASSERT_OK(tapButton(6));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    // Taken while the popup is open over the list, so the row's own balance is among the matches:
    // 1 in the list + 3 in the popup = 4.
    const std::vector<ui::ScreenItem> inPopup = items(u"-500.00");
    ASSERT_EQ(inPopup.size(), 4u) << "the row, and current, ending and pending in the popup";
    for (const ui::ScreenItem& i : inPopup)
        EXPECT_TRUE(showsColour(i, red));
    EXPECT_FALSE(showsColour(item(u"0.00"), red)) << "cleared";
}

// Zero is reached in two ways: Empty has no transactions at all, while the sub total and the total
// are sums, 20 - 20 = 0. Neither may be taken for a negative amount.
TEST_F(AccountSummaryTest, BalancesOfZeroAreNotRedInTheRowsTheSubTotalTheTotalAndThePopup)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    const Account wallet = addAccount(u"Wallet", u"Cash");
    addAccount(u"Empty", u"Bank");
    addTransaction(checking, 20, dateOf(2004, 5, 1));
    addTransaction(wallet, -20, dateOf(2004, 6, 1));
    start();
    ASSERT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Checking|20.00", "Empty|0.00",
                                                    "Wallet|-20.00", "Sub total |0.00", "Total |0.00"}));
    // The count is checked along with the colour, because a loop over no items would pass without
    // having looked at anything.
    auto expectZeroNotRed = [&](std::size_t shown, const char* where) {
        const std::vector<ui::ScreenItem> zeros = items(u"0.00");
        EXPECT_EQ(zeros.size(), shown) << where;
        for (const ui::ScreenItem& zero : zeros)
            EXPECT_FALSE(showsColour(zero, red)) << where << " at " << zero.rect.top;
    };
    // Shows that red is in use on this screen, which gives the checks for its absence their
    // meaning.
    EXPECT_TRUE(showsColour(item(u"-20.00"), red));
    expectZeroNotRed(3, "the row, the sub total and the total");
    ASSERT_OK(driver->tapText(u"Empty"));
    expectZeroNotRed(3, "Empty selected");
    ASSERT_OK(tapButton(6));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    // An account without transactions has no ending date, so the date row has one cell fewer than
    // it has for other accounts. The five zeros are the current and ending balance and the three
    // amounts by status.
    EXPECT_EQ(canvasRows(0), (std::vector<std::string>{"Current|Ending", "Date|06/15/04", "Balance|0.00|0.00",
                                                       "Transactions|0|0", "Pending|Cleared|Reconciled",
                                                       "0.00|0.00|0.00"}));
    expectZeroNotRed(3 + 5, "the list and the popup");
}

// Which row is tapped matters as much as how: headings and sub totals take the same gestures but
// neither select nor open anything. A second tap opens the register only when it falls on the row
// already selected; on another row it moves the selection.
TEST_F(AccountSummaryTest, ATapSelectsAnAccountAndATapOnTheSelectedOneOrADoubleTapOpensItsRegister)
{
    addFiveAccounts();
    start();
    enum class Gesture { Tap, TapTwice, DoubleTap };
    const struct {
        std::u16string first;
        Gesture gesture;
        std::u16string then; // tapped after a pause, when not empty
        std::u16string current;
        bool opened;
    } cases[] = {
        {u"Wallet", Gesture::Tap, u"", u"Wallet", false},
        {u"Wallet", Gesture::Tap, u"Checking", u"Checking", false},
        {u"Wallet", Gesture::TapTwice, u"", u"Wallet", true},
        {u"Card", Gesture::DoubleTap, u"", u"Card", true},
        {u"Banking", Gesture::TapTwice, u"", u"", false},
        {u"Sub total ", Gesture::DoubleTap, u"", u"", false},
    };
    // The cases share one running program, so each starts by undoing what the one before left
    // selected or opened.
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.first));
        // Home again, with nothing selected and no history.
        program().session().SelectAccount(0);
        program().hostOf().navigate(0, shell::NavigationMode::HomeReset, 0);
        // Keeps the first tap of this case from pairing with the last tap of the previous one.
        ASSERT_OK(pause());
        // A point just inside the row's text, worked out once so that the second tap of TapTwice
        // lands on exactly the same spot as the first.
        const gfx::Point at = gfx::Point{item(c.first).rect.left + 10, item(c.first).rect.top + 5};
        if (c.gesture == Gesture::DoubleTap) {
            ASSERT_OK(driver->doubleTap(at));
        } else {
            ASSERT_OK(driver->tap(at));
            if (c.gesture == Gesture::TapTwice) {
                // Without this wait the two taps would count as a double tap, and TapTwice would
                // test the same thing as DoubleTap.
                ASSERT_OK(pause());
                ASSERT_OK(driver->tap(at));
            }
        }
        if (!c.then.empty()) {
            ASSERT_OK(pause());
            ASSERT_OK(driver->tapText(c.then));
        }
        // Opening the register also leaves the account current; a heading or sub total leaves
        // none, which reads as an empty name.
        EXPECT_EQ(currentAccount(), c.current);
        // The register (screen 7) is pushed over the summary and shows the account's transactions.
        EXPECT_EQ(program().hostOf().history(), c.opened ? std::vector<std::int16_t>{0} : std::vector<std::int16_t>{});
        EXPECT_EQ(program().hostOf().current(), c.opened ? shell::screens::transactions : shell::screens::accountSummary);
        // The register's column headings tell it from the summary. The test for an empty list
        // comes first because front() needs at least one row.
        EXPECT_EQ(!listRows().empty() && listRows().front() == "Date/Ref|Payee/Category|S/X|Amt/Balance", c.opened);
    }
}

// The commands that need an account are checked three times: with none selected, with Checking
// selected, and after its deletion, when no account is current any more.
TEST_F(AccountSummaryTest, DeletingTheCurrentAccountAfterYesRemovesItWithItsTransactionsAndGreysItsCommands)
{
    addFiveAccounts();
    start();
    // Leaves the menu closed again, so the steps after it start from the plain summary. A failed
    // ASSERT_OK in here ends only the lambda, not the test.
    const auto checkAccountCommands = [&](bool enabled) {
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(u"Actions"));
        for (const char16_t* command : {u"Edit & Reconcile", u"Delete Account", u"Transfer Money"})
            EXPECT_OK(enabled ? driver->expectEnabled(command) : driver->expectDisabled(command));
        EXPECT_OK(driver->expectEnabled(u"New Account"));
        ASSERT_OK(driver->tap({120, 300})); // outside the menu
    };
    checkAccountCommands(false);
    ASSERT_OK(driver->tapText(u"Checking"));
    checkAccountCommands(true);

    const int beeps = driver->beeps();
    ASSERT_OK(chooseAction(u"Delete Account"));
    EXPECT_EQ(driver->beeps(), beeps + 1);
    const ui::ModalInfo question = driver->openModal();
    EXPECT_EQ(question.caption, u"Quorvel Plus");
    EXPECT_EQ(question.text, u"Are you sure to delete this account? All transactions associated with this account "
                             u"will be deleted as well!");
    ASSERT_OK(driver->tapText(u"No"));
    EXPECT_OK(driver->expectText(u"Checking"));

    // No new tap on Checking is needed: answering No left it selected.
    ASSERT_OK(chooseAction(u"Delete Account"));
    ASSERT_OK(driver->tapText(u"Yes"));
    // Without Checking the Banking sub total is -150.25 - 20 = -170.25, and the total is -170.25 +
    // 75 = -95.25.
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Card|-150.25",
                                                    "Wallet|-20.00", "Sub total |-170.25", "Investment",
                                                    "Shares|75.00", "Sub total |75.00", "Property & Loan",
                                                    "House|0.00", "Sub total |0.00", "Total |-95.25"}));
    std::size_t left = 0;
    // Entries with id 0 are not counted as transactions. Six were added and two belonged to
    // Checking, which leaves four.
    for (const Transaction& t : store().registerTable().entries())
        left += t.id != 0;
    EXPECT_EQ(left, 4u) << "the two of Checking are gone";
    checkAccountCommands(false);
}

TEST_F(AccountSummaryTest, TheTotalsPopupShowsTheCurrentFiguresAndEndingOnesThatTakeInPostDatedTransactions)
{
    addFiveAccounts();
    // Dated after today, so it changes only the ending figures: 500.50 - 100 = 400.50, 3
    // transactions instead of 2, and 20 June as the date. It is cleared, yet the popup's cleared
    // amount stays 0.00, since the amounts by status split up the current balance.
    addTransaction(*seed->accounts().FindByName(u"Checking"), -100, dateOf(2004, 6, 20), statusCleared);
    start();
    const struct {
        std::u16string account;
        std::vector<std::string> rows;
    } cases[] = {
        {u"Wallet", {"Current|Ending", "Date|06/15/04|06/01/04", "Balance|-20.00|-20.00", "Transactions|1|1",
                     "Pending|Cleared|Reconciled", "-20.00|0.00|0.00"}},
        {u"Checking", {"Current|Ending", "Date|06/15/04|06/20/04", "Balance|500.50|400.50", "Transactions|2|3",
                       "Pending|Cleared|Reconciled", "500.50|0.00|0.00"}},
        {u"House", {"Current|Ending", "Date|06/15/04|07/01/04", "Balance|0.00|1000.00", "Transactions|0|1",
                    "Pending|Cleared|Reconciled", "0.00|0.00|0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.account));
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(c.account));
        ASSERT_OK(tapButton(6));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
        EXPECT_EQ(canvasRows(0), c.rows);
        // Closes the popup, so that the next case can tap a row of the list.
        ASSERT_OK(driver->tap({120, 5})); // outside the popup
    }
}

TEST_F(AccountSummaryTest, TheTotalsPopupOpensBelowTheSelectedRowUnlessTooLittleOfTheListIsLeftBelowIt)
{
    // The leading zero keeps the names in number order when sorted as text: without it "Account
    // 10" would come before "Account 2", and the rows below would not be where the cases expect
    // them.
    for (int i = 1; i <= 11; ++i)
        addAccount(u"Account " + std::u16string(i < 10 ? u"0" : u"") + sys::widen(std::to_string(i)), u"Bank");
    start();
    // Record rows 1 to 15 of the list: "Banking", then the accounts.
    const struct {
        // Accounts 08 and 09 are neighbours on either side of the switch: "Banking" is row 1, so
        // they are rows 9 and 10, and row 9 is the last with room for the popup below it.
        std::u16string account;
        bool below;
    } cases[] = {{u"Account 01", true}, {u"Account 08", true}, {u"Account 09", false}, {u"Account 11", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.account));
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(c.account));
        const gfx::Rect row = item(c.account).rect;
        ASSERT_OK(tapButton(6));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
        const gfx::Rect heading = item(u"Current").rect;
        EXPECT_EQ(heading.left, row.left - 1 + 73);
        // The heading lies 2 pixels under the popup's top edge in both cases. That edge is the
        // row's bottom, or the popup's height above the row's top, so the popup touches the row
        // without covering it.
        EXPECT_EQ(heading.top, (c.below ? row.bottom : row.top - accounts::AccountInfoPopup::height) + 2);
        EXPECT_OK(driver->expectText(u"Transactions"));
        ASSERT_OK(driver->tap({120, 5})); // outside the popup
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));
        EXPECT_OK(driver->expectNoText(u"Transactions"));
    }
}

// Shortening goes in steps: cents go first, then leading digits, for which an ellipsis stands. A
// minus sign stays in front of the ellipsis, so a cut amount cannot be read as positive.
TEST_F(AccountSummaryTest, AnAmountTooWideForItsColumnDropsItsCentsThenItsLeadingDigitsNeverItsSign)
{
    const struct {
        std::u16string account;
        Amount balance;
        std::u16string shown;
    } cases[] = {
        {u"Fits", 12345678901.25, u"12345678901.25"},
        {u"No cents", 777777777777777.0, u"777777777777777"},
        {u"Cut", 7777777777777777.0, u"\u202677777777777777"},
        {u"Cut below zero", -999999999999749.75, u"-\u20269999999999749"},
    };
    for (const auto& c : cases)
        addTransaction(addAccount(c.account, u"Bank"), c.balance, dateOf(2004, 6, 1));
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.account));
        const ui::ScreenItem name = item(c.account);
        // The amount belongs to the account whose name starts at the same height, so the row is
        // picked out by its top alone.
        const std::vector<std::string> row = rowsOf([&](const ui::ScreenItem& i) { return i.rect.top == name.rect.top; });
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0], sys::toUtf8(c.account + u"|" + c.shown));
        // The colour follows the balance itself, also where only part of its digits can be seen.
        EXPECT_EQ(showsColour(item(c.shown), red), c.balance < 0);
    }
    // The sub total and the total, 7555567901234705.50, do not fit either.
    const std::vector<std::string> rows = listRows();
    ASSERT_GE(rows.size(), 2u);
    // Drops "75" from the front and ".50" from the end. The total below is the same sum but keeps
    // fewer digits, because its font is wider.
    EXPECT_EQ(rows[rows.size() - 2], "Sub total |\u202655567901234705");
    EXPECT_EQ(rows.back(), "Total |\u2026901234705") << "in its bolder font";
}

// The details button works on the selected account even when its row cannot be seen: the list
// first scrolls back to it, and the popup is placed by the row's new position.
TEST_F(AccountSummaryTest, TheTotalsPopupOfARowScrolledOutOfViewOpensUnderThatRowScrolledBack)
{
    for (int i = 1; i <= 20; ++i)
        addAccount(u"Account " + std::u16string(i < 10 ? u"0" : u"") + sys::widen(std::to_string(i)), u"Bank");
    start();
    ASSERT_OK(driver->tapText(u"Account 01"));
    // Three pages are more than enough to move the first account off the list; the check after the
    // loop makes sure of it. The waits keep the taps, all on one spot, from pairing into double
    // taps.
    for (int page = 0; page < 3; ++page) {
        ASSERT_OK(pause());
        ASSERT_OK(driver->tap({230, 26 + 21 + 190})); // the scroll bar's trough below its thumb
    }
    ASSERT_OK(driver->expectNoText(u"Account 01"));
    ASSERT_OK(tapButton(6));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    const gfx::Rect row = item(u"Account 01").rect;
    EXPECT_EQ(item(u"Current").rect.top, row.bottom + 2) << "right under the selected row";
    EXPECT_TRUE(showsColour(item(u"Account 01"), gfx::rgb(0x40, 0x80, 0xFF))) << "which is on show again, selected";
}

} // namespace
