// The CSV files of banks in the shared sample folder beside the project (they are not part of
// it), read as the careful reading in its expected/ folder says: per account the count, the sum,
// the first and last date, and every row's date, amount and payee. The test skips itself when
// the folder is absent.

#include "interchange/CsvStatementReader.h"

#include "platform/sys/LocalTime.h"
#include "platform/sys/TextConversion.h"
#include "tests/support/QifSamples.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

using namespace qm;
using namespace qm::interchange;

namespace {

std::filesystem::path bankSamples() { return qm::testing::bankSamplesFolder(); }

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string isoDate(CalendarDate date)
{
    const std::optional<sys::LocalTime> day = sys::toLocalTime(TimeFromDate(date));
    if (!day || date == 0)
        return "undated";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day->year, day->month, day->day);
    return text;
}

// What a user must say for a sample: the columns of a file without a header, --ignore-balance for
// a file whose balance column breaks (the samples are cut out of longer statements, or their
// balances were made up), and how many rows carry no date ("Pending") and are held undated.
struct SampleNeeds {
    std::string columns;
    bool ignoreBalance = false;
    std::size_t undated = 0;
};

const std::map<std::string, SampleNeeds> needs{
    {"ofxstatement-austrian--easybank-giro.csv", {"account,payee,date,value-date,amount"}},
    {"ofxstatement-dutch--transactie-historie_NL00ASNB9999999999_20220717204133.csv",
     {"date,-,-,payee,-,-,-,-,balance,-,amount,-,-,-,-,reference,-,memo"}},
    {"bank2ynab--CSV_A_20180414_112204.csv", {"", true}},
    {"bank2ynab--MS_JANE_SMITH_01-12-2019_14-12-2019.csv", {"", false, 3}},
};

// One sample against its expected/ file.
void checkSample(const std::string& name, const std::filesystem::path& path)
{
    const nlohmann::json expected = nlohmann::json::parse(readBytes(bankSamples() / "expected" / (name + ".json")));
    const std::string bytes = readBytes(path);
    ASSERT_TRUE(looksLikeCsv(bytes));
    const auto need = needs.find(name);
    CsvOptions options;
    if (need != needs.end() && (!need->second.columns.empty() || need->second.ignoreBalance)) {
        // What the file needs named is refused, saying so, when it is not named.
        EXPECT_FALSE(readCsvStatement(bytes, options).refusal.empty());
        if (!need->second.columns.empty()) {
            EXPECT_EQ(takeCsvColumns(need->second.columns, options), "");
        }
        options.ignoreBalance = need->second.ignoreBalance;
    }
    const BankFileRead read = readCsvStatement(bytes, options);
    ASSERT_EQ(read.refusal, u"");
    ASSERT_EQ(read.statements.size(), expected["accounts"].size());
    std::size_t undated = 0;
    for (const nlohmann::json& account : expected["accounts"]) {
        const std::string id = account["account"] == "default" ? "" : account["account"].get<std::string>();
        const auto statement = std::find_if(read.statements.begin(), read.statements.end(), [&](const auto& s) {
            return sys::toUtf8(s.account.accountId) == id;
        });
        ASSERT_NE(statement, read.statements.end()) << id;
        std::vector<StatementTransaction> dated;
        for (const StatementTransaction& transaction : statement->transactions) {
            if (transaction.date == 0)
                ++undated;
            else
                dated.push_back(transaction);
        }
        ASSERT_EQ(dated.size(), account["count"].get<std::size_t>());
        std::int64_t sum = 0;
        std::string first = "9999", last = "0000";
        for (std::size_t i = 0; i < dated.size(); ++i) {
            const nlohmann::json& row = account["transactions"][i];
            const std::string date = isoDate(dated[i].date);
            EXPECT_EQ(date, row[0].get<std::string>()) << "row " << i;
            EXPECT_EQ(*dated[i].cents, row[1].get<std::int64_t>()) << "row " << i;
            EXPECT_EQ(sys::toUtf8(dated[i].payee), row[2].get<std::string>()) << "row " << i;
            sum += *dated[i].cents;
            first = std::min(first, date);
            last = std::max(last, date);
        }
        EXPECT_EQ(sum, account["sum_cents"].get<std::int64_t>());
        EXPECT_EQ(first, account["first_date"].get<std::string>());
        EXPECT_EQ(last, account["last_date"].get<std::string>());
    }
    EXPECT_EQ(undated, need != needs.end() ? need->second.undated : 0);
}

} // namespace

TEST(CsvSamples, ReadAsExpected)
{
    if (!std::filesystem::is_directory(bankSamples() / "csv"))
        GTEST_SKIP() << "no bank sample folder at " << bankSamples();
    const qm::testing::ScopedRegionalSettings monthFirst("0", ",");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bankSamples() / "csv")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".csv")
            continue;
        SCOPED_TRACE(name);
        ++files;
        checkSample(name, entry.path());
    }
    EXPECT_GT(files, 0u);
}
