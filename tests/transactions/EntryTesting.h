#pragma once
// What the tests of the transaction edit and splits screens share: a checking account with a few
// transactions of the payee "Market" (one of them split) and one of "Employer", a savings account,
// four categories; and the places a user taps on the two screens and reads them back.

#include "RegisterTesting.h"

#include "store/Schema.h"

namespace qm::entrytest {

using namespace qm::registertest;

// Where the form's fields lie on the device screen.
namespace field {
inline constexpr gfx::Point payee{130, 58};
inline constexpr gfx::Point account{130, 78};
inline constexpr gfx::Point category{130, 98};
inline constexpr gfx::Point date{93, 118};
inline constexpr gfx::Point status{200, 118};
inline constexpr gfx::Point amount{93, 138};
inline constexpr gfx::Point reference{200, 138};
inline constexpr gfx::Point payeeArrow{221, 58};
inline constexpr gfx::Point accountArrow{221, 78};
inline constexpr gfx::Point categoryArrow{221, 98};
} // namespace field

// The strip's places on the edit screen and on the splits screen.
namespace button {
inline constexpr int newEntry = 0;
inline constexpr int remove = 1;
inline constexpr int copy = 2;
inline constexpr int save = 3;
inline constexpr int details = 4;
inline constexpr int back = 6;
inline constexpr int removeLine = 0;
inline constexpr int clearAll = 1;
inline constexpr int saveLines = 2;
} // namespace button

class EntryTest : public RegisterTest {
protected:
    // Checking: Market -20.00 (Food, 06/01), Market -5.00 split into Food -3.00 and Fuel -2.00
    // (06/02, reference 7), Employer 100.00 (Salary, 06/03); Savings is empty.
    void addMarketAndEmployer()
    {
        checking = addAccount(u"Checking", u"Bank");
        savings = addAccount(u"Savings", u"Bank");
        food = addCategory(u"Food", u'E');
        fuel = addCategory(u"Fuel", u'E');
        addCategory(u"Household", u'E');
        salary = addCategory(u"Salary", u'I');
        addTransaction(checking, payment(dateOf(2004, 6, 1), -20, u"Market", food.id));
        seed->pendingSplits().Append(Split{0, 1, food.key, -3});
        seed->pendingSplits().Append(Split{0, 2, fuel.key, -2});
        Transaction split = payment(dateOf(2004, 6, 2), -5, u"Market");
        split.reference = u"7";
        addTransaction(checking, split);
        addTransaction(checking, payment(dateOf(2004, 6, 3), 100, u"Employer", salary.id));
    }

    // The register of Checking with the payee's transaction of that amount selected, and the
    // edit screen opened on it.
    void editInChecking(std::u16string_view amount)
    {
        openRegisterOf(u"Checking");
        ASSERT_OK(tapRow(amount));
        ASSERT_OK(tapButton(1));
        ASSERT_EQ(program().hostOf().current(), shell::screens::transactionEdit);
    }
    // From the register: New > Transaction.
    Outcome newFromRegister() { return chooseNew(u"Transaction"); }
    Outcome chooseNew(std::u16string_view kind)
    {
        if (Outcome tapped = tapButton(0); !tapped.ok())
            return tapped;
        return driver->tapText(kind);
    }

    // The text shown at p, topmost first; empty when none.
    std::u16string shownAt(gfx::Point p) const
    {
        for (const ui::ScreenItem& i : driver->items())
            if (i.rect.contains(p) && !i.text.empty())
                return i.text;
        return {};
    }
    // Taps the field and types text into it (replacing what it showed).
    Outcome typeInto(gfx::Point p, std::u16string_view text)
    {
        if (Outcome tapped = tapAt(p); !tapped.ok())
            return tapped;
        for (std::size_t i = 0; i < 64; ++i)
            if (Outcome erased = driver->key(ui::Key::Backspace); !erased.ok())
                return erased;
        return driver->type(text);
    }
    // Opens the keypad on the field at p and presses the keys of text ("-" for "+/-"), then "=".
    Outcome calculate(gfx::Point p, std::u16string_view keys)
    {
        if (Outcome tapped = tapAt(p); !tapped.ok())
            return tapped;
        for (const char16_t key : keys) {
            const std::u16string text = key == u'-' ? u"+/-" : std::u16string(1, key);
            if (Outcome pressed = driver->tapText(text); !pressed.ok())
                return pressed;
        }
        return driver->tapText(u"=");
    }
    // Opens the drop-down under the arrow and taps the entry showing choice.
    Outcome pick(gfx::Point arrow, std::u16string_view choice)
    {
        if (Outcome tapped = tapAt(arrow); !tapped.ok())
            return tapped;
        return driver->tapText(choice);
    }
    // Answers the message box that must be open with text.
    Outcome answer(std::u16string_view text, std::u16string_view button)
    {
        if (Outcome open = driver->expectMessage(text); !open.ok())
            return open;
        return driver->tapText(button);
    }

    // The rows of the "Previous Similar Transactions" list, without blank rows.
    std::vector<std::string> similarRows() const
    {
        constexpr gfx::Rect rowsOnDevice{4, 129 + 16 + 12 + 26, 236, 129 + 102 + 26};
        return rowsOf([&](const ui::ScreenItem& i) { return rowsOnDevice.contains(i.rect.topLeft()); });
    }

    // ---- the splits screen ---------------------------------------------------------------
    // Row 1.. of the splits list, in its category or amount column.
    static gfx::Point lineCategory(int row) { return {75, 54 + 16 * row}; }
    static gfx::Point lineAmount(int row) { return {192, 54 + 16 * row}; }
    // The lines shown, "category|amount" each, top to bottom.
    std::vector<std::string> shownLines() const
    {
        std::vector<std::string> lines;
        for (int row = 1; row <= 12; ++row) {
            const std::u16string category = shownAt(lineCategory(row));
            const std::u16string amount = shownAt(lineAmount(row));
            if (category.empty() && amount.empty())
                break;
            lines.push_back(sys::toUtf8(category + u"|" + amount));
        }
        return lines;
    }
    // Picks a category for the line in row and types its amount on the keypad.
    Outcome enterLine(int row, std::u16string_view category, std::u16string_view keys)
    {
        if (Outcome tapped = tapAt(lineCategory(row)); !tapped.ok())
            return tapped;
        if (Outcome picked = driver->tapText(category); !picked.ok())
            return picked;
        return calculate(lineAmount(row), keys);
    }

    // ---- what the store holds --------------------------------------------------------------
    // The register entry of Checking with that payee and amount.
    static Transaction entryWith(std::u16string_view payee, Amount amount)
    {
        for (const Transaction& t : transactionsOf(u"Checking"))
            if (t.payee == payee && t.amount == amount)
                return t;
        ADD_FAILURE() << sys::toUtf8(payee) << " " << amount << " is not in Checking";
        return {};
    }
    // The stored split lines of the transaction with that key, as (line, category key, amount),
    // in the order the store reads them.
    std::vector<std::tuple<std::uint32_t, RecordKey, Amount>> storedLinesOf(RecordKey key)
    {
        std::vector<std::tuple<std::uint32_t, RecordKey, Amount>> lines;
        auto db = volume->openDatabase("QuorvelMoney_Split", std::nullopt);
        auto number = [](const objectstore::Record& r, objectstore::PropertyId id) -> std::int64_t {
            const objectstore::Value* v = r.find(id);
            return v && std::holds_alternative<std::int32_t>(*v) ? std::get<std::int32_t>(*v) : 0;
        };
        for (auto id = db ? db->seekFirst() : 0; id != 0; id = db->seekNext()) {
            objectstore::Record r;
            if (!db->readCurrent(r) || RecordKey(number(r, schema::T1)) != key)
                continue;
            const objectstore::Value* amount = r.find(schema::T4);
            lines.emplace_back(std::uint32_t(number(r, schema::T2)), RecordKey(number(r, schema::T3)),
                               amount && std::holds_alternative<double>(*amount) ? std::get<double>(*amount) : 0.0);
        }
        return lines;
    }
    // The lines the program holds for the transaction with that key.
    static std::size_t linesInMemory(RecordKey key)
    {
        SplitList lines;
        store().allSplits().CollectFor(key, lines);
        return lines.Count();
    }

    Category food;
    Category fuel;
    Category salary;
};

} // namespace qm::entrytest
