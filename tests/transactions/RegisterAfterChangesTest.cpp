// The register brought up to date after each kind of change made from it while it was open (an
// add, edits of the amount and of the account, a deletion, transfers into and out of the
// account): both accounts' registers then show what a program started afresh on the same data
// folder shows, down to every running balance.

#include "EntryTesting.h"

#include <cctype>
#include <functional>
#include <initializer_list>
#include <ostream>

using namespace qm;
using namespace qm::entrytest;

namespace {

// On the transfer form, row 1 holds From and row 2 To.
constexpr gfx::Point fromArrow = field::accountArrow;
constexpr gfx::Point toArrow = field::categoryArrow;

class RegisterAfterChangeTest;

struct Change {
    const char* what;
    // The user's steps from the register of Checking, ending back on it.
    std::function<void(RegisterAfterChangeTest&)> make;
    // The last row of Checking's register afterwards.
    std::string lastRowOfChecking;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.what; }

class RegisterAfterChangeTest : public EntryTest, public ::testing::WithParamInterface<Change> {
public:
    using EntryTest::answer;
    using EntryTest::calculate;
    using EntryTest::newFromRegister;
    using EntryTest::ok;
    using EntryTest::pick;
    using EntryTest::tapButton;
    using EntryTest::tapRow;
    using EntryTest::typeInto;
    Outcome editRow(std::u16string_view amount)
    {
        if (Outcome tapped = tapRow(amount); !tapped.ok())
            return tapped;
        return tapButton(1);
    }
    Outcome transfer(std::u16string_view from, std::u16string_view to, std::u16string_view amount)
    {
        for (const std::function<Outcome()>& step : std::initializer_list<std::function<Outcome()>>{
                 [&] { return chooseNew(u"Transfer"); }, [&] { return pick(fromArrow, from); },
                 [&] { return pick(toArrow, to); }, [&] { return typeInto(field::payee, u"Move"); },
                 [&] { return calculate(field::amount, amount); }, [&] { return ok(); }})
            if (Outcome done = step(); !done.ok())
                return done;
        return {};
    }
};

TEST_P(RegisterAfterChangeTest, BothRegistersShowWhatAFreshStartShows)
{
    addMarketAndEmployer();
    start();
    // Both registers seen before the change, so that each has been filled once.
    registerOf(u"Savings");
    registerOf(u"Checking");
    GetParam().make(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(program().hostOf().current(), shell::screens::transactions);
    ASSERT_EQ(currentAccount(), u"Checking");
    const std::vector<std::string> checkingShown = rows();
    ASSERT_FALSE(checkingShown.empty());
    EXPECT_EQ(checkingShown.back(), GetParam().lastRowOfChecking);
    const std::vector<std::string> savingsShown = registerOf(u"Savings");

    driver.reset();
    start();
    EXPECT_EQ(checkingShown, registerOf(u"Checking"));
    EXPECT_EQ(savingsShown, registerOf(u"Savings"));
}

// Checking starts with Market -20.00 (06/01), Market -5.00 (06/02) and Employer 100.00 (06/03): a
// balance of 75.00. A new entry is dated today, after them.
INSTANTIATE_TEST_SUITE_P(
    EachChange, RegisterAfterChangeTest,
    ::testing::Values(
        Change{"added",
               [](RegisterAfterChangeTest& t) {
                   ASSERT_OK(t.newFromRegister());
                   ASSERT_OK(t.typeInto(field::payee, u"Garage"));
                   ASSERT_OK(t.pick(field::accountArrow, u"Checking"));
                   ASSERT_OK(t.pick(field::categoryArrow, u"Fuel"));
                   ASSERT_OK(t.calculate(field::amount, u"12.5-"));
                   ASSERT_OK(t.ok());
               },
               "DEP|Fuel|62.50"},
        Change{"first amount edited",
               [](RegisterAfterChangeTest& t) {
                   ASSERT_OK(t.editRow(u"-20.00"));
                   ASSERT_OK(t.calculate(field::amount, u"30-"));
                   ASSERT_OK(t.ok());
               },
               "Salary|65.00"},
        Change{"moved to Savings",
               [](RegisterAfterChangeTest& t) {
                   ASSERT_OK(t.editRow(u"100.00"));
                   ASSERT_OK(t.pick(field::accountArrow, u"Savings"));
                   ASSERT_OK(t.ok());
               },
               "7|SP|-25.00"},
        Change{"deleted",
               [](RegisterAfterChangeTest& t) {
                   ASSERT_OK(t.tapRow(u"-20.00"));
                   ASSERT_OK(t.tapButton(2));
                   ASSERT_OK(t.answer(u"Are you sure to delete this transaction?", u"Yes"));
               },
               "Salary|95.00"},
        Change{"transfer in", [](RegisterAfterChangeTest& t) { ASSERT_OK(t.transfer(u"Savings", u"Checking", u"50")); },
               "TXFR|[Savings]|125.00"},
        Change{"transfer out", [](RegisterAfterChangeTest& t) { ASSERT_OK(t.transfer(u"Checking", u"Savings", u"30")); },
               "TXFR|[Savings]|45.00"}),
    [](const ::testing::TestParamInfo<Change>& info) {
        std::string name;
        for (const char c : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

} // namespace
