#pragma once
// What the register's tests share: a checking account with a savings account and a few
// categories put in before the program starts, opening the register of an account as a user
// does from the account summary, and reading and tapping its rows.

#include "tests/support/ScreenTesting.h"

namespace qm::registertest {

using namespace qm::screentest;

class RegisterTest : public ScreenTest {
protected:
    // Checking with five transactions of every kind the register shows, in date order: a cleared
    // salary, a reconciled payment in a subcategory, a transfer from Savings without reference,
    // a split purchase and a balance adjustment. Savings holds the transfer's other half.
    void addCheckingAndSavings()
    {
        checking = addAccount(u"Checking", u"Bank");
        savings = addAccount(u"Savings", u"Bank");
        const Category salary = addCategory(u"Salary", u'I');
        addCategory(u"Auto", u'E');
        const Category fuel = addCategory(u"Auto:Fuel", u'E');
        Transaction pay = payment(dateOf(2004, 6, 1), 10, u"Employer", salary.id);
        pay.reference = u"101";
        pay.status = statusCleared;
        addTransaction(checking, pay);
        Transaction garage = payment(dateOf(2004, 6, 2), -25.5, u"Garage", fuel.id);
        garage.status = statusReconciled;
        addTransaction(checking, garage);
        Transaction move = payment(dateOf(2004, 6, 3), 3.25, u"Move");
        move.transferAccountId = savings.id;
        addTransaction(checking, move);
        seed->pendingSplits().Append(Split{0, 1, salary.key, -0.5});
        seed->pendingSplits().Append(Split{0, 2, fuel.key, -0.5});
        Transaction market = payment(dateOf(2004, 6, 4), -1, u"Market");
        market.reference = u"102";
        addTransaction(checking, market);
        Transaction adjustment = payment(dateOf(2004, 6, 5), 0.75, u"Balance Adjustment");
        adjustment.reference = u"ADJ";
        adjustment.transferAccountId = checking.id;
        addTransaction(checking, adjustment);
    }
    // The rows addCheckingAndSavings gives the Detail view of Checking.
    static std::vector<std::string> checkingRows()
    {
        return {"Date/Ref|Payee/Category|S/X|Amt/Balance",
                "06/01/04|Employer|C|10.00", "101|Salary|10.00",
                "06/02/04|Garage|R|-25.50", "Auto:Fuel|-15.50",
                "06/03/04|Move|3.25", "TXFR|[Savings]|-12.25",
                "06/04/04|Market|-1.00", "102|SP|-13.25",
                "06/05/04|Balance Adjustment|0.75", "ADJ|[Checking]|-12.50"};
    }

    // A transaction of the checking account.
    Transaction payment(CalendarDate date, Amount amount, std::u16string payee, RecordId categoryId = 0)
    {
        Transaction t;
        t.date = date;
        t.amount = amount;
        t.payee = payee;
        t.categoryId = categoryId;
        return t;
    }

    // Starts the program and opens the account's register from the summary.
    void openRegisterOf(std::u16string_view accountName)
    {
        start();
        ASSERT_OK(driver->tapText(accountName));
        ASSERT_OK(tapButton(1));
    }

    // The rows of the list (register or one-line list), top to bottom, without blank rows.
    std::vector<std::string> rows() const { return listRows(); }
    // Shows the register of the account, as the summary opens it.
    std::vector<std::string> registerOf(std::u16string_view name)
    {
        EXPECT_OK(driver->runInProgram([&] {
            program().session().SelectAccount(account(name).id);
            program().hostOf().navigate(shell::screens::transactions, shell::NavigationMode::HomeReset, 0);
            program().hostOf().navigate(shell::screens::transactions, shell::NavigationMode::Push, 0);
        }));
        return rows();
    }

    // Taps the first line of the row showing text (its date cell's height), at its left part.
    Outcome tapRow(std::u16string_view text)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        const ui::ScreenItem shown = item(text);
        return driver->tap({shown.rect.left + 4, shown.rect.top + shown.rect.height() / 2});
    }

    // The title cell with the account's name, and the views menu.
    Outcome chooseView(std::u16string_view view)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        // The title's "Views", not the menu bar's house button of that name.
        for (const ui::ScreenItem& i : items(u"Views")) {
            if (i.rect.top < hostOrigin.y + 21) {
                if (Outcome opened = driver->tap({i.rect.left + i.rect.width() / 2, i.rect.top + i.rect.height() / 2}); !opened.ok())
                    return opened;
                return driver->tapText(view);
            }
        }
        return {"the title shows no \"Views\""};
        return driver->tapText(view);
    }

    // The register entry of the payee's transaction in the account.
    static Transaction entryOf(std::u16string_view accountName, std::u16string_view payee)
    {
        for (const Transaction& t : transactionsOf(accountName))
            if (t.payee == payee)
                return t;
        ADD_FAILURE() << sys::toUtf8(payee) << " is not in " << sys::toUtf8(accountName);
        return {};
    }

    // Taps the "S/X" cell on the first line of the row showing payee.
    Outcome tapStatusCell(std::u16string_view payee)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        const ui::ScreenItem shown = item(payee);
        return driver->tap({4 + 1 + 44 + 90 + 10, shown.rect.top + shown.rect.height() / 2});
    }

    // The transaction records in the data folder.
    std::vector<std::pair<RecordId, objectstore::Record>> storedTransactionRecords()
    {
        std::vector<std::pair<RecordId, objectstore::Record>> records;
        auto db = volume->openDatabase("QuorvelMoney_Transaction", std::nullopt);
        for (auto id = db ? db->seekFirst() : 0; id != 0; id = db->seekNext()) {
            objectstore::Record record;
            if (db->readCurrent(record))
                records.emplace_back(id, record);
        }
        return records;
    }
    std::size_t storedTransactions() { return storedTransactionRecords().size(); }
    // The status stored in the record with that id; 0 when there is none.
    TransactionStatus storedStatus(RecordId id)
    {
        for (const auto& [recordId, record] : storedTransactionRecords())
            if (recordId == id)
                if (const objectstore::Value* v = record.find(schema::X10))
                    if (const auto* status = std::get_if<std::int16_t>(v))
                        return TransactionStatus(*status);
        return 0;
    }

    static bool scrollBarShown() { return program().hostOf().scrollBarA()->isVisible(); }

    Account checking;
    Account savings;
};

} // namespace qm::registertest
