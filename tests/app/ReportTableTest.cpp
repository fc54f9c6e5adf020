// The report table's three forms, read back the way their readers would: the CSV by a CSV reader,
// the JSON by a JSON parser, the text as a terminal shows it.

#include "app/ReportTable.h"
#include "tests/app/CsvRows.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace qm::app {
namespace {

using Kind = ReportTable::Kind;

// The date's constructor counts in hours, hence the factor: day 38151 becomes 915624.
CalendarDate dateOn(int daysAfter1900) { return CalendarDate(daysAfter1900 * 24); }

// 2004-06-15 and 2004-07-01 as days after 1900-01-01.
constexpr int june15 = 38151;
constexpr int july1 = 38167;

// Pins the regional settings for each test, so the short dates in the text form don't depend on
// the machine that runs it.
class ReportTableTest : public ::testing::Test {
protected:
    ReportTableTest()
    {
        // Set before ReadRegionalSettings() runs, as the values count only once they are read.
        // Order 1 with a dot puts the day first: 15.06.04.
        environment.set("QUORVEL_MONEY_DATE_ORDER", "1");
        environment.set("QUORVEL_MONEY_DATE_SEP", ".");
        ReadRegionalSettings();
    }
    ~ReportTableTest() override
    {
        // Restored here rather than left to the member's destructor, which runs after this body
        // and so too late for the reread below.
        environment.restore();
        ReadRegionalSettings();
    }

    // Every awkward cell once: quotes, commas, a line break, non-ASCII text, a negative and a
    // large amount (no digit groups), an empty cell and a heading.
    std::string written(ReportFormat format)
    {
        std::ostringstream out;
        ReportTable table(out, format,
                          {{"Date", "date", Kind::Date}, {"Payee", "payee", Kind::Text}, {"Amount", "amount", Kind::Amount}});
        table.addHeading("Checking");
        table.addRow({dateOn(june15), std::string("Bob \"the\" Baker, Ltd"), Amount(-12.5)});
        // The third decimal checks rounding: 1234567.891 is written as 1234567.89.
        table.addRow({dateOn(july1), std::string("Caf\u00e9\nline two"), Amount(1234567.891)});
        table.addRow({std::monostate{}, std::string("Total"), Amount(1234555.39)});
        // EXPECT, because the ASSERT macros return without a value and don't compile in a function
        // that returns a string.
        EXPECT_TRUE(table.finish());
        return out.str();
    }

    testing::ScopedEnvironment environment;
};

TEST_F(ReportTableTest, CsvReadsBackAsWritten)
{
    const std::string document = written(ReportFormat::Csv);
    // Checked on the raw text, since the reader consumes the row ends and its rows no longer show
    // which kind they were.
    EXPECT_NE(document.find("\r\n"), std::string::npos);
    const std::vector<std::vector<std::string>> expected = {
        {"Date", "Payee", "Amount"},
        {"Checking", "", ""},
        {"2004-06-15", "Bob \"the\" Baker, Ltd", "-12.50"},
        {"2004-07-01", "Caf\u00e9\nline two", "1234567.89"},
        {"", "Total", "1234555.39"},
    };
    EXPECT_EQ(testing::readCsv(document), expected);
}

TEST_F(ReportTableTest, JsonIsOneDocumentOfRows)
{
    const nlohmann::json document = nlohmann::json::parse(written(ReportFormat::Json));
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"date": "Checking", "payee": null, "amount": null},
        {"date": "2004-06-15", "payee": "Bob \"the\" Baker, Ltd", "amount": "-12.50"},
        {"date": "2004-07-01", "payee": "Caf\u00e9\nline two", "amount": "1234567.89"},
        {"date": null, "payee": "Total", "amount": "1234555.39"}])");
    EXPECT_EQ(document, expected);
}

TEST_F(ReportTableTest, EmptyTablesAreStillWholeDocuments)
{
    for (const ReportFormat format : {ReportFormat::Csv, ReportFormat::Json, ReportFormat::Text}) {
        std::ostringstream out;
        ReportTable table(out, format, {{"Name", "name", Kind::Text}, {"Amount", "amount", Kind::Amount}});
        EXPECT_TRUE(table.finish());
        if (format == ReportFormat::Json)
            EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::array());
        else
            EXPECT_EQ(out.str(), format == ReportFormat::Csv ? "Name,Amount\r\n" : "Name  Amount\n");
    }
}

TEST_F(ReportTableTest, TextAlignsColumnsWithShortDatesAndLeavesHeadingsAlone)
{
    std::ostringstream out;
    ReportTable table(out, ReportFormat::Text, {{"Date", "date", Kind::Date}, {"Payee", "payee", Kind::Text},
                                                {"Amount", "amount", Kind::Amount}});
    table.addHeading("A heading longer than any cell");
    table.addRow({dateOn(june15), std::string("Caf\u00e9"), Amount(-12.5)});
    table.addRow({dateOn(july1), std::string("Bakery"), Amount(1000)});
    ASSERT_TRUE(table.finish());
    // Widths come from the header and the row cells, not the heading: 8 for the date, 6 for
    // "Bakery", 7 for "1000.00", with two spaces between columns. The accented payee counts as
    // four characters though it takes five bytes in UTF-8, so two spaces of padding, two of gap
    // and one for the right-aligned -12.50 make five.
    EXPECT_EQ(out.str(), "Date      Payee    Amount\n"
                         "A heading longer than any cell\n"
                         "15.06.04  Caf\u00e9     -12.50\n"
                         "01.07.04  Bakery  1000.00\n");
}

TEST_F(ReportTableTest, FormatNames)
{
    EXPECT_EQ(reportFormatNamed("text"), ReportFormat::Text);
    EXPECT_EQ(reportFormatNamed("csv"), ReportFormat::Csv);
    EXPECT_EQ(reportFormatNamed("json"), ReportFormat::Json);
    // Names match by exact case, and an empty name gives no format rather than a default.
    EXPECT_EQ(reportFormatNamed("CSV"), std::nullopt);
    EXPECT_EQ(reportFormatNamed(""), std::nullopt);
}

} // namespace
} // namespace qm::app
