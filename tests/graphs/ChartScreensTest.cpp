// The chart view and the pie view as a user meets them: opened from the menu bar, the summary and
// the category list; the kinds, periods, start date and transfers of the bar chart; the flows,
// groupings, range and transfers of the pie with the legend's amounts and shares; the account
// drop-down with All Accounts; Swap between the two leaving the back history alone.

#include "shell/widgets/AccountDropDown.h"
#include "tests/support/ScreenTesting.h"

#include <cstdlib>

using namespace qm;
using namespace qm::screentest;

namespace {

// Device points of the two screens' fields.
constexpr gfx::Point accountCell{88, 38};
constexpr gfx::Point headingCell{204, 38};
constexpr gfx::Point firstSelector{36, 248};
constexpr gfx::Point secondSelector{104, 248};
constexpr gfx::Point transfersSelector{188, 248};
// Where the pie's legend and the title bar lie on the device screen.
constexpr gfx::Rect legendOnDevice{4, 21 + 26 + 102, 236, 21 + 26 + 188};
constexpr gfx::Rect titleOnDevice{4, 3 + 26, 236, 3 + 26 + 18};
constexpr gfx::Rect selectorsOnDevice{4, 212 + 26, 236, 212 + 26 + 22};
constexpr gfx::Rect chartOnDevice{4, 21 + 26 + 16, 236, 21 + 26 + 188};

class ChartScreensTest : public ScreenTest {
protected:
    // Checking opens with 3000 in 2003; in the spring of 2004 it pays the rent (600, to the
    // Landlord) and food (150, at the Grocer), moves 500 to Savings and pays 200 for fun (at the
    // Cinema); Wallet pays 50 for food at the Grocer.
    void addSpring()
    {
        const Account checking = addAccount(u"Checking", u"Bank");
        const Account savings = addAccount(u"Savings", u"Bank");
        const Account wallet = addAccount(u"Wallet", u"Cash");
        const Category salary = addCategory(u"Salary", u'I');
        const Category rent = addCategory(u"Rent", u'E');
        const Category food = addCategory(u"Food", u'E');
        const Category fun = addCategory(u"Fun", u'E');
        spend(checking, salary, 3000, dateOf(2003, 1, 1), u"Employer");
        spend(checking, rent, -600, dateOf(2004, 4, 1), u"Landlord");
        spend(checking, food, -150, dateOf(2004, 4, 10), u"Grocer");
        spend(wallet, food, -50, dateOf(2004, 5, 5), u"Grocer");
        spend(checking, fun, -200, dateOf(2004, 5, 20), u"Cinema");
        Transaction move;
        move.amount = -500;
        move.date = dateOf(2004, 5, 1);
        move.transferAccountId = savings.id;
        addTransaction(checking, move);
    }
    void spend(const Account& account, const Category& category, Amount amount, CalendarDate date,
               std::u16string payee)
    {
        Transaction t;
        t.categoryId = category.id;
        t.amount = amount;
        t.date = date;
        t.payee = payee;
        addTransaction(account, t);
    }

    // Taps the field at p and chooses item from the menu it opens.
    Outcome chooseAt(gfx::Point p, std::u16string_view item)
    {
        if (Outcome tapped = tapAt(p); !tapped.ok())
            return tapped;
        return driver->tapText(item);
    }
    Outcome openChartView() { return choose(u"Views", u"Bar Charts"); }
    Outcome openPieView() { return choose(u"Views", u"Pie Charts"); }
    // Picks day (of the month shown) in the open date chooser: one tap selects it, a second one
    // chooses it.
    Outcome pickDay(std::u16string_view day)
    {
        if (Outcome first = driver->tapText(day); !first.ok())
            return first;
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        return driver->tapText(day);
    }

    std::vector<std::string> rowsIn(const gfx::Rect& area) const
    {
        return rowsOf([area](const ui::ScreenItem& item) { return area.contains(item.rect.topLeft()); });
    }
    std::string titleRow() const { return rowsIn(titleOnDevice).at(0); }
    std::string selectorRow() const { return rowsIn(selectorsOnDevice).at(0); }
    std::vector<std::string> legendRows() const { return rowsIn(legendOnDevice); }
    // What the chart shows: its title, then its caption, labels and dates.
    bool chartShows(std::u16string_view text) const
    {
        for (const ui::ScreenItem& i : driver->items())
            if (i.text == text && chartOnDevice.contains(i.rect.topLeft()))
                return true;
        return false;
    }
    std::u16string graphTitle() const
    {
        for (const ui::ScreenItem& i : driver->items())
            if (i.rect.top == 21 + 26 && i.rect.left == 4)
                return i.text;
        return u"";
    }
};

} // namespace

TEST_F(ChartScreensTest, EachMenuCommandOpensTheChartItNamesAndSoDoTheSummarysButtons)
{
    start();
    ASSERT_OK(openPieView());
    EXPECT_OK(driver->expectText(u"Options"));
    EXPECT_EQ(graphTitle(), u"Net Expense by Account");
    ASSERT_OK(choose(u"Views", u"Home"));
    ASSERT_OK(openChartView());
    EXPECT_OK(driver->expectText(u"Graphs"));
    EXPECT_EQ(graphTitle(), u"Graph of Net Worth");
    // Home kept the history; each command pushed the summary.
    EXPECT_EQ(program().hostOf().history(), (std::vector<std::int16_t>{0, 0}));

    ASSERT_OK(choose(u"Views", u"Home"));
    ASSERT_OK(tapButton(2));
    EXPECT_EQ(program().hostOf().current(), shell::screens::chartView);
    ASSERT_OK(tapButton(6));
    ASSERT_OK(tapButton(3));
    EXPECT_EQ(program().hostOf().current(), shell::screens::pieView);
}

TEST_F(ChartScreensTest, SwappingBetweenTheTwoLeavesTheBackHistoryAlone)
{
    start();
    ASSERT_OK(tapButton(2));
    const std::vector<std::int16_t> history{0};
    for (int round = 0; round < 2; ++round) {
        ASSERT_OK(tapButton(5));
        EXPECT_OK(driver->expectText(u"Options"));
        EXPECT_EQ(program().hostOf().history(), history);
        ASSERT_OK(tapButton(5));
        EXPECT_OK(driver->expectText(u"Graphs"));
        EXPECT_EQ(program().hostOf().history(), history);
    }
    ASSERT_OK(tapButton(6));
    EXPECT_OK(driver->expectText(u"Account Summary"));
    EXPECT_TRUE(program().hostOf().history().empty());
}

TEST_F(ChartScreensTest, TheLabelledButtonsAndTheGraphsMenuChooseTheKind)
{
    addSpring();
    start();
    ASSERT_OK(openChartView());
    const struct {
        std::u16string tap; // a button's label, or an item of the "Graphs" menu
        bool fromMenu;
        std::u16string title;
        bool accountChosen, transfersChosen;
    } cases[] = {
        {u"AB", false, u"Graph of Account Balance", true, false},
        {u"+IE", false, u"Graph of Income vs Expense Trend", true, true},
        {u"IE", false, u"Graph of Income vs Expense", true, true},
        {u"NW", false, u"Graph of Net Worth", false, false},
        {u"Expense Activities", true, u"Graph of Expense Activities", true, true},
        {u"Income Trend", true, u"Graph of Income Trend", true, true},
    };
    for (const auto& c : cases) {
        ASSERT_OK(pause());
        ASSERT_OK(c.fromMenu ? chooseAt(headingCell, c.tap) : driver->tapText(c.tap));
        EXPECT_EQ(graphTitle(), c.title);
        EXPECT_OK(c.accountChosen ? driver->expectEnabled(u"<All Accounts>") : driver->expectDisabled(u"<All Accounts>"))
            << sys::toUtf8(c.title);
        EXPECT_OK(c.transfersChosen ? driver->expectEnabled(u"Include Transfer")
                                    : driver->expectDisabled(u"Include Transfer"))
            << sys::toUtf8(c.title);
    }
    // Net worth from 3000 down to 2000 in 13 weeks: an axis of 0 to 3000 in thousands.
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"NW"));
    EXPECT_TRUE(chartShows(u"Value Scale = 1000"));
    for (const char16_t* label : {u"0", u"1", u"2", u"3"})
        EXPECT_TRUE(chartShows(label)) << sys::toUtf8(label);
    EXPECT_FALSE(chartShows(u"4"));
    // The spending of each week, down to the rent's 600: an axis of -600 to 0 in hundreds.
    ASSERT_OK(chooseAt(headingCell, u"Expense Activities"));
    EXPECT_TRUE(chartShows(u"Value Scale = 100"));
    EXPECT_TRUE(chartShows(u"-6"));
    EXPECT_FALSE(chartShows(u"-7"));
}

TEST_F(ChartScreensTest, EveryValueLabelIsDrawnWholeInItsColourBesideTheAxis)
{
    // Checking falls from 3200 to -1500; Savings stays at 1000; Wallet pays 1000 in one week.
    const Account checking = addAccount(u"Checking", u"Bank");
    const Account savings = addAccount(u"Savings", u"Bank");
    const Account wallet = addAccount(u"Wallet", u"Cash");
    const Category salary = addCategory(u"Salary", u'I');
    const Category rent = addCategory(u"Rent", u'E');
    spend(checking, salary, 3200, dateOf(2003, 1, 1), u"Employer");
    spend(checking, rent, -4700, dateOf(2004, 4, 1), u"Landlord");
    spend(savings, salary, 1000, dateOf(2003, 1, 1), u"Employer");
    spend(wallet, rent, -1000, dateOf(2004, 4, 1), u"Landlord");
    start();
    ASSERT_OK(openChartView());
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"AB"));
    const gfx::Font* font = program().font(0);
    ASSERT_TRUE(font);
    // The chart pane's inside, right of its frame, and the first column of the axis' ticks.
    constexpr int insideLeft = chartOnDevice.left + 1;
    constexpr int tickLeft = chartOnDevice.left + 5 + 12 - 2;
    constexpr gfx::Color red{255, 0, 0};
    constexpr gfx::Color black{0, 0, 0};
    const struct {
        std::u16string account, kind;
        std::u16string scale;
        std::vector<std::u16string> negative, positive;
    } cases[] = {
        {u"Checking", u"Account Balance", u"Value Scale = 1000", {u"-2", u"-1"}, {u"0", u"1", u"2", u"3", u"4"}},
        {u"Savings", u"Account Balance", u"Value Scale = 100", {}, {u"0", u"1", u"5", u"9", u"10"}},
        {u"Wallet", u"Account Balance", u"Value Scale = 100", {u"-10", u"-9", u"-1"}, {u"0"}},
        {u"Wallet", u"Expense Activities", u"Value Scale = 100", {u"-10", u"-5", u"-1"}, {u"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.account + u" " + c.kind));
        if (titleRow() != sys::toUtf8(c.account) + "|Graphs") {
            ASSERT_OK(chooseAt(accountCell, c.account));
        }
        if (graphTitle() != u"Graph of " + c.kind) {
            ASSERT_OK(chooseAt(headingCell, c.kind));
        }
        ASSERT_TRUE(chartShows(c.scale));
        for (const auto& [labels, ink] : {std::pair{c.negative, red}, std::pair{c.positive, black}})
            for (const std::u16string& label : labels) {
                SCOPED_TRACE(sys::toUtf8(label));
                std::optional<ui::ScreenItem> shown;
                for (const ui::ScreenItem& i : items(label))
                    if (chartOnDevice.contains(i.rect.topLeft()))
                        shown = i;
                ASSERT_TRUE(shown);
                EXPECT_GE(shown->rect.left, insideLeft);
                EXPECT_LE(shown->rect.right, tickLeft);
                EXPECT_EQ(inkIn(shown->rect, ink), inkOf(label, *font, 180)) << "every pixel of the label";
            }
    }
}

TEST_F(ChartScreensTest, PeriodsAndTheStartDateSetTheDatesUnderTheBars)
{
    start();
    ASSERT_OK(openChartView());
    // 91 days before the end of today (16 June 2004), weekly.
    EXPECT_EQ(selectorRow(), "03/17/04|Weekly|Include Transfer");
    const struct {
        std::u16string period;
        std::vector<std::u16string> dates; // under bars 1, 4, 7 and 10
    } cases[] = {
        {u"Weekly", {u"03/17/04", u"04/07/04", u"04/28/04", u"05/19/04"}},
        {u"Monthly", {u"03/17/04", u"06/17/04", u"09/17/04", u"12/17/04"}},
        {u"Quarterly", {u"03/17/04", u"12/17/04", u"09/17/05", u"06/17/06"}},
        {u"Daily", {u"03/17/04", u"03/20/04", u"03/23/04", u"03/26/04"}},
    };
    for (const auto& c : cases) {
        ASSERT_OK(chooseAt(secondSelector, c.period));
        EXPECT_EQ(selectorRow(), "03/17/04|" + sys::toUtf8(c.period) + "|Include Transfer");
        for (const std::u16string& date : c.dates)
            EXPECT_TRUE(chartShows(date)) << sys::toUtf8(c.period) << " " << sys::toUtf8(date);
    }

    // The first of March from the calendar, which opens on the start date's month.
    ASSERT_OK(tapAt(firstSelector));
    ASSERT_OK(driver->expectText(u"Mar 2004"));
    ASSERT_OK(pickDay(u"1"));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    EXPECT_EQ(selectorRow(), "03/01/04|Daily|Include Transfer");
    EXPECT_TRUE(chartShows(u"03/01/04"));
    EXPECT_TRUE(chartShows(u"03/04/04"));
    // Dismissing the calendar keeps the date.
    ASSERT_OK(tapAt(firstSelector));
    ASSERT_OK(driver->tap({230, 300}));
    EXPECT_EQ(selectorRow(), "03/01/04|Daily|Include Transfer");
}

TEST_F(ChartScreensTest, TransfersCountOrNotAndNetWorthAlwaysCountsThem)
{
    addSpring();
    start();
    ASSERT_OK(openChartView());
    // The only income of the spring is the 500 moved into Savings.
    ASSERT_OK(chooseAt(headingCell, u"Income Activities"));
    EXPECT_TRUE(chartShows(u"Value Scale = 100"));
    EXPECT_TRUE(chartShows(u"5"));
    ASSERT_OK(chooseAt(transfersSelector, u"Exclude Transfer"));
    EXPECT_EQ(selectorRow(), "03/17/04|Weekly|Exclude Transfer");
    EXPECT_TRUE(chartShows(u"Value Scale = 1"));
    EXPECT_FALSE(chartShows(u"5"));

    // Net worth counts every transfer, whatever was chosen for the other kinds.
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"NW"));
    EXPECT_OK(driver->expectDisabled(u"Include Transfer"));
    ASSERT_OK(chooseAt(headingCell, u"Income Activities"));
    EXPECT_OK(driver->expectEnabled(u"Include Transfer"));
    EXPECT_TRUE(chartShows(u"5"));
}

TEST_F(ChartScreensTest, TheAccountDropDownOffersAllAccountsToGoBackTo)
{
    addSpring();
    start();
    ASSERT_OK(openChartView());
    // Net worth takes no account.
    ASSERT_OK(tapAt(accountCell));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));

    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"AB"));
    ASSERT_OK(chooseAt(accountCell, u"Wallet"));
    EXPECT_EQ(titleRow(), "Wallet|Graphs");
    // Wallet only ever spent 50: an axis of -50 to 0 in tens.
    EXPECT_TRUE(chartShows(u"Value Scale = 10"));
    // Even after a screen that chooses single accounts only (an edit screen) used the drop-down.
    program().hostOf().screenAs<shell::AccountDropDown>(shell::screens::accountDropDown)->setIncludeAll(shell::IncludeAll::No);
    ASSERT_OK(chooseAt(accountCell, u"<All Accounts>"));
    EXPECT_EQ(titleRow(), "<All Accounts>|Graphs");
    EXPECT_TRUE(chartShows(u"Value Scale = 1000"));
}

TEST_F(ChartScreensTest, TheLegendListsTheSlicesWithSharesThatAddUpToAWhole)
{
    addSpring();
    start();
    ASSERT_OK(openPieView());
    EXPECT_EQ(titleRow(), "Options") << "by account, no account is named";
    EXPECT_EQ(selectorRow(), "06/17/03|06/15/04|Include Transfer");
    EXPECT_EQ(legendRows(), (std::vector<std::string>{"Checking|-1450.00|96.67%", "Wallet|-50.00|3.33%"}));

    const struct {
        std::u16string flow;
        int grouping; // the strip button: 0 by account, 1 by category, 2 by payee
        std::u16string title;
        std::vector<std::string> rows;
    } cases[] = {
        {u"Net Expense", 1, u"Net Expense by Category", {"Rent|-600.00|60.00%", "Food|-200.00|20.00%", "Fun|-200.00|20.00%"}},
        {u"Expense", 2, u"Expense by Payee", {"Landlord|-600.00|60.00%", "Grocer|-200.00|20.00%", "Cinema|-200.00|20.00%"}},
        {u"Net Income", 0, u"Net Income by Account", {"Savings|500.00|100.00%"}},
        {u"Income", 1, u"Income by Category", {}},
        {u"Income", 2, u"Income by Payee", {}},
    };
    for (const auto& c : cases) {
        ASSERT_OK(chooseAt(headingCell, c.flow));
        ASSERT_OK(tapButton(c.grouping));
        EXPECT_EQ(graphTitle(), c.title);
        std::vector<std::string> rows = legendRows();
        // Equal amounts come in no particular order.
        if (rows.size() == 3)
            std::sort(rows.begin() + 1, rows.end());
        std::vector<std::string> expected = c.rows;
        if (expected.size() == 3)
            std::sort(expected.begin() + 1, expected.end());
        EXPECT_EQ(rows, expected) << sys::toUtf8(c.title);
        const bool noData = driver->findItem(u"No Data", qm::testing::Driver::Which::Any).has_value();
        EXPECT_EQ(noData, c.rows.empty()) << sys::toUtf8(c.title);
    }
    // The income from the employer was in 2003, before the range.
    EXPECT_OK(driver->expectText(u"No Data"));
}

TEST_F(ChartScreensTest, SharesOfThirdsAddUpToAWholeWithinTheirRounding)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    for (const char16_t* payee : {u"Ann", u"Bob", u"Cy"}) {
        Transaction t;
        t.amount = -10;
        t.date = dateOf(2004, 6, 1);
        t.payee = payee;
        addTransaction(checking, t);
    }
    start();
    ASSERT_OK(openPieView());
    ASSERT_OK(tapButton(2));
    double total = 0;
    const std::vector<std::string> rows = legendRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const std::string& row : rows) {
        EXPECT_NE(row.find("-10.00|33.33%"), std::string::npos) << row;
        total += std::atof(row.substr(row.rfind('|') + 1).c_str());
    }
    EXPECT_NEAR(total, 100, 3 * 0.005);
}

TEST_F(ChartScreensTest, TheRangeCountsItsLastDayAndALastDayBeforeTheFirstShowsNoData)
{
    addSpring();
    start();
    ASSERT_OK(openPieView());
    ASSERT_OK(tapButton(2));
    // The cinema on 20 May is part of a range that ends on that day.
    ASSERT_OK(tapAt(secondSelector));
    const gfx::Rect month = item(u"Jun 2004").rect;
    ASSERT_OK(driver->tap({month.left - 8, month.top + 8})); // the previous month's arrow
    ASSERT_OK(driver->expectText(u"May 2004"));
    ASSERT_OK(pickDay(u"20"));
    EXPECT_EQ(selectorRow(), "06/17/03|05/20/04|Include Transfer");
    const std::vector<std::string> rows = legendRows();
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Cinema|-200.00|20.00%"), rows.end());

    // A last day a year back lies before the first day: nothing matches.
    ASSERT_OK(tapAt(secondSelector));
    ASSERT_OK(driver->tapText(u"May 2004"));
    ASSERT_OK(driver->tapText(u"- Year"));
    ASSERT_OK(driver->expectText(u"May 2003"));
    ASSERT_OK(driver->tapText(u"20")); // selected already: one tap chooses it
    EXPECT_EQ(selectorRow(), "06/17/03|05/20/03|Include Transfer");
    EXPECT_OK(driver->expectText(u"No Data"));
    EXPECT_TRUE(legendRows().empty());
}

TEST_F(ChartScreensTest, TheCategoryListOpensThePieByCategoryForTheChosenAccount)
{
    addSpring();
    start();
    ASSERT_OK(tapButton(0));
    ASSERT_OK(driver->expectText(u"Category List"));
    ASSERT_OK(tapButton(3));
    EXPECT_EQ(graphTitle(), u"Net Expense by Category");
    EXPECT_EQ(titleRow(), "<All Accounts>|Options");
    EXPECT_EQ(program().hostOf().history(), (std::vector<std::int16_t>{0, 3}));

    ASSERT_OK(chooseAt(accountCell, u"Wallet"));
    EXPECT_EQ(titleRow(), "Wallet|Options");
    EXPECT_EQ(legendRows(), (std::vector<std::string>{"Food|-50.00|100.00%"}));
    // By account every account has its slice, whichever was chosen.
    ASSERT_OK(tapButton(0));
    EXPECT_EQ(titleRow(), "Options");
    EXPECT_EQ(legendRows(), (std::vector<std::string>{"Checking|-1450.00|96.67%", "Wallet|-50.00|3.33%"}));
    ASSERT_OK(tapAt(accountCell));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    ASSERT_OK(tapButton(6));
    EXPECT_OK(driver->expectText(u"Category List"));
}

TEST_F(ChartScreensTest, AnAccountDeletedSinceItWasChosenGivesWayToAllAccounts)
{
    addSpring();
    start();
    ASSERT_OK(tapButton(3));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(chooseAt(accountCell, u"Wallet"));
    ASSERT_OK(tapButton(5));
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"AB"));
    ASSERT_OK(chooseAt(accountCell, u"Wallet"));
    ASSERT_OK(tapButton(6));

    ASSERT_OK(driver->expectText(u"Account Summary"));
    ASSERT_OK(pause());
    ASSERT_OK(driver->tapText(u"Wallet"));
    ASSERT_OK(chooseAction(u"Delete Account"));
    ASSERT_OK(driver->tapText(u"Yes"));
    ASSERT_OK(driver->expectNoText(u"Wallet"));

    ASSERT_OK(tapButton(3));
    EXPECT_EQ(titleRow(), "<All Accounts>|Options");
    EXPECT_EQ(legendRows().size(), 3u);
    ASSERT_OK(tapButton(5));
    EXPECT_EQ(titleRow(), "<All Accounts>|Graphs");
    EXPECT_TRUE(chartShows(u"Value Scale = 1000"));
}

TEST_F(ChartScreensTest, WithMoreThanSevenSlicesTheLegendScrollsToTheLastOne)
{
    const Account checking = addAccount(u"Checking", u"Bank");
    for (int i = 1; i <= 9; ++i) {
        Transaction t;
        t.amount = -i;
        t.date = dateOf(2004, 6, 1);
        t.payee = u"Payee " + sys::widen(std::to_string(i));
        addTransaction(checking, t);
    }
    start();
    ASSERT_OK(openPieView());
    ASSERT_OK(tapButton(2));
    const ui::ScrollBar& bar = *program().hostOf().scrollBarA();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 2);
    EXPECT_EQ(legendRows().size(), 7u);
    EXPECT_EQ(legendRows().front(), "Payee 9|-9.00|20.00%");
    // Down to the end: the last slice in the bottom row.
    for (int i = 0; i < 3; ++i)
        ASSERT_OK(tapAt({236 - 6, legendOnDevice.bottom - 4}));
    EXPECT_EQ(legendRows().back(), "Payee 1|-1.00|2.22%");
    EXPECT_EQ(legendRows().size(), 7u);
    // The bar goes with the pie view, and comes back with it.
    ASSERT_OK(tapButton(5));
    EXPECT_FALSE(bar.isVisible());
    ASSERT_OK(tapButton(5));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.position(), 0) << "the legend starts at its top again";

    // By account there is one slice, and no bar.
    ASSERT_OK(tapButton(0));
    EXPECT_FALSE(bar.isVisible());
}
