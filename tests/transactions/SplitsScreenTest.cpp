// The splits screen as a user meets it from the transaction edit screen: entering lines (a row
// past the last line adds one), deleting and clearing them, Save and Back with its question,
// what the edit screen makes of the lines it gets back, the numbers the lines are stored with,
// the scroll bar, and lines of an edit that ends without a save never reaching another
// transaction.

#include "EntryTesting.h"

#include "shell/Commands.h"

using namespace qm;
using namespace qm::entrytest;

namespace {

using Lines = std::vector<std::string>;
using StoredLines = std::vector<std::tuple<std::uint32_t, RecordKey, Amount>>;

// The lines are made in three ways: by picking a category on an empty row, by entering an amount
// on one, and by tapping a row well past the last line. The edit screen must then show their sum,
// 10.00 - 2.50 + 0.00 = 7.50, though no amount was typed there.
TEST_F(EntryTest, ANewTransactionsLinesAreEnteredRowByRowAndTheirSumBecomesItsAmount)
{
    addMarketAndEmployer();
    openRegisterOf(u"Checking");
    ASSERT_OK(newFromRegister());
    ASSERT_OK(typeInto(field::payee, u"Corner Shop"));
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Split"));
    EXPECT_OK(driver->expectText(u"Transaction Splits"));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_TRUE(shownLines().empty());
    EXPECT_FALSE(scrollBarShown());

    // A category picked on an empty row makes line 1 with 0.00.
    ASSERT_OK(tapAt(lineCategory(1)));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    ASSERT_OK(driver->tapText(u"Food"));
    EXPECT_EQ(shownLines(), (Lines{"Food|0.00"}));
    // The picked category alone left the amount at 0.00; the keypad then fills the amount of the
    // same line. In the next entry the minus sign comes after the digits, so "2.5-" gives -2.50.
    ASSERT_OK(calculate(lineAmount(1), u"10"));
    // An amount on an empty row makes a line without a category; the fifth row, with two lines,
    // makes the third.
    ASSERT_OK(calculate(lineAmount(2), u"2.5-"));
    ASSERT_OK(tapAt(lineCategory(5)));
    ASSERT_OK(driver->tapText(u"Fuel"));
    EXPECT_EQ(shownLines(), (Lines{"Food|10.00", "|-2.50", "Fuel|0.00"}));

    ASSERT_OK(tapButton(button::saveLines));
    EXPECT_EQ(program().hostOf().current(), shell::screens::transactionEdit);
    EXPECT_EQ(shownAt(field::amount), u"7.50");
    EXPECT_EQ(shownAt(field::category), u"-- split --");
    EXPECT_EQ(shownAt(field::payee), u"Corner Shop");
    ASSERT_OK(ok());

    const Transaction saved = entryWith(u"Corner Shop", 7.5);
    EXPECT_EQ(saved.splitCount, 3u);
    // Each tuple is line number, category key and amount. A line without a category is stored with
    // key 0, and a line of 0.00 is stored like the others, which is why splitCount is 3 and not 2.
    EXPECT_EQ(storedLinesOf(saved.key), (StoredLines{{1, food.key, 10}, {2, 0, -2.5}, {3, fuel.key, 0}}));
    EXPECT_OK(driver->expectText(u"SP"));
    // Food collects the unsplit Market payment of -20, the -3 line of the split one and the new
    // line of 10. A split transaction therefore counts line by line: its whole amount of 7.50 must
    // not appear in this total.
    EXPECT_DOUBLE_EQ(store().categories().FindById(food.id)->totalInWindow, -20 - 3 + 10);
}

TEST_F(EntryTest, LinesRemovedAndAddedAreStoredNumberedInTheOrderShown)
{
    addMarketAndEmployer();
    editInChecking(u"-5.00");
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Split"));
    EXPECT_EQ(shownLines(), (Lines{"Food|-3.00", "Fuel|-2.00"}));
    // Tapping Food selects it (and opens its drop-down, dismissed here); Delete removes it.
    ASSERT_OK(tapAt(lineCategory(1)));
    ASSERT_OK(driver->tap({120, 250}));
    ASSERT_OK(tapButton(button::removeLine));
    EXPECT_EQ(shownLines(), (Lines{"Fuel|-2.00"}));
    ASSERT_OK(enterLine(2, u"Household", u"4-"));
    EXPECT_EQ(shownLines(), (Lines{"Fuel|-2.00", "Household|-4.00"}));
    ASSERT_OK(tapButton(button::saveLines));
    EXPECT_EQ(shownAt(field::amount), u"-6.00");
    ASSERT_OK(ok());

    const Transaction saved = entryWith(u"Market", -6);
    const RecordKey household = store().categories().FindByFullName(u"Household")->key;
    EXPECT_EQ(storedLinesOf(saved.key), (StoredLines{{1, fuel.key, -2}, {2, household, -4}}));
    // The lines held in memory are checked besides the stored ones: a removed Food line left
    // behind there would make this 3.
    EXPECT_EQ(linesInMemory(saved.key), 2u);
}

TEST_F(EntryTest, AnotherCategoryPickedForALineIsTheOneStored)
{
    addMarketAndEmployer();
    editInChecking(u"-5.00");
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Split"));
    ASSERT_EQ(shownLines(), (Lines{"Food|-3.00", "Fuel|-2.00"}));
    ASSERT_OK(tapAt(lineCategory(1)));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    ASSERT_OK(driver->tapText(u"Fuel"));
    EXPECT_EQ(shownLines(), (Lines{"Fuel|-3.00", "Fuel|-2.00"}));
    ASSERT_OK(tapButton(button::saveLines));
    ASSERT_OK(ok());

    EXPECT_EQ(storedLinesOf(entryWith(u"Market", -5).key), (StoredLines{{1, fuel.key, -3}, {2, fuel.key, -2}}));
    // The -3 has moved from one category to the other: Food falls back from -23 to the unsplit
    // -20, and Fuel grows from -2 to -5.
    EXPECT_DOUBLE_EQ(store().categories().FindById(food.id)->totalInWindow, -20);
    EXPECT_DOUBLE_EQ(store().categories().FindById(fuel.id)->totalInWindow, -3 - 2);
}

// All three rounds run inside one open edit, so their order matters. The first two must leave both
// lines in place, or the last round would have no Food line to delete and would not end at -2.00.
TEST_F(EntryTest, BackAsksOnlyAfterATapOnALineAndNoKeepsTheLinesAsTheyWere)
{
    addMarketAndEmployer();
    const struct {
        const char* what;
        bool removeFirst;      // tap line 1 and Delete; else nothing
        std::u16string reply;  // the answer to Back's question; empty: no question
        std::u16string amount; // on the edit screen afterwards
        std::size_t storedLines;
    } cases[] = {
        {"nothing changed", false, u"", u"-5.00", 2},
        {"a line deleted, not kept", true, u"No", u"-5.00", 2},
        {"a line deleted and kept", true, u"Yes", u"-2.00", 1},
    };
    editInChecking(u"-5.00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(u"Split"));
        if (c.removeFirst) {
            ASSERT_OK(tapAt(lineCategory(1)));
            ASSERT_OK(driver->tap({120, 250}));
            ASSERT_OK(tapButton(button::removeLine));
        }
        ASSERT_OK(tapButton(button::back));
        if (c.reply.empty()) {
            EXPECT_OK(driver->expectModal(ui::ModalKind::None));
        } else {
            EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
            ASSERT_OK(answer(u"Split Data has been modified, save first?", c.reply));
        }
        // Either answer leads back to the edit screen; only the amount shown there tells whether
        // the deletion was kept.
        EXPECT_EQ(program().hostOf().current(), shell::screens::transactionEdit);
        EXPECT_EQ(shownAt(field::amount), c.amount);
    }
    // Only the kept change counts as one: the check mark saves it.
    ASSERT_OK(ok());
    EXPECT_EQ(storedLinesOf(entryWith(u"Market", -2).key), (StoredLines{{1, fuel.key, -2}}));
}

// The edit is opened twice, and the transaction's id is the evidence: the same id afterwards is
// taken to mean that no new record replaced the old one.
TEST_F(EntryTest, OpeningTheSplitsAndComingBackUnchangedIsNoChange)
{
    addMarketAndEmployer();
    editInChecking(u"-5.00");
    const Transaction before = entryWith(u"Market", -5);
    // With lines, the category and the amount field open the splits too.
    for (const gfx::Point at : {field::category, field::amount}) {
        ASSERT_OK(tapAt(at));
        EXPECT_EQ(program().hostOf().current(), shell::screens::transactionSplits);
        ASSERT_OK(tapButton(button::back));
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    }
    // The cross would hide a wrongly noticed change, since it drops the edit anyway. So the
    // transaction is opened again, its row being still selected in the register, and this second
    // round ends with the check mark.
    ASSERT_OK(cancel());
    ASSERT_OK(tapButton(1));
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Split"));
    ASSERT_OK(tapButton(button::back));
    ASSERT_OK(ok());
    EXPECT_EQ(entryWith(u"Market", -5).id, before.id) << "not stored again";
}

// Two Market payments are compared. The one of -5.00 was split when it was added and has no
// category to fall back on, so its save is refused; the one of -20.00 was stored with Food, is
// split here for the first time, and returns to Food once its lines are gone.
TEST_F(EntryTest, WithEveryLineClearedTheOldAmountStaysAndTheSaveNeedsACategoryStoredBefore)
{
    addMarketAndEmployer();
    const struct {
        const char* what;
        std::u16string amount;
        bool saved;
    } cases[] = {
        {"split from the start, no category", u"-5.00", false},
        {"split later, its category kept", u"-20.00", true},
    };
    openRegisterOf(u"Checking");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused save leaves the edit screen open, so the next round has to cancel it before it
        // can tap a row of the register.
        if (program().hostOf().current() == shell::screens::transactionEdit) {
            ASSERT_OK(cancel());
        }
        // Both transactions have the payee Market, so the row is found by its amount.
        ASSERT_OK(tapRow(c.amount));
        ASSERT_OK(tapButton(1));
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(u"Split"));
        // This holds for the -20.00 payment only. Its one line repeats the whole amount, so the
        // form still shows -20.00 when the lines are cleared afterwards.
        if (shownLines().empty()) {
            // Split first, so that the form shows "-- split --".
            ASSERT_OK(enterLine(1, u"Fuel", u"20-"));
            ASSERT_OK(tapButton(button::saveLines));
            ASSERT_OK(pause());
            ASSERT_OK(driver->tapText(u"Split"));
        }
        ASSERT_OK(tapButton(button::clearAll));
        EXPECT_TRUE(shownLines().empty());
        ASSERT_OK(tapButton(button::saveLines));
        EXPECT_EQ(shownAt(field::category), u"-- split --");
        // An empty list is not summed: the amount stays as it was instead of dropping to 0.00.
        EXPECT_EQ(shownAt(field::amount), c.amount);
        ASSERT_OK(ok());
        if (!c.saved) {
            ASSERT_OK(answer(u"Please select a category.", u"OK"));
            continue;
        }
        const Transaction saved = entryWith(u"Market", -20);
        EXPECT_EQ(saved.splitCount, 0u);
        EXPECT_EQ(saved.categoryId, food.id);
        EXPECT_TRUE(storedLinesOf(saved.key).empty());
    }
}

TEST_F(EntryTest, ALineBeyondWhatIsStoredKeepsItsAmountAndLinesAddingUpToNothingAreAZeroAmount)
{
    addMarketAndEmployer();
    openRegisterOf(u"Checking");
    ASSERT_OK(newFromRegister());
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Split"));
    ASSERT_OK(enterLine(1, u"Food", u"5"));
    ASSERT_OK(calculate(lineAmount(1), u"1000000000"));
    ASSERT_OK(answer(u"Please enter an amount no larger than 999,999,999.99.", u"OK"));
    ASSERT_OK(pause());
    EXPECT_OK(driver->expectText(u"5.00"));
    EXPECT_OK(driver->expectNoText(u"1000000000.00"));
    ASSERT_OK(enterLine(2, u"Fuel", u"5-"));
    ASSERT_OK(tapButton(button::saveLines));
    ASSERT_OK(ok());
    // Unlike an empty list, two lines of 5.00 and -5.00 do set the amount, to zero. No payee was
    // typed either, yet the message is about the amount.
    ASSERT_OK(answer(u"Please enter a non-zero amount.", u"OK"));
    // Still the three records from the setup, so the refused entry left nothing in the data
    // folder.
    EXPECT_EQ(storedTransactions(), 3u);
}

// The typed 9 stands in the cell as bare text, not as 9.00, because it never became the line's
// amount. Saving sums the lines themselves, -3.00 - 2.00 = -5.00; had the 9 been taken, the form
// would show 7.00.
TEST_F(EntryTest, ADismissedKeypadLeavesWhatWasTypedUntilTheListIsFilledAgain)
{
    addMarketAndEmployer();
    editInChecking(u"-5.00");
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Split"));
    ASSERT_OK(tapAt(lineAmount(1)));
    ASSERT_OK(driver->tapText(u"9"));
    ASSERT_OK(driver->tap({120, 250}));
    EXPECT_EQ(shownLines(), (Lines{"Food|9", "Fuel|-2.00"}));
    ASSERT_OK(tapButton(button::saveLines));
    EXPECT_EQ(shownAt(field::amount), u"-5.00") << "the line kept -3.00";
}

TEST_F(EntryTest, TwelveLinesBringUpTheScrollBarElevenDoNot)
{
    checking = addAccount(u"Checking", u"Bank");
    food = addCategory(u"Food", u'E');
    // Each transaction gets as many lines of -1 as its count, so its amount is the sum of its
    // lines and also names its row: -11.00 has eleven lines, -12.00 has twelve. The count serves
    // as the day of June too.
    for (const int count : {11, 12}) {
        for (int line = 1; line <= count; ++line)
            seed->pendingSplits().Append(Split{0, std::uint32_t(line), food.key, -1});
        // The lines wait in pendingSplits and go to the transaction added next, so they have to be
        // appended before this call.
        addTransaction(checking, payment(dateOf(2004, 6, count), -count, u"Market"));
    }
    openRegisterOf(u"Checking");
    for (const std::u16string amount : {u"-11.00", u"-12.00"}) {
        SCOPED_TRACE(sys::toUtf8(amount));
        ASSERT_OK(tapRow(amount));
        ASSERT_OK(tapButton(1));
        ASSERT_OK(pause());
        ASSERT_OK(driver->tapText(u"Split"));
        EXPECT_EQ(shownLines().size(), amount == u"-11.00" ? 11u : 12u);
        EXPECT_EQ(scrollBarShown(), amount == u"-12.00");
        if (scrollBarShown()) {
            // Eleven lines fit on the screen, so twelve leave a single step to scroll: positions 0
            // and 1.
            EXPECT_EQ(program().hostOf().scrollBarA()->maximum(), 1);
        }
        ASSERT_OK(tapButton(button::back));
        ASSERT_OK(cancel());
        // The scroll bar belongs to the host and is shared by the screens, so leaving the splits
        // must hide it again; a register of two transactions needs none.
        EXPECT_FALSE(scrollBarShown());
    }
}

// How the edit of the split transaction -5.00 ends without a save; each leaves the lines of that
// transaction with nobody.
enum class Ending { cross, checkMarkUnchanged, newIcon, homeFromSplits, newTransactionFromSplits, categoriesFromSplits };

// Lines left in pendingSplits would go to whichever transaction is added next. Each round
// therefore ends an edit of the split transaction in another way, then adds an unrelated
// transaction and checks that it has no lines. The program is started once for all rounds, so a
// leftover could also show in a later one.
TEST_F(EntryTest, LinesOfAnEditEndedWithoutASaveNeverReachAnotherTransaction)
{
    addMarketAndEmployer();
    const struct {
        const char* how;
        Ending ending;
    } cases[] = {
        {"the cross", Ending::cross},
        {"the check mark without a change", Ending::checkMarkUnchanged},
        {"New on the edit screen", Ending::newIcon},
        {"Home from the splits screen", Ending::homeFromSplits},
        {"New > Transaction from the splits screen", Ending::newTransactionFromSplits},
        {"Categories from the splits screen", Ending::categoriesFromSplits},
    };
    start();
    // Gives every "Next" a date of its own, June 10 to June 15 over the six rounds.
    std::uint32_t day = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The rounds end on different screens, so each begins by going home and opening the edit
        // screen directly. The account and the transaction are set in the session first, because
        // navigate is given only the screen.
        ASSERT_OK(driver->runInProgram([] {
            program().session().SelectAccount(account(u"Checking").id);
            program().session().currentTransactionId = entryWith(u"Market", -5).id;
            program().hostOf().navigate(0, shell::NavigationMode::HomeReset, 0);
            program().hostOf().navigate(shell::screens::transactionEdit, shell::NavigationMode::Push, 0);
        }));
        EXPECT_EQ(shownAt(field::category), u"-- split --");
        const bool viaSplits = c.ending == Ending::homeFromSplits || c.ending == Ending::newTransactionFromSplits ||
                               c.ending == Ending::categoriesFromSplits;
        if (viaSplits) {
            ASSERT_OK(pause());
            ASSERT_OK(driver->tapText(u"Split"));
            ASSERT_OK(tapAt(lineCategory(1))); // the list is modified now
            ASSERT_OK(driver->tap({120, 250}));
        }
        // Even while the edit is open its lines must not be waiting in pendingSplits, where a
        // transaction added meanwhile would pick them up.
        EXPECT_EQ(store().pendingSplits().Count(), 0u);
        switch (c.ending) {
        case Ending::cross:
            ASSERT_OK(cancel());
            break;
        case Ending::checkMarkUnchanged:
            ASSERT_OK(ok());
            break;
        case Ending::newIcon:
            ASSERT_OK(tapButton(button::newEntry));
            break;
        case Ending::homeFromSplits:
            ASSERT_OK(choose(u"Views", u"Home"));
            break;
        case Ending::newTransactionFromSplits:
            ASSERT_OK(choose(u"New", u"Transaction"));
            break;
        case Ending::categoriesFromSplits:
            ASSERT_OK(choose(u"Views", u"Categories"));
            break;
        }
        EXPECT_EQ(store().pendingSplits().Count(), 0u);

        // The next transaction, added as the transfer screen adds one, gets no lines.
        Transaction next;
        // next is declared outside the lambda because the checks below need the id and key it has
        // after AddTransaction.
        ASSERT_OK(driver->runInProgram([&] {
            next = payment(dateOf(2004, 6, day++), -1, u"Next");
            next.accountKey = account(u"Checking").key;
            next.transferAccountKey = account(u"Savings").key;
            next.transferAccountId = account(u"Savings").id;
            next.flags = syncCreated;
            EXPECT_TRUE(store().AddTransaction(next, CreatePartner::Yes, Recompute::Yes));
        }));
        EXPECT_EQ(store().registerTable().FindById(next.id)->splitCount, 0u);
        EXPECT_TRUE(storedLinesOf(next.key).empty());
        // The other half of the rule: the edited transaction still has both its stored lines,
        // neither lost nor handed on.
        EXPECT_EQ(storedLinesOf(entryWith(u"Market", -5).key).size(), 2u);

        // So does one entered on the edit screen, when it is open now.
        if (program().hostOf().current() == shell::screens::transactionEdit) {
            ASSERT_OK(pick(field::accountArrow, u"Checking"));
            ASSERT_OK(pick(field::categoryArrow, u"Household"));
            ASSERT_OK(calculate(field::amount, u"1"));
            ASSERT_OK(ok());
            const Transaction entered = transactionsOf(u"Checking").back();
            // Shows that back() returned the transaction just entered and not a "Next", whose
            // dates are June 12 and June 14 in the two rounds that end with New.
            EXPECT_EQ(FormatShortDate(entered.date), u"06/15/04");
            EXPECT_EQ(entered.splitCount, 0u);
            EXPECT_TRUE(storedLinesOf(entered.key).empty());
        }
    }
}

} // namespace
