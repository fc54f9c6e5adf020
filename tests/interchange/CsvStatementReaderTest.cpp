// The CSV reader on the smallest files that show each thing banks do: the separators, quoting and
// its damage, line ends, lines above the header and below the rows, header names in the languages
// banks write, the forms of dates and amounts decided per file, the balance column, and what the
// reader refuses and how it says so.

#include "interchange/CsvStatementReader.h"

#include "interchange/CsvValueForms.h"
#include "platform/sys/LocalTime.h"
#include "platform/sys/TextConversion.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace qm;
using namespace qm::interchange;

namespace {

// A date of 0 is how the reader hands over a row whose date it could not read: the row dated
// "Pending" is expected as "undated 100 Shop||", kept with its amount instead of dropped.
std::string isoDate(CalendarDate date)
{
    const std::optional<sys::LocalTime> day = sys::toLocalTime(TimeFromDate(date));
    if (!day || date == 0)
        return "undated";
    // Ten characters and the closing NUL fit a four-digit year; snprintf cuts anything longer
    // instead of writing past the array.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day->year, day->month, day->day);
    return text;
}

// One line a transaction: date, cents, payee|memo|reference; an account line before each
// statement of a named account; remarks, counts and the refusal after.
std::string dump(const BankFileRead& read)
{
    std::string text;
    for (const BankStatement& statement : read.statements) {
        // A file that names no account yields a statement with an empty id and so no account line,
        // which is why most expected texts begin with a date.
        if (!statement.account.accountId.empty())
            text += "account " + sys::toUtf8(statement.account.accountId) + "\n";
        // The cents are dereferenced without a test, so this relies on the reader handing over
        // transactions only with an amount; a row without one is expected in the counts below
        // instead.
        for (const StatementTransaction& t : statement.transactions)
            text += isoDate(t.date) + " " + std::to_string(*t.cents) + " " + sys::toUtf8(t.payee) + "|"
                    + sys::toUtf8(t.memo) + "|" + sys::toUtf8(t.reference) + "\n";
    }
    for (const std::u16string& remark : read.remarks)
        text += "remark: " + sys::toUtf8(remark) + "\n";
    // Both counts are printed as soon as one is set, so a case that expects only one kind of loss
    // also pins the other at 0.
    if (read.leftOutWithoutAmount || read.leftOutBeyondBound)
        text += "left out: " + std::to_string(read.leftOutWithoutAmount) + " without amount, "
                + std::to_string(read.leftOutBeyondBound) + " beyond the bound\n";
    // An empty refusal means the file was read. The refused cases expect this line alone, so they
    // also prove that no transaction came along with the refusal.
    if (!read.refusal.empty())
        text += "refused: " + sys::toUtf8(read.refusal) + "\n";
    return text;
}

// The file is held as bytes, not as decoded text, because telling the encoding is part of what is
// tested: one case is UTF-8 with a byte-order mark, another has single bytes such as \xE4 that are
// not valid UTF-8.
struct ReaderCase {
    const char* name;
    std::string file;
    std::string expected;
    // Null lets the reader find the columns by itself; otherwise the text is taken as the command
    // line would give it. Both last members have defaults so that the table's rows can leave them
    // out.
    const char* columns = nullptr;
    bool ignoreBalance = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReaderCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class CsvReaderCases : public ::testing::TestWithParam<ReaderCase> {
protected:
    // GoogleTest builds a new fixture for each case, so the settings are in place before its body
    // runs. Files whose dates fit two orders, such as 01/01/2024 and 01/02/2024 in
    // DatedBalanceLinesAreNoTransactions, thus do not depend on the machine that runs the tests.
    qm::testing::ScopedRegionalSettings monthFirst_{"0", ","};
};

const std::string refusalOfBalance = "refused: The amounts of this file do not reproduce its balance column: the row on "
                                     "line 3 is the first that disagrees. Name its columns (import FILE --columns "
                                     "date,payee,amount,... --date-format DD.MM.YYYY --decimal ,), or read it anyway: "
                                     "import FILE --ignore-balance\n";

// A hex escape takes in every hex digit that follows, so literals are split where the next letter
// is one, as in "\xC3\xA9" "bit". In the balance cases the column may hold the sum after each row
// or before it: newest first, A starts from 100.00, B from 90.00 and C from 95.00. Signs are
// turned only on proof: from 90.00 an amount of -5.00 gives 85.00, but +5.00 gives the 95.00 of
// the file, and -1.00 then its 94.00.
const ReaderCase readerCases[] = {
    {"CommaIsoDatesEnglish", "Date,Description,Amount,Check Number\n2024-01-02,Shop,-12.50,101\n2024-01-03,Pay,1000,\n",
     "2024-01-02 -1250 Shop||101\n2024-01-03 100000 Pay||\n"},
    {"SemicolonGermanDecimalCommaBomCrLf",
     "\xEF\xBB\xBF" "Buchungstag;Wertstellung;Zahlungsempf\xC3\xA4nger;Verwendungszweck;Betrag (\xE2\x82\xAC)\r\n"
     "02.01.2024;03.01.2024;Miete GmbH;Januar;-1.234,56\r\n03.01.2024;03.01.2024;Lohn;;2.000\r\n",
     "2024-01-02 -123456 Miete GmbH|Januar|\n2024-01-03 200000 Lohn||\n"},
    {"Windows1252Header", "Datum;Empf\xE4nger;Betrag\n13.01.2024;M\xFCller;-5,00\n14.01.2024;B;1,00\n",
     "2024-01-13 -500 Müller||\n2024-01-14 100 B||\n"},
    {"TabDutchAfBijCompactDates",
     "Datum\tNaam / Omschrijving\tAf Bij\tBedrag (EUR)\tMededelingen\n20200213\tKosten\tAf\t1,25\tjan\n"
     "20200214\tTerug\tBij\t0,50\t\n",
     "2020-02-13 -125 Kosten|jan|\n2020-02-14 50 Terug||\n"},
    {"PipeFrenchDebitCreditApostropheGroups",
     "Date de valeur|Libell\xC3\xA9|D\xC3\xA9" "bit|Cr\xC3\xA9" "dit|Solde\n31.03.2019|Frais|10.00||11'373.94\n"
     "01.04.2019|Virement||1'240.00|12'613.94\n",
     "2019-03-31 -1000 Frais||\n2019-04-01 124000 Virement||\n"},
    {"SpanishMonthNamesAndParentheses", "Fecha;Concepto;Importe\n13 jun 2025;Tienda;(52,00)\n1 jul. 2025;Abono;+8,10\n",
     "2025-06-13 -5200 Tienda||\n2025-07-01 810 Abono||\n"},
    {"ItalianTwoDigitYears", "Data operazione;Descrizione;Importo\n31/01/24;Spesa;-3,5\n02/02/24;Rimborso;1\n",
     "2024-01-31 -350 Spesa||\n2024-02-02 100 Rimborso||\n"},
    {"PortugueseTrailingMinus", "Data;Descri\xC3\xA7\xC3\xA3o;Valor\n05/03/2024;Compra;12,30-\n06/03/2024;Dep\xC3\xB3sito;7,00\n",
     "2024-03-05 -1230 Compra||\n2024-03-06 700 Depósito||\n"},
    {"CurrencySignsCodesAndCrWords",
     "Date,Description,Amount,\n12-Dec-2019,Shop,\"\xC2\xA3" "1,183.23\",\n12-Dec-2019,Payment,\"+ \xC2\xA3" "1,100.00\",CR\n"
     "13-Dec-2019,Bar,EUR 3.10,\n",
     "2019-12-12 -118323 Shop||\n2019-12-12 110000 Payment||\n2019-12-13 -310 Bar||\n"},
    {"SignedDollarsWithBlank", "Datetime,Note,Amount (total),Amount (fee)\n2020-01-01T13:00:00,A,+ $73.01,\n"
                               "2020-01-03T20:00:00,B,- $12.01,0.5\n",
     "2020-01-01 7301 A||\n2020-01-03 -1201 B||\n"},
    {"DayFirstDecidedByOneDate", "Date,Payee,Amount\n01/02/2024,A,1.00\n13/02/2024,B,2.00\n",
     "2024-02-01 100 A||\n2024-02-13 200 B||\n"},
    {"MonthFirstDecidedByOneDate", "Date,Payee,Amount\n01/02/2024,A,1.00\n02/13/2024,B,2.00\n",
     "2024-01-02 100 A||\n2024-02-13 200 B||\n"},
    {"TrailingDotDates", "Tranzakci\xC3\xB3 d\xC3\xA1tuma,Partner neve,Tranzakci\xC3\xB3 \xC3\xB6sszege\n2019.04.19.,A,-350\n",
     "2019-04-19 -35000 A||\n"},
    {"QuotedSeparatorsLineBreaksAndQuotesCrOnly",
     "\"Date\",\"Payee\",\"Amount\",\"Memo\"\r\"2024-01-02\",\"Smith, J\",\"-1.00\",\"two\rlines \"\"quoted\"\"\"\r"
     "\"2024-01-03\",\"B\",\"2.00\",\"\"\r",
     "2024-01-02 -100 Smith, J|two\rlines \"quoted\"|\n2024-01-03 200 B||\n"},
    {"RowThatLostItsOpeningQuote",
     "\"Date\",\"Payee\",\"Amount\"\n\"2024-01-02\",\"A\",\"-1,00\"\n2024-01-03\",\"B\",\"2,00\"\n",
     "2024-01-02 -100 A||\n2024-01-03 200 B||\n"},
    {"QuotesThatNeverCloseSwallowNothing",
     "Date,Payee,Amount\n2024-01-02,\"A,-1.00\n2024-01-03,B,2.00\n2024-01-04,\"C,3.00\n2024-01-05,\"\",4.00\n",
     "2024-01-02 -100 \"A||\n2024-01-03 200 B||\n2024-01-04 300 \"C||\n2024-01-05 400 ||\n"},
    {"UnquotedSeparatorsJoinedAgain",
     "Date,Payee,Amount\n2024-01-02,\"A\",-1.00\n2024-01-03,AMAZON, INC,-12.50\n",
     "2024-01-02 -100 A||\n2024-01-03 -1250 AMAZON, INC||\n"},
    {"UnquotedDecimalCommasJoinedAgain", "Date,Payee,Amount\n2024-01-02,A,\"-1,00\"\n2024-01-04,B,-12,50\n",
     "2024-01-02 -100 A||\n2024-01-04 -1250 B||\n"},
    {"LinesAboveAndFooterBelow",
     "\"Account Name:\",\"Foo\"\n\"Balance:\",\"100.00\"\n\n\"Date\",\"Description\",\"Paid out\",\"Paid in\"\n"
     "\"13 Jun 2025\",\"Water\",\"30.00\",\"\"\n\"14 Jun 2025\",\"Salary\",\"\",\"100.00\"\n"
     "\"Balance at end\",\"\",\"\",\"70.00\"\n\"Total\",\"of June\",\"30.00\",\"100.00\"\n\"* not yet booked\"\n\"Date\",\"Description\",\"Paid out\",\"Paid in\"\n",
     "2025-06-13 -3000 Water||\n2025-06-14 10000 Salary||\n"},
    {"ContinuationLinesGoToTheMemo",
     "Transaction date,Value date,Description,Withdrawals,Deposits\n18/04/2018,18/04/2018,PURCHASE,6.66,\n"
     ",,UBER EATS \n,,second\n17/04/2018,17/04/2018,ATM,10.00,\n",
     "2018-04-18 -666 PURCHASE|UBER EATS second|\n2018-04-17 -1000 ATM||\n"},
    {"ShortRowGetsItsGapWhereItFits",
     "Buchung;Wertstellungsdatum;Auftraggeber/Empf\xC3\xA4nger;Buchungstext;Verwendungszweck;Betrag;W\xC3\xA4hrung\n"
     "09.12.2025;09.12.2025;VISA;Lastschrift;NR 1;-13,98;EUR\n28.11.2025;28.11.2025;Rente;RV-RENTE 11.2025;2.647,74;EUR\n",
     "2025-12-09 -1398 VISA|NR 1|\n2025-11-28 264774 Rente|RV-RENTE 11.2025|\n"},
    {"NumberedColumnsAreOneText", "Datum,Bedrag,Naam tegenpartij,Omschrijving-1,Omschrijving-2\n"
                                  "2018-03-01,\"-337,49\",,RENTE, LENING\n",
     "2018-03-01 -33749 |RENTE LENING|\n"},
    {"ConstantDescriptionIsNoPayee",
     "Description;Date;Description 1;Description 2;Description 3;Amount\nAcct;01.02.2024;Fee;;x;-1.00\n"
     "Acct;02.02.2024;Transfer;ACME;Street 1;5.00\nAcct;03.02.2024;Order;Bob;;-2.00\n",
     "2024-02-01 -100 Fee|x|\n2024-02-02 500 Transfer ACME|Street 1|\n2024-02-03 -200 Order Bob||\n"},
    {"SeveralAccountsAndASecondDescription",
     "Date,Description,Original Description,Amount,Transaction Type,Account Name,Notes\n"
     "6/12/15,To savings,TRANSFER 1,\"1,000.00\",debit,Checking,\n6/12/15,From checking,TRANSFER 2,\"1,000.00\",credit,Savings,\n"
     "6/13/15,Fee,FEE,2.00,debit,Checking,\n",
     "account Checking\n2015-06-12 -100000 To savings|TRANSFER 1|\n2015-06-13 -200 Fee|FEE|\naccount Savings\n"
     "2015-06-12 100000 From checking|TRANSFER 2|\n"},
    {"AccountNumberThatChangesIsTheOtherPartys",
     "Buchungstag;Kontonummer;Auftraggeber / Beg\xC3\xBCnstigter;Betrag (EUR)\n01.02.2024;111;A;-1,00\n"
     "02.02.2024;222;B;2,00\n03.02.2024;333;C;3,00\n",
     "2024-02-01 -100 A||\n2024-02-02 200 B||\n2024-02-03 300 C||\n"},
    {"BalanceOfTheDayOnEveryRowIsNoRunningBalance",
     "dateOp;label;amount;accountbalance\n01/02/2024;A;-1,00;500,00\n02/02/2024;B;-2,00;500,00\n"
     "03/02/2024;C;3,00;500,00\n",
     "2024-02-01 -100 A||\n2024-02-02 -200 B||\n2024-02-03 300 C||\n"},
    {"DatedBalanceLinesAreNoTransactions",
     "Date,Description,Amount,Running Bal.\n01/01/2024,Beginning balance as of 01/01/2024,,100.00\n"
     "01/02/2024,Shop,-10.00,90.00\n",
     "2024-01-02 -1000 Shop||\n"},
    {"SollHabenLettersInAnUnnamedColumn", "Buchungstag;Empf\xC3\xA4nger;Umsatz;\n01.02.2024;A;12,00;S\n02.02.2024;B;3,00;H\n",
     "2024-02-01 -1200 A||\n2024-02-02 300 B||\n"},
    {"SignedAmountNamedCreditDebit", "Booked At;Text;Credit/Debit Amount;Balance\n2024-01-02;A;-5.00;95.00\n"
                                     "2024-01-03;B;7.00;102.00\n",
     "2024-01-02 -500 A||\n2024-01-03 700 B||\n"},
    {"UndatedKeptMissingAndHugeAmountsLeftOut",
     "Date,Description,Amount\nPending,Shop,1.00\n2024-01-02,No amount,\n2024-01-03,Huge,1000000000.00\n"
     "2024-01-04,Largest,999999999.99\n",
     "undated 100 Shop||\n2024-01-04 99999999999 Largest||\nleft out: 1 without amount, 1 beyond the bound\n"},
    {"MoreThanTwoDecimalsRoundHalfUp", "Date,Payee,Amount\n2024-01-02,A,1.005\n2024-01-03,B,-0.004\n",
     "2024-01-02 101 A||\n2024-01-03 0 B||\n"},
    {"BalanceAfterOldestFirst", "Date,Payee,Amount,Balance\n2024-01-01,A,-10.00,90.00\n2024-01-02,B,5.00,95.00\n"
                                "2024-01-03,C,-1.00,94.00\n",
     "2024-01-01 -1000 A||\n2024-01-02 500 B||\n2024-01-03 -100 C||\n"},
    {"BalanceBeforeNewestFirst", "Date,Payee,Amount,Balance\n2024-01-03,C,-1.00,95.00\n2024-01-02,B,5.00,90.00\n"
                                 "2024-01-01,A,-10.00,100.00\n",
     "2024-01-03 -100 C||\n2024-01-02 500 B||\n2024-01-01 -1000 A||\n"},
    {"SignsFlippedWhereOnlyThatReproducesTheBalance",
     "Date,Payee,Amount,Balance\n2024-01-01,A,10.00,90.00\n2024-01-02,B,-5.00,95.00\n2024-01-03,C,1.00,94.00\n",
     "2024-01-01 -1000 A||\n2024-01-02 500 B||\n2024-01-03 -100 C||\nremark: The amounts' signs were turned around: "
     "only so do they reproduce the file's balance column.\n"},
    {"BalanceThatDisagreesIsRefused",
     "Date,Payee,Amount,Balance\n2024-01-01,A,-10.00,90.00\n2024-01-02,B,5.00,96.00\n2024-01-03,C,-1.00,95.00\n",
     refusalOfBalance},
    {"BalanceThatDisagreesReadWhenAsked",
     "Date,Payee,Amount,Balance\n2024-01-01,A,-10.00,90.00\n2024-01-02,B,5.00,96.00\n2024-01-03,C,-1.00,95.00\n",
     "2024-01-01 -1000 A||\n2024-01-02 500 B||\n2024-01-03 -100 C||\nremark: The amounts do not reproduce the file's "
     "balance column from the row on line 3 on; read anyway, as --ignore-balance asks.\n",
     nullptr, true},
    {"NoHeaderRefused", "01.01.2014;Zinsen;+1,23\n02.01.2014;KESt;-0,42\n",
     "refused: The columns of this file could not be told: no line above its rows names a date column and an amount "
     "column (or debit and credit). Its rows have 3 fields, each to be named in order (- for one to leave out). Name them "
     "on the command line: import FILE --columns date,payee,amount,... "
     "--date-format DD.MM.YYYY --decimal ,\n"},
    {"NoHeaderReadWithNamedColumns", "AT12;Zinsen  ;01.01.2014;+1,23\nAT12;KESt;02.01.2014;-0,42\n",
     "account AT12\n2014-01-01 123 Zinsen||\n2014-01-02 -42 KESt||\n", "account,payee,date,amount"},
};

TEST_P(CsvReaderCases, ReadsAsTheBankMeantIt)
{
    const ReaderCase& c = GetParam();
    CsvOptions options;
    options.ignoreBalance = c.ignoreBalance;
    if (c.columns) {
        // An empty text means the columns were taken. ASSERT ends the case here, because a read
        // without the named columns would only add a second, misleading failure.
        ASSERT_EQ(takeCsvColumns(c.columns, options), "");
    }
    // The whole dump is compared, so a remark, a left-out row or an account that the case does not
    // expect fails it as well.
    EXPECT_EQ(dump(readCsvStatement(c.file, options)), c.expected);
}

// The case names become part of the test names, so each must be unique and hold only ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, CsvReaderCases, ::testing::ValuesIn(readerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The take functions return an empty text when they accept the input and a message when they
// refuse it; what they accept goes into the options passed in.
TEST(CsvOptionTexts, TakenOrRefusedWithWhatIsAllowed)
{
    // One object serves all checks, because the last one looks at what the refused texts left
    // behind.
    CsvOptions options;
    EXPECT_EQ(takeCsvDateFormat("DD.MM.YYYY", options), "");
    // The order is kept as a character: '1' for day first, '2' for year first and '0' for month
    // first, as the three accepted formats here show.
    EXPECT_EQ(options.dateOrder, u'1');
    // Small letters and a format without separators are accepted too.
    EXPECT_EQ(takeCsvDateFormat("yyyymmdd", options), "");
    EXPECT_EQ(options.dateOrder, u'2');
    EXPECT_EQ(takeCsvDateFormat("MMM D, YYYY", options), "");
    EXPECT_EQ(options.dateOrder, u'0');
    // There is a day and a year but no month, so no order follows. An accepted text would return
    // an empty string, in which find gives npos, so this check also proves the refusal.
    EXPECT_NE(takeCsvDateFormat("DD.YYYY", options).find("does not tell the order"), std::string::npos);
    EXPECT_EQ(takeCsvDecimal(",", options), "");
    EXPECT_EQ(options.decimalMark, u',');
    EXPECT_NE(takeCsvDecimal(";", options).find("use , or ."), std::string::npos);
    // Blanks and capitals do not matter, "-" and "skip" both leave a column out, "ref" stands for
    // the reference, and debit with credit takes the place of an amount column.
    EXPECT_EQ(takeCsvColumns("date, Payee,-,skip,debit,credit,ref", options), "");
    EXPECT_EQ(options.columns, (std::vector{CsvRole::date, CsvRole::payee, CsvRole::ignored, CsvRole::ignored,
                                            CsvRole::debit, CsvRole::credit, CsvRole::reference}));
    EXPECT_NE(takeCsvColumns("date,amout", options).find("\"amout\" is no column role"), std::string::npos);
    EXPECT_NE(takeCsvColumns("payee,amount", options).find("name a date column"), std::string::npos);
    // Both refused texts name two columns, so one taken even in part would show as a size other
    // than 7.
    EXPECT_EQ(options.columns.size(), 7u) << "a refused text keeps the columns taken before";
}

TEST(CsvContent, ToldByConsistentFields)
{
    EXPECT_TRUE(looksLikeCsv("Date,Payee,Amount\n2024-01-02,A,1\n"));
    // A title and an empty line above the table do not spoil it; the lines after them agree on two
    // fields.
    EXPECT_TRUE(looksLikeCsv("Title\n\nDatum;Betrag\n01.01.2024;1,00\n02.01.2024;2,00\n"));
    EXPECT_TRUE(looksLikeCsv("a\tb\tc\r1\t2\t3\r"));
    // Prose has separators too, but not the same number on each line: the commas here count one,
    // two and none.
    EXPECT_FALSE(looksLikeCsv("Dear customer, here is\nyour statement, as asked; thanks, and regards\nBank\n"));
    // A single line has no other to agree with, however regular it looks.
    EXPECT_FALSE(looksLikeCsv("only,one,line\n"));
    // The length is given because a string made from the bare literal would end at the NUL and
    // never contain it. Eleven characters reach up to the 3 of the last line.
    EXPECT_FALSE(looksLikeCsv(std::string("a,b\n1,\0\n2,3\n", 11)));
    EXPECT_FALSE(looksLikeCsv(""));
}

// The decimal mark is given with each text because csvAmount does not choose it; that is left to
// CsvDecimalChoice.
struct AmountCase {
    const char16_t* text;
    char16_t decimal;
    std::int64_t cents;
};

TEST(CsvAmounts, DigitsToCentsExactly)
{
    // A minus may stand before or after the digits or be the Unicode sign, and parentheses and DR
    // make an amount negative as well, while CR leaves it positive. One decimal counts as tenths,
    // so "-62,3" is -6230 cents. Groups of two digits are accepted before a last group of three,
    // as in "1,23,456.00".
    const AmountCase cases[] = {
        {u"1.234,56", u',', 123456},   {u"1,234.56", u'.', 123456},    {u"11'373.94", u'.', 1137394},
        {u"+12,10", u',', 1210},       {u"-0,42", u',', -42},          {u"12,30-", u',', -1230},
        {u"(52.00)", u'.', -5200},     {u"£30.00", u'.', 3000},        {u"+ $73.01", u'.', 7301},
        {u"- $12.01", u'.', -1201},    {u"1,100.00 CR", u'.', 110000}, {u"45.10 DR", u'.', -4510},
        {u"-62,3", u',', -6230},       {u"200", u',', 20000},          {u"4.093,32\u00A0€", u',', 409332},
        {u"1 234,50 EUR", u',', 123450}, {u"−7.00", u'.', -700},  {u"1,23,456.00", u'.', 12345600},
    };
    for (const AmountCase& c : cases) {
        const CsvAmount amount = csvAmount(c.text, c.decimal);
        // The text is added to the message because the loop would otherwise not tell which entry
        // failed.
        EXPECT_EQ(amount.cents, c.cents) << sys::toUtf8(c.text);
    }
    // In cents this is 9223372036854775807, the largest signed 64-bit number: an amount that would
    // still fit is refused by the bound all the same.
    EXPECT_EQ(csvAmount(u"92233720368547758.07", u'.').kind, CsvAmount::Kind::beyondBound);
    // This and the next check hold the two sides of the bound, one cent apart.
    EXPECT_EQ(csvAmount(u"999999999.99", u'.').kind, CsvAmount::Kind::cents);
    EXPECT_EQ(csvAmount(u"1000000000.00", u'.').kind, CsvAmount::Kind::beyondBound);
    // With the point as decimal mark a comma can only group digits, so "12,50" fails for its last
    // group of two and "1,2345.00" for its group of four. "1.2.3" and "1,234.5.6" have two decimal
    // marks, and the remaining texts have no digits or, like "12 Jun", a word beside them. All
    // must give no amount rather than a wrong one.
    for (const char16_t* none : {u"", u"EUR", u"Amount", u"12 Jun", u"1.2.3", u"1,234.5.6", u"12,50", u"1,2345.00"})
        EXPECT_EQ(csvAmount(none, u'.').kind, CsvAmount::Kind::none) << sys::toUtf8(none);
}

TEST(CsvAmounts, DecimalMarkFromAllAmounts)
{
    // The '?' is only the fallback handed to chosen, so getting it back means that the amounts did
    // not decide.
    const auto choose = [](std::initializer_list<const char16_t*> amounts) {
        CsvDecimalChoice choice;
        for (const char16_t* amount : amounts)
            choice.note(amount);
        return choice.chosen(u'?');
    };
    // "1.234" can be read either way, but the single digit after the comma of "12,5" cannot be a
    // group, so the comma is the decimal mark for the whole file.
    EXPECT_EQ(choose({u"1.234", u"12,5"}), u',');
    EXPECT_EQ(choose({u"1,234", u"0.99"}), u'.');
    // A mark that occurs twice in one amount must be grouping, which leaves the other one as the
    // decimal mark.
    EXPECT_EQ(choose({u"1.234.567"}), u',');
    // Where both marks occur, the last one is the decimal mark.
    EXPECT_EQ(choose({u"1,234.56"}), u'.');
    // Three digits after a single mark may be a group or decimals, and "200" has no mark at all.
    EXPECT_EQ(choose({u"1.234", u"200"}), u'?');
}

} // namespace

namespace {

std::string fileText(const std::filesystem::path& path)
{
    // Opened as binary to compare the bytes as written. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CsvLayoutMemoryTest : public ::testing::Test {
protected:
    // The variable is set before any test body calls csvLayoutFolder, so the layouts go to the
    // temporary folder and not to those of the person running the tests.
    CsvLayoutMemoryTest() { environment_.set("XDG_CONFIG_HOME", folder_.path().string()); }

    BankFileRead read(const std::string& file, const char* columns, bool remember)
    {
        CsvOptions options;
        // Asked for on each read, so it follows the environment set in the constructor.
        options.layoutFolder = csvLayoutFolder();
        // This governs writing only: a read with false still uses the layouts remembered before.
        options.rememberLayout = remember;
        if (columns) {
            // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
            // so do not compile in a function that returns one.
            EXPECT_EQ(takeCsvColumns(columns, options), "");
        }
        return readCsvStatement(file, options);
    }

    // The path is spelled out here instead of being built from csvLayoutFolder, so that the tests
    // notice when the program's folder changes.
    std::filesystem::path layouts() const { return folder_.path() / "quorvel-money" / "csv-layouts"; }

    qm::testing::ScopedRegionalSettings monthFirst_{"0", ","};
    qm::testing::TemporaryFolder folder_;
    // Declared after folder_ and therefore destroyed before it, while the folder that the variable
    // names still exists.
    qm::testing::ScopedEnvironment environment_;
};

// Names of no language the reader knows, so that only a named or remembered layout reads them.
const std::string firstFile = "Konto: 1\nKuup\xC3\xA4" "ev,Saaja,Summa,Valuuta\n13/02/2024,A,-1.00,EUR\n";
// The header is that of the first file, but without a line above it, so the layout has to be found
// by the header's text and not by its position. The date 01/02/2024 fits day first and month first
// alike.
const std::string secondFile = "Kuup\xC3\xA4" "ev,Saaja,Summa,Valuuta\n01/02/2024,B,2.00,EUR\n";

} // namespace

TEST_F(CsvLayoutMemoryTest, NamedLayoutIsRememberedSoTheNextFileNeedsNothing)
{
    // Remembering is on, yet a file that was refused leaves no layout behind to help the later
    // reads.
    EXPECT_FALSE(read(secondFile, nullptr, true).refusal.empty());
    // 13 cannot be a month, so this one row settles day first, which is then remembered with the
    // columns.
    EXPECT_EQ(dump(read(firstFile, "date,payee,amount", true)), "2024-02-13 -100 A||\n");
    EXPECT_EQ(csvLayoutFolder(), folder_.path() / "quorvel-money");
    // What stands above the first block is skipped and the rest compared to the end of the file.
    // If no header line is found, npos + 1 wraps to 0 and the whole text is compared. Only three
    // of four columns were named; the fourth is remembered as "-".
    EXPECT_EQ(fileText(layouts()).substr(fileText(layouts()).find("\nheader:") + 1),
              "header: Kuupäev,Saaja,Summa,Valuuta\ncolumns: date,payee,amount,-\ndate-format: DMY\ndecimal: .\n");
    // The mask drops the set-id and sticky bits, so only the rights of owner, group and others are
    // compared.
    EXPECT_EQ(std::filesystem::status(layouts()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The second file's date reads day first only because the first file's dates told so.
    EXPECT_EQ(dump(read(secondFile, nullptr, false)), "2024-02-01 200 B||\n");
}

TEST_F(CsvLayoutMemoryTest, APreviewRemembersNothing)
{
    // The named columns work for this read as they do when it is remembered; only the writing is
    // left out.
    EXPECT_EQ(dump(read(firstFile, "date,payee,amount", false)), "2024-02-13 -100 A||\n");
    EXPECT_FALSE(std::filesystem::exists(layouts()));
    // The same file that reads after a remembered layout is refused here, so nothing was kept in
    // memory either.
    EXPECT_FALSE(read(secondFile, nullptr, false).refusal.empty());
}

TEST_F(CsvLayoutMemoryTest, FoundLayoutIsRememberedBesideEditedBlocks)
{
    // An ofstream creates a file but not the folders above it.
    std::filesystem::create_directories(layouts().parent_path());
    // The first block matches the header of the second file, but "sum" is no column role. The
    // second lacks the date format and decimal lines. The temporary stream closes at the end of
    // the statement, so the file is complete before it is read.
    std::ofstream(layouts()) << "header: Kuup\xC3\xA4" "ev,Saaja,Summa,Valuuta\ncolumns: date,payee,sum\n\n"
                             << "header: Other\ncolumns: date,amount\n";
    EXPECT_FALSE(read(secondFile, nullptr, false).refusal.empty()) << "a block that does not read is passed over";
    // No columns are named here: a layout the reader found from the header names is remembered
    // just like a named one.
    EXPECT_EQ(dump(read("Date,Payee,Amount\n2024-01-02,A,1.00\n", nullptr, true)), "2024-01-02 100 A||\n");
    const std::string text = fileText(layouts());
    // The block of another header must survive the rewriting character for character, including
    // the lines it does not have.
    EXPECT_NE(text.find("header: Other\ncolumns: date,amount\n"), std::string::npos);
    // YMD comes from the file's own date, 2024-01-02.
    EXPECT_NE(text.find("header: Date,Payee,Amount\ncolumns: date,payee,amount\ndate-format: YMD\n"),
              std::string::npos);
}

TEST_F(CsvLayoutMemoryTest, NeverWrittenThroughALink)
{
    const std::filesystem::path elsewhere = folder_.path() / "elsewhere";
    std::ofstream(elsewhere) << "kept";
    std::filesystem::create_directories(layouts().parent_path());
    std::filesystem::create_symlink(elsewhere, layouts());
    // The link does not make the read itself fail; the transactions come out as usual.
    EXPECT_EQ(dump(read(firstFile, "date,payee,amount", true)), "2024-02-13 -100 A||\n");
    // Had the layouts been written through the link, they would stand here in place of the old
    // text.
    EXPECT_EQ(fileText(elsewhere), "kept");
    // The link is gone from the layouts' path, so later writes there cannot reach the other file
    // through it.
    EXPECT_FALSE(std::filesystem::is_symlink(layouts()));
}
