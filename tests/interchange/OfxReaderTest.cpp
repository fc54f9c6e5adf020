// The OFX reader against the smallest file that shows each difficulty banks give it: the forms
// of a transaction's values (a table), the shapes of files (headers, SGML and XML, several and
// investment statements), refusals, and text in the encoding the bytes really have.

#include "interchange/OfxReader.h"

#include "platform/sys/TextConversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace qm;
using namespace qm::interchange;

namespace {

// An SGML file of one checking statement holding the given transaction elements.
std::string sgmlStatement(const std::string& transactions)
{
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n"
           "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS></SIGNONMSGSRSV1>"
           "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD"
           "<BANKACCTFROM><BANKID>021000021<ACCTID>12345<ACCTTYPE>CHECKING</BANKACCTFROM>"
           "<BANKTRANLIST><DTSTART>20240101<DTEND>20240201\r\n" +
           transactions + "</BANKTRANLIST><LEDGERBAL><BALAMT>10.00<DTASOF>20240201</LEDGERBAL></STMTRS>"
                          "</STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

// The values have no closing tags, as SGML allows: a value runs to the next tag. The line break at
// the end puts whatever follows on a new line.
std::string transaction(const std::string& fields) { return "<STMTTRN><TRNTYPE>DEBIT" + fields + "</STMTTRN>\r\n"; }

// One row of the table: the elements placed in a single STMTTRN and what the reader must make of
// them. In a row whose cents are nullopt the date and payee are not compared, since no transaction
// is held.
struct ValueCase {
    const char* name;
    std::string fields;
    // 0 is the expected result for a date that is missing, empty or not in the calendar; such a
    // transaction is still held, with its amount and payee.
    CalendarDate date;
    std::optional<std::int64_t> cents; // nullopt: left out for its amount
    std::u16string payee;
};

TEST(OfxReader, ReadsEachFormOfATransactionsValues)
{
    const CalendarDate jan31 = DateOfDay(2024, 1, 31);
    // The offset rows would fail if times were converted to UTC: 23:59:59 at -5 is already 1
    // February there, and 00:00 at +14 is still 30 January. The rounding rows work on cents:
    // 197.1050 is 19710.5 cents and goes to 19711, sign kept, while 115.8349 is 11583.49 cents and
    // goes to 11583. In 1.234,56 the last mark is the decimal one, which leaves the point as a
    // digit group.
    const ValueCase cases[] = {
        {"plain", "<DTPOSTED>20240131<TRNAMT>-1.50<NAME>Shop", jan31, -150, u"Shop"},
        {"a late hour west of Greenwich stays on its day", "<DTPOSTED>20240131235959.000[-5:EST]<TRNAMT>1<NAME>A",
         jan31, 100, u"A"},
        {"an early hour east of Greenwich stays on its day", "<DTPOSTED>20240131000000[+14:LINT]<TRNAMT>1<NAME>A",
         jan31, 100, u"A"},
        {"decimal comma", "<DTPOSTED>20240131<TRNAMT>-530,86<NAME>A", jan31, -53086, u"A"},
        {"one decimal", "<DTPOSTED>20240131<TRNAMT>2.5<NAME>A", jan31, 250, u"A"},
        {"four decimals round half away from zero", "<DTPOSTED>20240131<TRNAMT>-00000000000197.1050<NAME>A", jan31,
         -19711, u"A"},
        {"four decimals round down", "<DTPOSTED>20240131<TRNAMT>+115.8349<NAME>A", jan31, 11583, u"A"},
        {"digit groups beside a decimal mark", "<DTPOSTED>20240131<TRNAMT>1.234,56<NAME>A", jan31, 123456, u"A"},
        {"the bound itself", "<DTPOSTED>20240131<TRNAMT>999999999.99<NAME>A", jan31, 99999999999, u"A"},
        {"beyond the bound", "<DTPOSTED>20240131<TRNAMT>1000000000.00<NAME>A", jan31, std::nullopt, u"A"},
        {"no amount", "<DTPOSTED>20240131<NAME>A", jan31, std::nullopt, u"A"},
        {"an amount that does not read", "<DTPOSTED>20240131<TRNAMT>12a<NAME>A", jan31, std::nullopt, u"A"},
        {"no such day", "<DTPOSTED>20240230<TRNAMT>1<NAME>A", 0, 100, u"A"},
        {"an empty date", "<DTPOSTED><TRNAMT>1<NAME>A", 0, 100, u"A"},
        {"no date", "<TRNAMT>1<NAME>A", 0, 100, u"A"},
        {"the name of a payee aggregate", "<DTPOSTED>20240131<TRNAMT>1<PAYEE><NAME>Payee Ltd<ADDR1>1 Road</PAYEE>",
         jan31, 100, u"Payee Ltd"},
        {"character references and a raw ampersand", "<DTPOSTED>20240131<TRNAMT>1<NAME>A&amp;B &#233; C&D", jan31, 100,
         u"A&B \u00e9 C&D"},
        {"closing tags of values (XML)", "<DTPOSTED>20240131</DTPOSTED><TRNAMT>1</TRNAMT><NAME>A</NAME>", jan31, 100,
         u"A"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BankFileRead read = readOfx(sgmlStatement(transaction(c.fields)));
        // This holds for the left-out rows too: a file whose only transaction was dropped is not
        // refused. A failed ASSERT ends the whole test, so the rows after it do not run; the
        // indexing below depends on that.
        ASSERT_EQ(read.refusal, u"");
        ASSERT_EQ(read.statements.size(), 1u);
        const auto& held = read.statements[0].transactions;
        if (!c.cents) {
            EXPECT_TRUE(held.empty());
            // The rows left out for size and those with no readable amount share this branch, so
            // the sum of both counters is checked: the transaction must be counted once, not
            // dropped silently and not counted twice.
            EXPECT_EQ(read.leftOutBeyondBound + read.leftOutWithoutAmount, 1u);
            continue;
        }
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].date, c.date);
        EXPECT_EQ(held[0].cents, c.cents);
        EXPECT_EQ(held[0].payee, c.payee);
    }
}

TEST(OfxReader, TakesTheBanksIdMemoAndChequeNumberAndKeepsTheStatementsAccount)
{
    // The BANKACCTTO block reuses the tags BANKID, ACCTID and ACCTTYPE inside the transaction. A
    // reader that took these tags wherever they occur would overwrite the statement's account with
    // 999, OTHER and SAVINGS.
    const BankFileRead read = readOfx(sgmlStatement(
        transaction("<DTPOSTED>20240131<TRNAMT>-20<FITID>F-1<NAME>Shop<MEMO>Card 1234<CHECKNUM>0042"
                    "<BANKACCTTO><BANKID>999<ACCTID>OTHER<ACCTTYPE>SAVINGS</BANKACCTTO>")));
    ASSERT_EQ(read.statements.size(), 1u);
    EXPECT_EQ(read.statements[0].account, (StatementAccount{u"021000021", u"12345", u"CHECKING"}));
    const StatementTransaction& t = read.statements[0].transactions.at(0);
    EXPECT_EQ(t.fitid, u"F-1");
    EXPECT_EQ(t.memo, u"Card 1234");
    // The cheque number is kept as text, so its leading zeros survive.
    EXPECT_EQ(t.reference, u"0042");
    // The line is where the transaction starts in the whole file, counted from 1 with the header
    // included: six lines come before it in sgmlStatement.
    EXPECT_EQ(t.line, 7u);
}

TEST(OfxReader, ReadsXmlFilesAndFilesWithoutHeaderOrLineBreaks)
{
    // The three files hold the same account and amount, so one set of checks serves them all. This
    // one indents its elements, so the white space between tags must not end up in values, and it
    // writes the amount with a decimal comma.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
                            "<OFX>\n <BANKMSGSRSV1>\n  <STMTTRNRS>\n   <STMTRS>\n    <BANKACCTFROM>\n"
                            "     <BANKID>1</BANKID>\n     <ACCTID>2</ACCTID>\n     <ACCTTYPE>SAVINGS</ACCTTYPE>\n"
                            "    </BANKACCTFROM>\n    <BANKTRANLIST>\n     <STMTTRN>\n      <DTPOSTED>20240131</DTPOSTED>\n"
                            "      <TRNAMT>-200,00</TRNAMT>\n     </STMTTRN>\n    </BANKTRANLIST>\n   </STMTRS>\n"
                            "  </STMTTRNRS>\n </BANKMSGSRSV1>\n</OFX>\n";
    // The header's keys run together with no line break between them, and the first tag follows
    // directly, so the header's end can be found only from the tag.
    const std::string oneLine = "OFXHEADER:100DATA:OFXSGMLVERSION:102<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
                                "<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>SAVINGS</BANKACCTFROM><BANKTRANLIST>"
                                "<STMTTRN><DTPOSTED>20240131<TRNAMT>-200.00</STMTTRN></BANKTRANLIST></STMTRS>"
                                "</STMTTRNRS></BANKMSGSRSV1></OFX>";
    const std::string noHeader = "\r\n\r\n" + oneLine.substr(oneLine.find("<OFX>"));
    for (const std::string& file : {xml, oneLine, noHeader}) {
        SCOPED_TRACE(file.substr(0, 40));
        EXPECT_TRUE(looksLikeOfx(file));
        const BankFileRead read = readOfx(file);
        ASSERT_EQ(read.statements.size(), 1u);
        EXPECT_EQ(read.statements[0].account, (StatementAccount{u"1", u"2", u"SAVINGS"}));
        ASSERT_EQ(read.statements[0].transactions.size(), 1u);
        EXPECT_EQ(read.statements[0].transactions[0].cents, -20000);
    }
    // QIF and CSV text must not be claimed as OFX.
    EXPECT_FALSE(looksLikeOfx("!Type:Bank\nD1/1/24\nT-1\n^\n"));
    EXPECT_FALSE(looksLikeOfx("Date,Amount\n2024-01-31,-1\n"));
}

TEST(OfxReader, ReadsEveryStatementAndOnlyTheCashOfAnInvestmentStatement)
{
    // The card accounts have no ACCTTYPE and no bank id, so the expected type is supplied by the
    // reader and the bank id stays empty. The purchase in BUYMF has a TOTAL but no STMTTRN; the
    // interest is wrapped in INVBANKTRAN and does have one.
    const std::string file =
        "<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CCACCTFROM><ACCTID>4444</CCACCTFROM><BANKTRANLIST>"
        "<STMTTRN><DTPOSTED>20240105<TRNAMT>-5</STMTTRN></BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS>"
        "<CCSTMTTRNRS><CCSTMTRS><CCACCTFROM><ACCTID>5555</CCACCTFROM><BANKTRANLIST></BANKTRANLIST></CCSTMTRS>"
        "</CCSTMTTRNRS></CREDITCARDMSGSRSV1><INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><INVACCTFROM>"
        "<BROKERID>broker.com<ACCTID>X1</INVACCTFROM><INVTRANLIST>"
        "<BUYMF><INVBUY><INVTRAN><FITID>T1<DTTRADE>20240110</INVTRAN><TOTAL>-1000</INVBUY></BUYMF>"
        "<INVBANKTRAN><STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240111<TRNAMT>25.00<FITID>C1<NAME>Interest</STMTTRN>"
        "<SUBACCTFUND>CASH</INVBANKTRAN></INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1></OFX>";
    const BankFileRead read = readOfx(file);
    ASSERT_EQ(read.refusal, u"");
    ASSERT_EQ(read.statements.size(), 3u);
    EXPECT_EQ(read.statements[0].account, (StatementAccount{u"", u"4444", u"CREDITCARD"}));
    EXPECT_EQ(read.statements[0].transactions.size(), 1u);
    EXPECT_EQ(read.statements[1].account.accountId, u"5555");
    // A statement with an empty list keeps its place in the result and causes no refusal, because
    // other statements in the file hold transactions.
    EXPECT_TRUE(read.statements[1].transactions.empty());
    EXPECT_EQ(read.statements[2].account, (StatementAccount{u"broker.com", u"X1", u"INVESTMENT"}));
    // One, not two: the fund purchase of -1000 must not appear as a cash transaction.
    ASSERT_EQ(read.statements[2].transactions.size(), 1u);
    EXPECT_EQ(read.statements[2].transactions[0].payee, u"Interest");
}

TEST(OfxReader, RefusesAnErrorResponseAndStatementsWithoutTransactions)
{
    // The sign-on succeeds with code 0 and the error sits in the statement's own STATUS, so
    // looking at the first status alone would miss it. The message and the code both go into the
    // refusal.
    const std::string error = "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
                              "</SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>2000"
                              "<SEVERITY>ERROR<MESSAGE>General Server Error</STATUS></STMTTRNRS></BANKMSGSRSV1></OFX>";
    EXPECT_EQ(readOfx(error).refusal, u"The bank answered with an error instead of a statement: General Server "
                                      u"Error (code 2000). Nothing was imported.");
    // These two refusals differ: here a statement exists but its list is empty, while in the next
    // check there is no statement at all.
    EXPECT_EQ(readOfx(sgmlStatement("")).refusal, u"The file's statements hold no transactions. Nothing was imported.");
    EXPECT_EQ(readOfx("<OFX></OFX>").refusal, u"The file holds no statement. Nothing was imported.");
    // Only transactions beyond the bound: not refused, so the import can say what it left out.
    const BankFileRead beyond = readOfx(sgmlStatement(transaction("<DTPOSTED>20240131<TRNAMT>1e12")));
    EXPECT_EQ(beyond.refusal, u"");
    // An amount written with an exponent counts as one that does not read, like 12a in the table,
    // and so not in leftOutBeyondBound.
    EXPECT_EQ(beyond.leftOutWithoutAmount, 1u);
}

TEST(OfxReader, ReadsUtf8BytesUnderACodePageHeaderAndCodePageBytesAsTheCodePage)
{
    // C3 A9 is é in UTF-8 but would be two characters in code page 1252, which the header names.
    // The payee is copied into a string of its own because the result of readOfx is gone at the
    // end of the statement.
    const std::u16string utf8 = readOfx(sgmlStatement(transaction("<DTPOSTED>20240131<TRNAMT>1<NAME>Caf\xC3\xA9")))
                                    .statements.at(0).transactions.at(0).payee;
    EXPECT_EQ(utf8, u"Caf\u00e9");
    // E0 opens a three-byte sequence in UTF-8, but a tag follows it here, so the bytes are not
    // valid UTF-8 and the code page applies, where E0 is à.
    const std::u16string cp1252 = readOfx(sgmlStatement(transaction("<DTPOSTED>20240131<TRNAMT>1<NAME>Virement \xE0")))
                                      .statements.at(0).transactions.at(0).payee;
    EXPECT_EQ(cp1252, u"Virement \u00e0");
}

} // namespace
