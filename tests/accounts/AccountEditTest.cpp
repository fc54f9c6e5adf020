// The account edit and reconcile screen as a user meets it: creating accounts, the opening
// balance, reconciling against a statement with and without an adjustment, the refusals, taking
// over an account by its name, Cancel, a store that cannot write, and the strip's commands.

#include "tests/support/ScreenTesting.h"

using namespace qm;
using namespace qm::screentest;

namespace {

// Works the account form by taps and keys, as a user would, then compares the screen, the message
// log and the store's records with what is expected. Each test puts in its accounts and
// transactions before start(), opens the form with chooseAction or editAccount, fills it through
// the helpers here and ends with ok(), cancel() or a strip button. A helper hands the first failed
// Outcome straight back, so ASSERT_OK stops a test at the gesture that went wrong. Positions come
// from fieldAt, which the tapping helpers and fields() share, so a change to the form's layout has
// to reach it.
class AccountEditTest : public ScreenTest {
protected:
    // The values are row numbers from the top of the form: fieldAt multiplies them by the row
    // height of 20, and fields() returns its texts in this order. They must stay consecutive from
    // 0. balanceField is 4, so its middle lies at y = 21 + 5 + 80 + 8 = 114 before hostOrigin is
    // added.
    enum Field { nameField, descriptionField, typeField, dateField, balanceField };

    // The middle of a value field of the form.
    static gfx::Point fieldAt(Field field) { return gfx::Point{4 + 152, 21 + 5 + 20 * field + 8} + hostOrigin; }

    // Pauses before tapping, because a tap soon after another one at the same place would count as
    // a double tap.
    Outcome tapField(Field field)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        return driver->tap(fieldAt(field));
    }
    // Types text into the name or description field in place of what it holds.
    Outcome enterText(Field field, std::u16string_view text)
    {
        if (Outcome tapped = tapField(field); !tapped.ok())
            return tapped;
        // The double tap selects the text the field holds, so that the next key replaces it
        // instead of adding to it.
        if (Outcome selected = driver->doubleTap(fieldAt(field)); !selected.ok())
            return selected;
        // Typing an empty text would press no key and leave the old content, so Backspace deletes
        // the selection instead.
        return text.empty() ? driver->key(ui::Key::Backspace) : driver->type(text);
    }
    // The tap on the field opens the type menu, and the item is then found by the text it shows,
    // so type must be spelled as in the menu.
    Outcome chooseType(std::u16string_view type)
    {
        if (Outcome tapped = tapField(typeField); !tapped.ok())
            return tapped;
        return driver->tapText(type);
    }
    // Presses the calculator's key of each character of keys, then "=".
    Outcome enterBalance(std::u16string_view keys)
    {
        if (Outcome tapped = tapField(balanceField); !tapped.ok())
            return tapped;
        // The keys follow each other without pause(), so the calculator has to take both zeros of
        // "100" even as quick taps on one spot.
        for (const char16_t key : keys)
            if (Outcome pressed = driver->tapText(std::u16string(1, key)); !pressed.ok())
                return pressed;
        // Completes the entry: after the keys "100" and this one the form's field reads "100.00".
        return driver->tapText(u"=");
    }
    // Picks a day of the month before the one the balance date shows.
    Outcome chooseDayOfPreviousMonth(std::u16string_view day)
    {
        if (Outcome tapped = tapField(dateField); !tapped.ok())
            return tapped;
        // The chooser opens at the field's top left; its previous-month arrow is in its corner.
        const gfx::Point field = fieldAt(dateField);
        // Subtracting 152 and 8 leads back from the middle of the field to x = 4 and the top of
        // its row; 73 more reaches the field's left edge at 77, and 9 each way lands inside the
        // arrow. For dateField at (156, 94) that gives (86, 95), both before hostOrigin.
        if (Outcome previous = driver->tap({field.x - 152 + 73 + 9, field.y - 8 + 9}); !previous.ok())
            return previous;
        for (int tap = 0; tap < 2; ++tap) { // the first tap selects the day, the second chooses it
            // Keeps the two taps on the day apart, so that they arrive as two single taps and not
            // as one double tap.
            if (Outcome paused = pause(); !paused.ok())
                return paused;
            if (Outcome chosen = driver->tapText(day); !chosen.ok())
                return chosen;
        }
        return {};
    }
    // Selects the account in the list (a tap on it when it is selected already would open its
    // register) and chooses "Edit & Reconcile".
    Outcome editAccount(std::u16string_view name)
    {
        if (currentAccount() != name) {
            if (Outcome paused = pause(); !paused.ok())
                return paused;
            if (Outcome selected = driver->tapText(name); !selected.ok())
                return selected;
        }
        return chooseAction(u"Edit & Reconcile");
    }
    // The texts of the form's value fields, name to balance.
    std::vector<std::u16string> fields() const
    {
        std::vector<std::u16string> texts;
        for (int f = nameField; f <= balanceField; ++f) {
            std::u16string text;
            // The item must cover the middle of the row. The left limit of 77 leaves out labels
            // and anything that spans the whole row, and the height limit of 16 leaves out larger
            // areas behind the field. If several items pass, the last one wins.
            for (const ui::ScreenItem& i : driver->items())
                if (i.rect.contains(fieldAt(Field(f))) && i.rect.left >= 77 && i.rect.height() <= 16)
                    text = i.text;
            // Added even when no item was found, so that a text's index stays equal to its Field
            // value, as in fields()[dateField].
            texts.push_back(text);
        }
        return texts;
    }
    // Tests take this count just before an action and compare it afterwards to show that the
    // action raised no message.
    std::size_t messagesShown() const { return driver->messageLog().size(); }
};

TEST_F(AccountEditTest, ANewAccountWithABalanceGetsItAsItsOpeningBalanceWithoutAQuestion)
{
    start();
    // Read before the menu is used, because the driver's counter may already include earlier
    // beeps; opening the form must add exactly one.
    const int beeps = driver->beeps();
    ASSERT_OK(chooseAction(u"New Account"));
    EXPECT_EQ(driver->beeps(), beeps + 1);
    EXPECT_OK(driver->expectText(u"New Account"));
    // An untouched form has no type chosen, today's date (the test clock stands at 15 June 2004)
    // and a zero balance.
    EXPECT_EQ(fields(), (std::vector<std::u16string>{u"", u"", u"", u"06/15/04", u"0.00"}));
    EXPECT_OK(driver->expectNoText(u"New")) << "the menu bar offers only OK and Cancel";
    ASSERT_OK(enterText(nameField, u"Wallet"));
    ASSERT_OK(chooseType(u"Cash"));
    ASSERT_OK(enterBalance(u"100"));
    EXPECT_EQ(fields(), (std::vector<std::u16string>{u"Wallet", u"", u"Cash", u"06/15/04", u"100.00"}));
    const std::size_t messages = messagesShown();
    ASSERT_OK(ok());

    EXPECT_EQ(messagesShown(), messages) << "no question";
    // The first row holds the column headings and the second the group's heading; a Cash account
    // is listed under "Banking" as well.
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Wallet|100.00",
                                                    "Sub total |100.00", "Total |100.00"}));
    EXPECT_EQ(currentAccount(), u"Wallet");
    const Account& wallet = account(u"Wallet");
    // Compared as a whole, not by mask: storing the opening balance must not add another flag to
    // the new account.
    EXPECT_EQ(wallet.flags, syncCreated);
    EXPECT_EQ(wallet.typeCode, u"Cash");
    const std::vector<Transaction> opening = transactionsOf(u"Wallet");
    // Fatal on purpose, since the lines below read opening[0].
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0].payee.str(), u"Opening Balance");
    EXPECT_EQ(opening[0].reference.str(), u"ADJ");
    // The opening balance counts as reconciled from the start, unlike an ordinary entry, which
    // begins as pending.
    EXPECT_EQ(opening[0].status, statusReconciled);
    EXPECT_DOUBLE_EQ(opening[0].amount, 100);
    EXPECT_EQ(opening[0].date, wallet.balanceDate);
}

TEST_F(AccountEditTest, ANewAccountWithoutABalanceChangeGetsNoTransaction)
{
    start();
    ASSERT_OK(chooseAction(u"New Account"));
    ASSERT_OK(chooseType(u"Bank"));
    ASSERT_OK(enterText(nameField, u"Checking"));
    ASSERT_OK(ok());
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Checking|0.00",
                                                    "Sub total |0.00", "Total |0.00"}));
    EXPECT_EQ(currentAccount(), u"Checking");
    // The balance was left at 0.00, so there is no difference to record and no "Opening Balance"
    // entry may appear.
    EXPECT_TRUE(transactionsOf(u"Checking").empty());
}

// Statements of 31 May: 500.00 against 480.00 of transactions up to that day.
TEST_F(AccountEditTest, AStatementThatDiffersAsksAndAddsTheAdjustmentOnYesButReconcilesEitherWay)
{
    // Both accounts get the same entries, so only the answer can make the results differ. By 31
    // May they hold 300 + 180 = 480; the 50 of 5 June falls after the statement and must stay
    // pending.
    for (const std::u16string name : {u"Checking", u"Savings"}) {
        const Account a = addAccount(name, u"Bank");
        addTransaction(a, 300, dateOf(2004, 5, 1));
        addTransaction(a, 180, dateOf(2004, 5, 31), statusCleared);
        addTransaction(a, 50, dateOf(2004, 6, 5));
    }
    start();
    // Yes adds 500 - 480 = 20: the current balance becomes 480 + 50 + 20 = 550 with four
    // transactions, 500 of it reconciled. No leaves 530 with three transactions, 480 of it
    // reconciled.
    const struct {
        std::u16string account;
        std::u16string answer;
        std::u16string balance; // the current balance afterwards
        std::size_t transactions;
        Amount reconciled;
    } cases[] = {
        {u"Checking", u"Yes", u"550.00", 4, 500},
        {u"Savings", u"No", u"530.00", 3, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.answer));
        ASSERT_OK(editAccount(c.account));
        EXPECT_OK(driver->expectText(u"Account Edit & Reconcilation"));
        ASSERT_OK(chooseDayOfPreviousMonth(u"31"));
        ASSERT_OK(enterBalance(u"500"));
        EXPECT_EQ(fields()[dateField], u"05/31/04");
        ASSERT_OK(ok());
        const ui::ModalInfo question = driver->openModal();
        EXPECT_EQ(question.kind, ui::ModalKind::Message);
        EXPECT_EQ(question.caption, u"Quorvel Money");
        EXPECT_EQ(question.text, u"Do you want to insert adjustment to balance this account?");
        EXPECT_EQ(question.buttons, (std::vector<std::u16string>{u"Yes", u"No"}));
        ASSERT_OK(driver->tapText(c.answer));
        // Either answer closes the question and saves; No declines the adjustment only, not the
        // reconciliation.
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));
        EXPECT_OK(driver->expectText(c.balance)) << "the current balance in the list";

        const std::vector<Transaction> after = transactionsOf(c.account);
        ASSERT_EQ(after.size(), c.transactions);
        // The cleared entry and the pending one must both end up reconciled. A date also counts
        // hours, so the comparison with the value of dateOf takes in the statement day only for
        // entries dated exactly at it, as the ones here are.
        for (const Transaction& t : after)
            EXPECT_EQ(t.status, t.date <= dateOf(2004, 5, 31) ? statusReconciled : statusPending) << t.amount;
        const auto adjustment = std::find_if(after.begin(), after.end(), [](const Transaction& t) {
            return t.payee.str() == u"Balance Adjustment";
        });
        // Checks presence against the answer first; the block below then reads the iterator only
        // when an adjustment was found.
        EXPECT_EQ(adjustment != after.end(), c.answer == u"Yes");
        if (adjustment != after.end()) {
            EXPECT_DOUBLE_EQ(adjustment->amount, 20);
            EXPECT_EQ(adjustment->date, dateOf(2004, 5, 31));
            EXPECT_EQ(adjustment->reference.str(), u"ADJ");
        }
        EXPECT_DOUBLE_EQ(account(c.account).reconciledInWindow, c.reconciled);
    }
}

TEST_F(AccountEditTest, AStatementWithinACentOfTheSumAddsNothingAndAsksNothingButStillReconciles)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    // The sum is 300.003 + 180.001 = 480.004, which differs from the statement's 480 by 0.004,
    // less than amountTolerance (0.01).
    addTransaction(checking, 300.003, dateOf(2004, 5, 1));
    addTransaction(checking, 180.001, dateOf(2004, 6, 1));
    start();
    ASSERT_OK(editAccount(u"Checking"));
    ASSERT_OK(enterBalance(u"480"));
    const std::size_t messages = messagesShown();
    ASSERT_OK(ok());
    EXPECT_EQ(messagesShown(), messages);
    EXPECT_OK(driver->expectText(u"Checking"));
    const std::vector<Transaction> after = transactionsOf(u"Checking");
    ASSERT_EQ(after.size(), 2u) << "a difference of 0.004 adds nothing";
    // No date was chosen, so the statement is of today, 15 June, and both entries fall before it.
    for (const Transaction& t : after)
        EXPECT_EQ(t.status, statusReconciled);
}

// Either balance field edited alone is a statement: of the account's balance (480.00) on the date
// chosen, or of the balance typed on today's date.
TEST_F(AccountEditTest, AStatementDateOrBalanceEditedAloneReconcilesAndIsStored)
{
    // The last two entries cancel out: the balance is 480 at the end of 31 May and 480 again
    // today. Each statement below therefore matches without an adjustment, whichever of the two
    // dates it has.
    for (const std::u16string name : {u"Checking", u"Savings", u"Wallet"}) {
        const Account a = addAccount(name, u"Bank");
        addTransaction(a, 300, dateOf(2004, 5, 1));
        addTransaction(a, 180, dateOf(2004, 5, 31));
        addTransaction(a, 50, dateOf(2004, 6, 5));
        addTransaction(a, -50, dateOf(2004, 6, 6));
    }
    start();
    // reconciledBefore is the first moment after the statement day. With 1 June the entries of 5
    // and 6 June stay pending; with 16 June all four are reconciled. The reconciled sum is 480 in
    // both cases.
    const struct {
        std::u16string account;
        bool date;              // 31 May chosen
        std::u16string balance; // typed; none when empty
        std::u16string statementDate;
        CalendarDate reconciledBefore;
    } cases[] = {
        {u"Checking", true, u"", u"05/31/04", dateOf(2004, 6, 1)},
        {u"Savings", false, u"480", u"06/15/04", dateOf(2004, 6, 16)},
        {u"Wallet", true, u"480", u"05/31/04", dateOf(2004, 6, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.account));
        ASSERT_OK(editAccount(c.account));
        if (c.date) {
            ASSERT_OK(chooseDayOfPreviousMonth(u"31"));
        }
        if (!c.balance.empty()) {
            ASSERT_OK(enterBalance(c.balance));
        }
        const std::size_t messages = messagesShown();
        ASSERT_OK(ok());
        EXPECT_EQ(messagesShown(), messages) << "the statement matches: no question";
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));

        const Account& saved = account(c.account);
        // Compared as a short date because a CalendarDate also holds the hour, which a statement
        // of today may carry.
        EXPECT_EQ(FormatShortDate(saved.balanceDate), c.statementDate);
        EXPECT_DOUBLE_EQ(saved.balance, 480);
        EXPECT_DOUBLE_EQ(saved.reconciledInWindow, 480);
        const std::vector<Transaction> after = transactionsOf(c.account);
        ASSERT_EQ(after.size(), 4u) << "no adjustment";
        for (const Transaction& t : after)
            EXPECT_EQ(t.status, t.date < c.reconciledBefore ? statusReconciled : statusPending) << t.amount;
    }
}

TEST_F(AccountEditTest, AnAccountWithoutATypeOrOfTypeUnknownOrWithoutANameOrWithAHugeBalanceIsNotSaved)
{
    start();
    // Each row breaks one rule only, so the message expected does not depend on the order of the
    // checks. "Unknown" can be picked from the menu but counts as no type, and 1000000000 lies
    // just above maxStorableAmount.
    const struct {
        std::u16string type; // none chosen when empty
        std::u16string name;
        std::u16string message;
        std::u16string balance = {}; // typed; none when empty
    } cases[] = {
        {u"", u"Checking", u"Please select an account type."},
        {u"Unknown", u"Checking", u"Please select an account type."},
        {u"Bank", u"", u"Please enter an account name."},
        {u"Bank", u"Checking", u"Please enter an amount no larger than 999,999,999.99.", u"1000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.message));
        ASSERT_OK(chooseAction(u"New Account"));
        if (!c.type.empty()) {
            ASSERT_OK(chooseType(c.type));
        }
        ASSERT_OK(enterText(nameField, c.name));
        if (!c.balance.empty()) {
            ASSERT_OK(enterBalance(c.balance));
        }
        ASSERT_OK(ok());
        EXPECT_OK(driver->expectMessage(c.message));
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
        // The message has to be closed before the form can be seen and cancelled; the cancel()
        // below returns to the list for the next case.
        ASSERT_OK(driver->tapText(u"OK"));
        EXPECT_OK(driver->expectText(u"New Account")) << "the screen stays";
        EXPECT_EQ(store().accounts().Count(WithAll::No), 0u);
        ASSERT_OK(cancel());
    }
}

TEST_F(AccountEditTest, RenamingOntoAnotherAccountsNameIsRefusedAndReconcilesNothing)
{
    addAccount(u"Checking", u"Bank");
    const Account wallet = addAccount(u"Wallet", u"Cash");
    addTransaction(wallet, -20, dateOf(2004, 6, 1));
    start();
    ASSERT_OK(editAccount(u"Wallet"));
    ASSERT_OK(enterText(nameField, u"Checking"));
    // A statement of 100 against a balance of -20 would call for an adjustment of 120. The name
    // has to be checked before any of that, or the refusal would come after the transactions had
    // changed.
    ASSERT_OK(enterBalance(u"100"));
    ASSERT_OK(ok());
    EXPECT_OK(driver->expectMessage(u"An account with this name already exists."));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_OK(driver->expectText(u"Account Edit & Reconcilation")) << "the screen stays";
    // The refused name stays in the field, so the user can correct it without typing the rest
    // again.
    EXPECT_EQ(fields()[0], u"Checking");

    const std::vector<Transaction> unchanged = transactionsOf(u"Wallet");
    ASSERT_EQ(unchanged.size(), 1u) << "no adjustment for a save that failed";
    EXPECT_EQ(unchanged[0].status, statusPending) << "nothing reconciled";
    // Date 0 means "no date": the refused statement left no trace on the account.
    EXPECT_EQ(account(u"Wallet").balanceDate, 0u);
    ASSERT_OK(cancel());
    EXPECT_OK(driver->expectText(u"-20.00"));
}

TEST_F(AccountEditTest, ANewAccountWithTheNameOfAnExistingOneTakesThatAccountOver)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, 480, dateOf(2004, 5, 1));
    addAccount(u"Wallet", u"Cash");
    start();
    ASSERT_OK(chooseAction(u"New Account"));
    ASSERT_OK(chooseType(u"Cash"));
    ASSERT_OK(enterText(nameField, u"Checking"));
    ASSERT_OK(ok());
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Checking|480.00",
                                                    "Wallet|0.00", "Sub total |480.00", "Total |480.00"}));
    // Still two accounts: the form led to the existing "Checking" instead of adding a second one
    // with that name.
    EXPECT_EQ(store().accounts().Count(WithAll::No), 2u);
    // The Cash chosen in the form is dropped; the account taken over keeps its own type and, as
    // the list shows, its transactions.
    EXPECT_EQ(account(u"Checking").typeCode, u"Bank");
    EXPECT_EQ(currentAccount(), u"Checking");
}

TEST_F(AccountEditTest, CancelAfterChangesLeavesTheAccountAsItWas)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, 480, dateOf(2004, 5, 1));
    start();
    ASSERT_OK(editAccount(u"Checking"));
    ASSERT_OK(enterText(nameField, u"Savings"));
    ASSERT_OK(enterText(descriptionField, u"for later"));
    ASSERT_OK(chooseType(u"Cash"));
    // 999 differs from the balance of 480, so any reconciling on the way out would raise the
    // adjustment question; the message count below shows that none came.
    ASSERT_OK(enterBalance(u"999"));
    const std::size_t messages = messagesShown();
    ASSERT_OK(cancel());
    EXPECT_EQ(messagesShown(), messages);
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Checking|480.00",
                                                    "Sub total |480.00", "Total |480.00"}));
    const Account& unchanged = account(u"Checking");
    EXPECT_EQ(unchanged.typeCode, u"Bank");
    EXPECT_EQ(unchanged.description, u"");
    EXPECT_EQ(unchanged.balanceDate, 0u);
    EXPECT_EQ(transactionsOf(u"Checking").size(), 1u);
}

TEST_F(AccountEditTest, AnAccountWithoutAStatementKeepsTodayAndItsBalanceAsOneWhenSavedWithoutReconciling)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, 480, dateOf(2004, 5, 1));
    start();
    ASSERT_OK(editAccount(u"Checking"));
    // With no statement stored yet, the form offers today and the current balance as its starting
    // values.
    EXPECT_EQ(fields(), (std::vector<std::u16string>{u"Checking", u"", u"Bank", u"06/15/04", u"480.00"}));
    ASSERT_OK(enterText(descriptionField, u"main account"));
    ASSERT_OK(ok());
    const Account& saved = account(u"Checking");
    EXPECT_EQ(saved.description, u"main account");
    // Tests this one bit by mask, since the account was put in with syncCreated and may carry
    // other flags.
    EXPECT_EQ(saved.flags & syncChanged, syncChanged);
    // The date was 0 before; saving stores the offered date and balance together, although the
    // user touched neither.
    EXPECT_EQ(FormatShortDate(saved.balanceDate), u"06/15/04");
    EXPECT_DOUBLE_EQ(saved.balance, 480);
    const std::vector<Transaction> after = transactionsOf(u"Checking");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].status, statusPending) << "not reconciled: neither balance field was edited";
}

TEST_F(AccountEditTest, ASaveOrADeletionTheStoreCannotWriteIsReportedAndChangesNothing)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, 480, dateOf(2004, 5, 1));
    start();
    ASSERT_OK(chooseAction(u"New Account"));
    ASSERT_OK(chooseType(u"Cash"));
    ASSERT_OK(enterText(nameField, u"Wallet"));
    // Makes writes fail from here on. It is set only once the form is filled and is not set back,
    // so the deletion further down fails as well.
    volume->failAfter = 0;
    ASSERT_OK(ok());
    EXPECT_OK(driver->expectMessage(u"The account could not be saved."));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_OK(driver->expectText(u"New Account")) << "the screen stays";
    // The failed save must not leave the account behind in the store's own list either.
    EXPECT_EQ(store().accounts().FindByName(u"Wallet"), nullptr);
    ASSERT_OK(cancel());

    ASSERT_OK(driver->tapText(u"Checking"));
    ASSERT_OK(chooseAction(u"Delete Account"));
    ASSERT_OK(driver->tapText(u"Yes"));
    EXPECT_OK(driver->expectMessage(u"The account could not be deleted."));
    ASSERT_OK(driver->tapText(u"OK"));
    // A deletion that fails has to leave the account, its transaction, the totals and the
    // selection as they were.
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Current Balance", "Banking", "Checking|480.00",
                                                    "Sub total |480.00", "Total |480.00"}));
    EXPECT_EQ(transactionsOf(u"Checking").size(), 1u);
    EXPECT_EQ(currentAccount(), u"Checking");
}

TEST_F(AccountEditTest, TheStripStartsANewAccountDeletesTheEditedOneAndOpensOnlyASavedOnesRegister)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    addTransaction(checking, 480, dateOf(2004, 5, 1));
    addAccount(u"Wallet", u"Cash");
    start();

    // Transactions (place 3) of an unsaved new account: asks to save first.
    ASSERT_OK(chooseAction(u"New Account"));
    ASSERT_OK(tapButton(3));
    EXPECT_OK(driver->expectMessage(u"Please save account information first."));
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(cancel());

    // New (place 0): an empty form under the old title.
    ASSERT_OK(editAccount(u"Checking"));
    ASSERT_OK(tapButton(0));
    EXPECT_OK(driver->expectText(u"Account Edit & Reconcilation"));
    EXPECT_EQ(fields(), (std::vector<std::u16string>{u"", u"", u"", u"06/15/04", u"0.00"}));
    ASSERT_OK(cancel());

    // Delete (place 1) after Yes: the account goes and an empty new-account form is shown.
    ASSERT_OK(editAccount(u"Checking"));
    ASSERT_OK(tapButton(1));
    EXPECT_EQ(driver->openModal().caption, u"Quorvel Plus");
    ASSERT_OK(driver->tapText(u"Yes"));
    EXPECT_OK(driver->expectText(u"New Account"));
    EXPECT_EQ(fields(), (std::vector<std::u16string>{u"", u"", u"", u"06/15/04", u"0.00"}));
    EXPECT_EQ(store().accounts().FindByName(u"Checking"), nullptr);
    // Wallet was put in without transactions, so once those of Checking are gone the register may
    // hold no entry with an id.
    EXPECT_TRUE(store().registerTable().entriesWhere([](const Transaction& t) { return t.id != 0; }).empty());
    ASSERT_OK(cancel());

    // Transactions of a saved account: it becomes current and its register is pushed.
    ASSERT_OK(editAccount(u"Wallet"));
    ASSERT_OK(tapButton(3));
    EXPECT_EQ(currentAccount(), u"Wallet");
    EXPECT_EQ(program().hostOf().history(), (std::vector<std::int16_t>{0, 2}));
}

TEST_F(AccountEditTest, EnterCommitsTheFieldEscapeRestoresItAndTabMovesOnToTheNextField)
{
    addAccount(u"Wallet", u"Cash");
    start();
    // The cases build on each other. Escape brings back "Wallet", so the typed "Savings" is lost;
    // Enter keeps "Savings"; Tab keeps it too and moves to the description, which takes the text
    // typed next.
    const struct {
        const char* what;
        ui::Key key;
        std::u16string typedAfter; // typed after the key
        std::u16string name, description; // of the account once saved
    } cases[] = {
        {"Escape", ui::Key::Escape, u"", u"Wallet", u""},
        {"Enter", ui::Key::Enter, u" more", u"Savings", u""}, // what follows reaches no field
        {"Tab", ui::Key::Tab, u"Daily money", u"Savings", u"Daily money"},
    };
    // The name under which the next case finds the account, since a case may rename it.
    std::u16string account = u"Wallet";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_OK(editAccount(account));
        ASSERT_OK(enterText(nameField, u"Savings"));
        ASSERT_OK(driver->key(c.key));
        if (!c.typedAfter.empty()) {
            ASSERT_OK(driver->type(c.typedAfter));
        }
        ASSERT_OK(ok());
        ASSERT_OK(driver->expectText(u"Account Summary"));
        ASSERT_EQ(store().accounts().Count(WithAll::No), 1u);
        // Fetched by position because the name is what is being tested; the count of 1 asserted
        // above ensures that entry 0 exists.
        const Account& saved = *store().accounts().EntryAt(0, WithAll::No);
        EXPECT_EQ(saved.name, c.name);
        EXPECT_EQ(saved.description, c.description);
        account = saved.name;
    }
}

TEST_F(AccountEditTest, TheTypeMenuOpensWithItsRightEdgeAtTheFieldsAndItsMiddleOnTheFieldsBottom)
{
    addAccount(u"Wallet", u"Cash");
    start();
    ASSERT_OK(editAccount(u"Wallet"));
    ui::ScreenItem field;
    // Uses the same filter as fields(), but keeps the whole item because its rectangle is needed
    // below. If nothing matched, the text would be empty and the check for "Cash" would stop the
    // test.
    for (const ui::ScreenItem& i : driver->items())
        if (i.rect.contains(fieldAt(typeField)) && i.rect.left >= 77 && i.rect.height() <= 16)
            field = i;
    ASSERT_EQ(field.text, u"Cash");
    ASSERT_OK(tapField(typeField));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Menu);
    // Items lie one pixel inside the menu's frame.
    const gfx::Rect first = driver->findItem(u"Asset", qm::testing::Driver::Which::Any)->rect;
    const gfx::Rect last = driver->findItem(u"Unknown", qm::testing::Driver::Which::Any)->rect;
    EXPECT_EQ(last.right + 1, field.rect.right);
    // "Asset" is the top item and "Unknown" the bottom one, so one pixel beyond each lies the
    // frame. Half the sum of the two frame edges is the menu's middle; the whole-number division
    // drops half a pixel when the sum is odd.
    EXPECT_EQ((first.top - 1 + last.bottom + 1) / 2, field.rect.bottom);
    // Closes the menu without choosing, so the test does not end with it open.
    ASSERT_OK(driver->key(ui::Key::Escape));
}

} // namespace
