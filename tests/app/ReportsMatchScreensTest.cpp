// The command line's reports against the screens, on one small store: what the register screen,
// the pie's legend and the chart view show for a choice is what register, totals and trend give
// for the same choice, in each of the three forms (the CSV read back by a CSV reader, the JSON by
// a JSON parser, the text split into its columns). The program runs first on the Driver; once it
// has ended and let the store go, the commands run on the same data folder as a shell runs them.

#include "graphs/AxisScale.h"
#include "tests/app/CsvRows.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/ScreenTesting.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

using namespace qm;
using namespace qm::screentest;

namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr gfx::Rect legendOnDevice{4, 21 + 26 + 102, 236, 21 + 26 + 188};
constexpr gfx::Rect chartOnDevice{4, 21 + 26 + 16, 236, 21 + 26 + 188};
constexpr gfx::Point headingCell{204, 38};
constexpr gfx::Point secondSelector{104, 248};

// "2004-06-01" as the screens show it with the fixture's settings (month/day/year): "06/01/04".
std::string shortDate(const std::string& iso)
{
    static const std::regex isoDate("[0-9]{4}-[0-9]{2}-[0-9]{2}");
    return std::regex_match(iso, isoDate) ? iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(2, 2) : iso;
}

std::vector<std::string> withoutEmpty(std::vector<std::string> cells)
{
    std::erase(cells, std::string());
    return cells;
}

class ReportsMatchScreensTest : public ScreenTest {
protected:
    // Checking: a cleared salary with a reference, food, reconciled rent, a transfer to Savings
    // without reference, a split purchase over food and rent, and a deposit without a date (no
    // row, yet in the balance). Savings: the transfer's other half and interest.
    void addStore()
    {
        const Account checking = addAccount(u"Checking", u"Bank");
        const Account savings = addAccount(u"Savings", u"Bank");
        const Category salary = addCategory(u"Salary", u'I');
        const Category food = addCategory(u"Food", u'E');
        const Category rent = addCategory(u"Rent", u'E');
        Transaction pay = entry(dateOf(2004, 3, 1), 1000, u"Employer", salary.id);
        pay.reference = u"101";
        pay.status = statusCleared;
        addTransaction(checking, pay);
        addTransaction(checking, entry(dateOf(2004, 4, 10), -45.5, u"Grocer, \"Fresh\"", food.id));
        Transaction rentPaid = entry(dateOf(2004, 5, 1), -300, u"Landlord", rent.id);
        rentPaid.status = statusReconciled;
        addTransaction(checking, rentPaid);
        Transaction move = entry(dateOf(2004, 5, 20), -200, u"Move");
        move.transferAccountId = savings.id;
        addTransaction(checking, move);
        seed->pendingSplits().Append(Split{0, 1, food.key, -40});
        seed->pendingSplits().Append(Split{0, 2, rent.key, -20});
        addTransaction(checking, entry(dateOf(2004, 6, 1), -60, u"Market"));
        addTransaction(checking, entry(0, 5, u"Undated"));
        addTransaction(savings, entry(dateOf(2004, 6, 10), 2.5, u"Bank", salary.id));
    }
    static Transaction entry(CalendarDate date, Amount amount, std::u16string payee, RecordId categoryId = 0)
    {
        Transaction t;
        t.date = date;
        t.amount = amount;
        t.payee = payee;
        t.categoryId = categoryId;
        return t;
    }

    std::vector<std::string> rowsIn(const gfx::Rect& area) const
    {
        return rowsOf([area](const ui::ScreenItem& item) { return area.contains(item.rect.topLeft()); });
    }
    bool chartShows(std::u16string_view text) const
    {
        for (const ui::ScreenItem& i : driver->items())
            if (i.text == text && chartOnDevice.contains(i.rect.topLeft()))
                return true;
        return false;
    }
    Outcome chooseAt(gfx::Point p, std::u16string_view item)
    {
        if (Outcome tapped = tapAt(p); !tapped.ok())
            return tapped;
        return driver->tapText(item);
    }

    // Ends the program (or the seeding, when it never started), so that the commands may hold
    // the store.
    void endProgram()
    {
        driver.reset();
        seed.reset();
        seedSession.reset();
        volume.reset();
    }
    // Runs the command on the data folder; its standard output alone, or its standard error alone.
    enum class Stream { Output, Error };
    qm::testing::CommandResult run(const std::string& arguments, Stream stream = Stream::Output) const
    {
        const std::string line = std::string(qm::testing::programDir()) + "/quorvel-money --data-dir "
                                 + folder.path().string() + " " + arguments;
        return qm::testing::runShellCommand("(" + line + (stream == Stream::Output ? " 2>/dev/null)" : " 2>&1 >/dev/null)"));
    }

    // The command's standard output in each form, as rows of cells: the CSV through a CSV reader
    // with its header, the JSON's objects through a JSON parser with its keys as the header; the
    // text's lines split at its column gaps, which must hold the CSV's cells less the empty ones,
    // with dates in the short form. Gives the CSV's rows.
    Rows reportRows(const std::string& arguments)
    {
        const qm::testing::CommandResult csv = run(arguments + " --format csv");
        EXPECT_EQ(csv.exitCode, 0) << arguments;
        const Rows rows = qm::testing::readCsv(csv.output);
        if (rows.empty()) {
            ADD_FAILURE() << "no header: " << arguments;
            return rows;
        }

        const qm::testing::CommandResult json = run(arguments + " --format json");
        EXPECT_EQ(json.exitCode, 0) << arguments;
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(json.output);
        EXPECT_EQ(document.size() + 1, rows.size()) << arguments;
        for (std::size_t r = 0; r < document.size() && r + 1 < rows.size(); ++r) {
            std::vector<std::string> cells;
            for (const auto& [key, value] : document[r].items())
                cells.push_back(value.is_null() ? "" : value.get<std::string>());
            EXPECT_EQ(cells, rows[r + 1]) << arguments << " row " << r;
        }

        const qm::testing::CommandResult text = run(arguments);
        EXPECT_EQ(text.exitCode, 0) << arguments;
        std::istringstream lines(text.output);
        std::string textLine;
        for (std::size_t r = 0; std::getline(lines, textLine); ++r) {
            std::vector<std::string> cells;
            static const std::regex gap("  +");
            std::sregex_token_iterator it(textLine.begin(), textLine.end(), gap, -1);
            for (; it != std::sregex_token_iterator(); ++it)
                cells.push_back(*it);
            std::vector<std::string> expected = r < rows.size() ? withoutEmpty(rows[r]) : std::vector<std::string>{};
            for (std::string& cell : expected)
                cell = shortDate(cell);
            EXPECT_EQ(withoutEmpty(cells), expected) << arguments << " line " << r;
        }
        return rows;
    }
};

std::string statusMark(const std::string& status)
{
    return status == "Cleared" ? "C" : status == "Reconciled" ? "R" : "";
}

} // namespace

TEST_F(ReportsMatchScreensTest, TheRegisterGivesTheRowsAndRunningBalancesTheRegisterScreenShows)
{
    addStore();
    start();
    ASSERT_OK(driver->tapText(u"Checking"));
    ASSERT_OK(tapButton(1));
    const std::vector<std::string> shown = listRows();
    endProgram();

    const Rows rows = reportRows("register --account Checking");
    ASSERT_EQ(rows.at(0), (std::vector<std::string>{"Date", "Reference", "Payee", "Category", "Status", "Amount", "Balance"}));
    // The screen's header, then two lines a transaction: date, payee, status, amount; reference,
    // category (or the split mark), balance.
    std::vector<std::string> fromReport = {"Date/Ref|Payee/Category|S/X|Amt/Balance"};
    const auto joined = [](const std::vector<std::string>& cells) {
        std::string text;
        for (const std::string& cell : withoutEmpty(cells))
            text += (text.empty() ? "" : "|") + cell;
        return text;
    };
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& c = rows[r];
        fromReport.push_back(joined({shortDate(c[0]), c[2], statusMark(c[4]), c[5]}));
        fromReport.push_back(joined({c[1], c[3], c[6]}));
    }
    EXPECT_EQ(fromReport, shown);
    // The undated deposit has no row, yet runs in the balance: the last balance is the account's.
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back()[6], "399.50");
}

TEST_F(ReportsMatchScreensTest, EveryAccountsRegisterNamesTheAccountsAndRunsOneBalanceOverThem)
{
    addStore();
    start();
    ASSERT_OK(driver->tapText(u"Checking"));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(tapAt(gfx::Point{88, 38}));
    ASSERT_OK(driver->tapText(u"<All Accounts>"));
    const std::vector<std::string> shown = listRows();
    endProgram();

    const Rows rows = reportRows("register");
    ASSERT_EQ(rows.at(0).at(0), "Account");
    std::vector<std::string> balances;
    for (std::size_t r = 1; r < rows.size(); ++r)
        balances.push_back(rows[r][7]);
    std::vector<std::string> shownBalances;
    // Every second line of a transaction ends with the running balance.
    for (std::size_t i = 2; i < shown.size(); i += 2)
        shownBalances.push_back(shown[i].substr(shown[i].rfind('|') + 1));
    EXPECT_EQ(balances, shownBalances);
    EXPECT_EQ(rows.size(), 8u) << "seven dated transactions, the transfer's halves in both accounts";
}

TEST_F(ReportsMatchScreensTest, TotalsGiveThePieLegendsEntriesAmountsAndShares)
{
    addStore();
    start();
    ASSERT_OK(choose(u"Views", u"Pie Charts"));
    const std::vector<std::string> byAccount = rowsIn(legendOnDevice);
    ASSERT_OK(tapButton(1));
    const std::vector<std::string> byCategory = rowsIn(legendOnDevice);
    endProgram();

    const struct {
        std::string arguments;
        std::vector<std::string> shown;
    } cases[] = {
        // The pie starts with net expense by account over the year up to today, transfers included.
        {"totals --by account --flow net-expense --transfers", byAccount},
        {"totals --by category --flow net-expense --transfers", byCategory},
    };
    for (const auto& c : cases) {
        const Rows rows = reportRows(c.arguments);
        ASSERT_GE(rows.size(), 2u) << c.arguments;
        std::vector<std::string> fromReport;
        for (std::size_t r = 1; r + 1 < rows.size(); ++r)
            fromReport.push_back(rows[r][0] + "|" + rows[r][1] + "|" + (rows[r][2].empty() ? "NA" : rows[r][2] + "%"));
        EXPECT_EQ(fromReport, c.shown) << c.arguments;
        EXPECT_EQ(rows.back()[0], "Total");
    }
}

TEST_F(ReportsMatchScreensTest, TrendGivesThePeriodsAndValuesTheChartDraws)
{
    addStore();
    start();
    ASSERT_OK(choose(u"Views", u"Bar Charts"));
    struct Shown {
        std::string arguments;
        std::vector<std::u16string> texts;
    };
    std::vector<Shown> charts;
    const auto remember = [&](std::string arguments) {
        std::vector<std::u16string> texts;
        for (const ui::ScreenItem& i : driver->items())
            if (chartOnDevice.contains(i.rect.topLeft()))
                texts.push_back(i.text);
        charts.push_back({std::move(arguments), texts});
    };
    // The chart starts with the net worth, weekly, 91 days back from the end of today.
    remember("trend --of net-worth --period week");
    ASSERT_OK(chooseAt(headingCell, u"Income vs Expense"));
    ASSERT_OK(chooseAt(secondSelector, u"Monthly"));
    remember("trend --of income-expense --period month --transfers");
    endProgram();

    for (const Shown& chart : charts) {
        const Rows rows = reportRows(chart.arguments);
        ASSERT_EQ(rows.size(), 14u) << chart.arguments << ": the chart's thirteen periods";
        const auto shows = [&](const std::string& text) {
            return std::find(chart.texts.begin(), chart.texts.end(), sys::fromUtf8(text)) != chart.texts.end();
        };
        // The chart writes the start of every third period under its bar, as far as there is room.
        for (std::size_t k = 1; k <= 10; k += 3)
            EXPECT_TRUE(shows(shortDate(rows[k][0]))) << chart.arguments << " period " << k;
        // Its scale comes from the extremes of what it draws: the single value, or the highest
        // income and the lowest expense.
        const bool two = rows[0].size() == 4;
        double highest = 0, lowest = 0;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const double high = std::stod(rows[k][1]);
            const double low = std::stod(rows[k][two ? 2 : 1]);
            highest = k == 1 ? high : std::max(highest, high);
            lowest = k == 1 ? low : std::min(lowest, low);
        }
        const graphs::AxisScale scale = graphs::axisScale(lowest, highest);
        EXPECT_TRUE(shows("Value Scale = " + std::to_string((long long)std::trunc(scale.step)))) << chart.arguments;
    }
}

TEST_F(ReportsMatchScreensTest, DatesReadInBothFormsAndLimitTheRowsWhileTheBalanceRunsOn)
{
    addStore();
    endProgram();
    // June 2004 in ISO and in the short form of the fixture (month/day/year).
    const std::string iso = run("register --account Checking --from 2004-05-02 --to 2004-06-01 --format csv").output;
    EXPECT_EQ(run("register --account Checking --from 05/02/04 --to 06/01/04 --format csv").output, iso);
    const Rows rows = qm::testing::readCsv(iso);
    ASSERT_EQ(rows.size(), 3u) << iso;
    EXPECT_EQ(rows[1][0], "2004-05-20");
    EXPECT_EQ(rows[1][6], "459.50") << "the rows before the range count in the balance";
    EXPECT_EQ(rows[2][0], "2004-06-01") << "--to counts its whole day";

    // The split purchase's lines under it: category and amount only.
    const Rows split = qm::testing::readCsv(
        run("register --account Checking --from 2004-06-01 --splits --format csv").output);
    const Rows expected = {{"Date", "Reference", "Payee", "Category", "Status", "Amount", "Balance"},
                           {"2004-06-01", "", "Market", "SP", "Pending", "-60.00", "399.50"},
                           {"", "", "", "Food", "", "-40.00", ""},
                           {"", "", "", "Rent", "", "-20.00", ""}};
    EXPECT_EQ(split, expected);
}

TEST_F(ReportsMatchScreensTest, TheHeldRegisterListsWhatAnImportLeftWithItsDuplicates)
{
    addStore();
    endProgram();
    const std::string qif = (folder.path() / "bank.qif").string();
    std::ofstream(qif) << "!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
                          "D3/1'4\nT1000.00\nN101\nPEmployer\n^\nD6/12'4\nT-9.99\nPKiosk\n^\n";
    ASSERT_EQ(run("import " + qif).exitCode, 0);
    const Rows rows = qm::testing::readCsv(run("register --held --format csv").output);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].back(), "Duplicate");
    EXPECT_EQ(rows[1][3], "Employer");
    EXPECT_EQ(rows[1].back(), "yes") << "the salary is already in the register";
    EXPECT_EQ(rows[2][3], "Kiosk");
    EXPECT_EQ(rows[2].back(), "");
    // The register itself has not changed.
    EXPECT_EQ(qm::testing::readCsv(run("register --format csv").output).size(), 8u);
}

TEST_F(ReportsMatchScreensTest, BalancesComeInEveryForm)
{
    addStore();
    endProgram();
    const Rows csv = qm::testing::readCsv(run("balances --format csv").output);
    const Rows expected = {{"Name", "Type", "Current Balance"}, {"Banking", "", ""},
                           {"Checking", "Bank", "399.50"},      {"Savings", "Bank", "202.50"},
                           {"Sub total", "", "602.00"},          {"Total", "", "602.00"}};
    EXPECT_EQ(csv, expected);
    const nlohmann::json json = nlohmann::json::parse(run("balances --format json").output);
    EXPECT_EQ(json.at(2).at("name"), "Savings");
    EXPECT_EQ(json.at(2).at("balance"), "202.50");
    EXPECT_EQ(run("balances").output, "Name         Type  Current Balance\n"
                                      "Banking\n"
                                      "  Checking   Bank           399.50\n"
                                      "  Savings    Bank           202.50\n"
                                      "  Sub total                 602.00\n"
                                      "Total                       602.00\n");
}

// A line that is not understood exits 2, an account that is not there 1; either way a message on
// standard error and nothing on standard output.
TEST_F(ReportsMatchScreensTest, WrongLinesAndUnknownAccountsSayWhyAndWriteNothing)
{
    addStore();
    endProgram();
    const struct {
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {"register --from 2004-13-01", 2, "--from takes a date such as 2024-01-31 or 06/15/04, not \"2004-13-01\""},
        {"register --to 07/40/04", 2, "--to takes a date such as 2024-01-31 or 06/15/04, not \"07/40/04\""},
        {"register --from yesterday", 2, "--from takes a date"},
        {"totals --from 2004-07-10 --to 2004-07-01", 2, "--from 2004-07-10 lies after --to 2004-07-01"},
        {"register --format xml", 2, "--format takes text, csv or json, not \"xml\""},
        {"trend --of pie --period week", 2, "--of takes net-worth, balance, income-expense-trend"},
        {"trend --period week", 2, "trend needs --of"},
        {"trend --of net-worth", 2, "trend needs --period"},
        {"trend --of net-worth --period fortnight", 2, "--period takes day, week, month or quarter"},
        {"trend --of net-worth --period week --account Checking", 2, "net-worth counts every account"},
        {"totals --by month", 2, "--by takes account, category or payee"},
        {"totals --flow profit", 2, "--flow takes income, expense, net-income or net-expense"},
        {"register --account Nowhere", 1, "there is no account named \"Nowhere\"."},
        {"totals --by category --account Nowhere", 1, "there is no account named \"Nowhere\"."},
        {"trend --of balance --period week --account Nowhere", 1, "there is no account named \"Nowhere\"."},
    };
    for (const auto& c : cases) {
        const qm::testing::CommandResult output = run(c.arguments);
        EXPECT_EQ(output.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(output.output, "") << c.arguments;
        const std::string error = run(c.arguments, Stream::Error).output;
        EXPECT_TRUE(error.starts_with("quorvel-money: " + c.message)) << c.arguments << ": " << error;
        EXPECT_EQ(error.find("Try 'quorvel-money --help'.") != std::string::npos, c.exitCode == 2) << c.arguments;
    }
}
