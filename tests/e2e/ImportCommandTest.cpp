// quorvel-money import of a bank's OFX file as a shell meets it: the preview in its three forms
// changing nothing, the account named once and found again the next time without asking, and
// the refusals of a wrong account or form.

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using qm::testing::runProgram;
using Result = qm::testing::CommandResult;

// Wraps the given transactions in one bank statement for account 12345, so a test varies only the
// rows. The leaf tags (BANKID, ACCTID, ACCTTYPE) stay unclosed, as the SGML form of OFX allows.
std::string statementOf(const std::string& transactions)
{
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM>"
           "<BANKID>021000021<ACCTID>12345<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>" +
           transactions + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

// The two rows differ on purpose. A1 has a decimal comma and a comma inside its payee, and fills
// every field; A2 has a whole amount and neither MEMO nor CHECKNUM, so it shows how absent fields
// are printed.
const std::string june = statementOf("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20040701<TRNAMT>-1234,50<FITID>A1"
                                     "<NAME>Rent, July<MEMO>Flat 3<CHECKNUM>101</STMTTRN>"
                                     "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20040702<TRNAMT>2000<FITID>A2"
                                     "<NAME>Employer</STMTTRN>");

class ImportCommandTest : public ::testing::Test {
protected:
    // Runs before each test body, so the settings are in the environment that the started programs
    // inherit.
    ImportCommandTest()
    {
        environment.set("QUORVEL_MONEY_NOW", "2004-07-17T12:00");
        environment.set("QUORVEL_MONEY_DATE_ORDER", "0");
        environment.set("QUORVEL_MONEY_DATE_SEP", "/");
        environment.set("QUORVEL_MONEY_THOUSANDS_SEP", ",");
        environment.set("TZ", "UTC");
        environment.set("QUORVEL_MONEY_HOME", (scratch.path() / "data").string());
        // Keeps the settings of the user running the tests out of the run.
        environment.set("XDG_CONFIG_HOME", (scratch.path() / "config").string());
        // Each temporary stream closes at the end of its statement, so the file is complete before
        // a program reads it.
        std::ofstream(file("june.ofx"), std::ios::binary) << june;
        std::ofstream(file("checking.qif")) << "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD6/1/04\nT-5.00\nPKiosk\n^\n";
    }
    std::string file(const std::string& name) const { return (scratch.path() / name).string(); }

    qm::testing::TemporaryFolder scratch;
    qm::testing::ScopedEnvironment environment;
};

TEST_F(ImportCommandTest, APreviewChangesNothingAndTheAccountNamedOnceIsFoundAgain)
{
    // Creates the account Checking, which the later --account needs; nothing in it mentions the
    // number 12345.
    ASSERT_EQ(runProgram("import " + file("checking.qif")).exitCode, 0);
    const std::string csvHeader = "Account,Date,Amount,Payee,Reference,Memo,FITID,Duplicate\r\n";
    const Result first = runProgram("import --preview --format csv " + file("june.ofx"));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    // No account is tied to the statement yet, so the rows carry its own number. -1234,50 comes
    // out as -1234.50 and 2000 as 2000.00.
    EXPECT_EQ(first.output, csvHeader + "12345,2004-07-01,-1234.50,\"Rent, July\",101,Flat 3,A1,no\r\n"
                                        "12345,2004-07-02,2000.00,Employer,,,A2,no\r\n");
    // Had the first preview stored its rows, the last column would now read yes.
    EXPECT_EQ(runProgram("import --preview --format csv " + file("june.ofx")).output, first.output)
        << "the first preview held nothing";

    const Result named = runProgram("import --account Checking " + file("june.ofx"));
    EXPECT_EQ(named.exitCode, 0) << named.output;
    EXPECT_EQ(named.output, "Imported 2 transactions, 0 new accounts and 0 new categories from \"" + file("june.ofx") +
                                "\"; accept them on the Import QIF screen.\n");
    // No --account this time: the number 12345 alone must lead to Checking.
    const Result again = runProgram("import --preview --format json " + file("june.ofx"));
    EXPECT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json rows = nlohmann::json::parse(again.output);
    // Must stop the test on failure, because indexing a const JSON array past its end is
    // undefined.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["amount"], "-1234.50");
    EXPECT_EQ(rows[0]["date"], "2004-07-01");
    EXPECT_EQ(rows[0]["duplicate"], "yes") << "the account it went into is found again and holds A1";
    EXPECT_EQ(rows[1]["duplicate"], "yes");
    // A missing number is null here, where the CSV leaves the field empty.
    EXPECT_TRUE(rows[1]["reference"].is_null());

    const Result text = runProgram("import --preview " + file("june.ofx"));
    EXPECT_NE(text.output.find("07/01/04  -1234.50  Rent, July"), std::string::npos) << text.output;

    // An unknown account, an unknown form, and a form given without --preview.
    for (const std::string& wrong : {"import --account Nowhere " + file("june.ofx"),
                                     "import --preview --format xml " + file("june.ofx"),
                                     "import --format csv " + file("june.ofx")}) {
        const Result refused = runProgram(wrong);
        EXPECT_EQ(refused.exitCode, 1) << wrong;
    }
}

} // namespace
