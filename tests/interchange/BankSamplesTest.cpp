// Real OFX, QFX and QBO files of banks and card issuers, read from the shared sample folder beside
// the project when it is there (the files are not part of it), against what expected/ says a
// careful reading finds in each: per statement its account, count, sum, and every transaction's
// date, cents and payee. A file whose statements hold nothing is refused.

#include "interchange/OfxReader.h"

#include "platform/sys/TextConversion.h"
#include "tests/support/QifSamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

using namespace qm;
using namespace qm::interchange;

namespace {

using qm::testing::bankSamplesFolder;

// Read in binary, so that line ends and bytes outside ASCII reach the reader as they are in the
// file.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A null becomes 0, the value of a transaction without a date. Otherwise the text must be laid out
// as YYYY-MM-DD: "2010-01-31" is cut at 0, 5 and 8 into 2010, 1 and 31.
CalendarDate dateOf(const nlohmann::json& value)
{
    if (value.is_null())
        return 0;
    const std::string iso = value.get<std::string>();
    return DateOfDay(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2)));
}

// Null and empty text compare equal here, so a field the expectation leaves out must be read as
// empty.
std::string textOf(const nlohmann::json& value) { return value.is_null() ? std::string() : value.get<std::string>(); }

// Gives an empty list when the folder is absent, which the test takes as the sign to skip itself.
std::vector<std::filesystem::path> ofxSamples()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = bankSamplesFolder() / "ofx";
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes the samples run in the same order
    // each time.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(BankSamples, OfxFilesReadAsExpectedSays)
{
    const std::vector<std::filesystem::path> files = ofxSamples();
    if (files.empty())
        GTEST_SKIP() << "no OFX samples at " << bankSamplesFolder() / "ofx";
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = bytesOf(file);
        ASSERT_TRUE(looksLikeOfx(bytes));
        // The expectation's name keeps the sample's own extension: a.ofx is checked against
        // a.ofx.json.
        const nlohmann::json expected =
            nlohmann::json::parse(bytesOf(bankSamplesFolder() / "expected" / (file.filename().string() + ".json")));
        const BankFileRead read = readOfx(bytes);
        const nlohmann::json& accounts = expected["accounts"];
        // Summed over all accounts, since one empty statement beside a filled one is no ground for
        // refusal.
        std::size_t expectedTransactions = 0;
        for (const nlohmann::json& account : accounts)
            expectedTransactions += account["count"].get<std::size_t>();
        if (expectedTransactions == 0) {
            // Only the presence of a reason is checked, not its wording, and the statements are
            // not looked at.
            EXPECT_FALSE(read.refusal.empty());
            continue;
        }
        ASSERT_EQ(read.refusal, u"");
        // Statements are paired with the expected accounts by position, so the counts must agree
        // before the loop indexes both. The count of transactions is asserted below for the same
        // reason.
        ASSERT_EQ(read.statements.size(), accounts.size());
        for (std::size_t s = 0; s < accounts.size(); ++s) {
            const nlohmann::json& account = accounts[s];
            const BankStatement& statement = read.statements[s];
            SCOPED_TRACE("statement " + std::to_string(s));
            EXPECT_EQ(sys::toUtf8(statement.account.accountId), textOf(account["account"]["acctid"]));
            EXPECT_EQ(sys::toUtf8(statement.account.type), textOf(account["account"]["type"]));
            const nlohmann::json& transactions = account["transactions"];
            ASSERT_EQ(statement.transactions.size(), transactions.size());
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < transactions.size(); ++i) {
                const StatementTransaction& t = statement.transactions[i];
                // Each expected transaction is an array of date, cents and payee, in that order.
                EXPECT_EQ(t.date, dateOf(transactions[i][0])) << "transaction " << i;
                // An amount that could not be read counts as 0, here and in the sum, so it shows
                // up as a mismatch unless 0 is expected.
                EXPECT_EQ(t.cents.value_or(0), transactions[i][1].get<std::int64_t>()) << "transaction " << i;
                EXPECT_EQ(sys::toUtf8(t.payee), textOf(transactions[i][2])) << "transaction " << i;
                sum += t.cents.value_or(0);
            }
            EXPECT_EQ(sum, account["sum_cents"].get<std::int64_t>());
            // Not every expectation has this part, and indexing a const json object by a key it
            // lacks is not allowed, so its presence is tested first. Its rows run parallel to the
            // transactions.
            if (account.contains("detail"))
                for (std::size_t i = 0; i < transactions.size(); ++i) {
                    EXPECT_EQ(sys::toUtf8(statement.transactions[i].fitid), textOf(account["detail"][i]["fitid"]));
                    EXPECT_EQ(sys::toUtf8(statement.transactions[i].memo), textOf(account["detail"][i]["memo"]));
                    EXPECT_EQ(sys::toUtf8(statement.transactions[i].reference),
                              textOf(account["detail"][i]["checknum"]));
                }
        }
    }
}

} // namespace
