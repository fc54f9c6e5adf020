// The QIF reader, text in and store out: each case reads a small file into a store that already
// holds the account Savings and the category Auto:Fuel, and compares the whole store afterwards.

#include "interchange/QifReader.h"

#include "platform/sys/TextConversion.h"
#include "tests/interchange/StoreDump.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/StoreTest.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace qm;
using namespace qm::interchange;

namespace {

// Writes small QIF texts into a fixture's folder, reads them into a store and compares a text dump
// of that store with the expected lines. The table tests hand rows to expectCases, which runs each
// through readCase: fileBytes encodes the text, the reader fills the store, and a reload comes
// before the dump. Each row gets its own settings, store and context, so rows can be added,
// removed or reordered freely. The later tests call the reader directly, to look at the sync flag,
// paths that cannot be read, the counts in the result and reads whose writes fail part way.
enum class LineEnds { CrLf, AsWritten };

// Rows are filled by position, so the order of the fields matters. A row that changes a late field
// has to spell out the ones before it: to set the separator to "." a row also gives Bytes8 and
// "0".
struct ReadCase {
    const char* what;
    std::string file;       // "\n" becomes CR LF unless lineEnds says otherwise
    std::string expected;   // the store after the read, below the base records
    QifEncoding encoding = QifEncoding::Bytes8;
    // "0" is month first, "1" day first and "2" year first. So 7/15'4 under "0", 15/7'4 under "1"
    // and 4/7/15 under "2" are all 2004-07-15.
    std::string dateOrder = "0";
    std::string thousandsSeparator = ",";
    LineEnds lineEnds = LineEnds::CrLf;
};

// Flags of 32 mark the records that readCase adds itself, while what a read adds from its file
// shows 4, or 0 for a category first named by a transaction. A reused record therefore gives
// itself away by keeping its 32. The dump lists accounts, then categories, then transactions. Rows
// that add a category, or an account sorting after Savings, cannot use this string and write out
// the whole list.
const std::string base = "account Savings type=Bank description=mine flags=32\n"
                         "category Auto:Fuel kind=E flags=32\n"
                         "category Default kind=0 flags=0\n";

// Line ends are expanded on the characters, before any encoding, so both encodings get the same CR
// LF. In UTF-16 a "\n" ends up as the four bytes 0D 00 0A 00.
std::string fileBytes(const ReadCase& c)
{
    std::string text;
    for (const char ch : c.file) {
        if (ch == '\n' && c.lineEnds == LineEnds::CrLf)
            text += '\r';
        text += ch;
    }
    // The 8-bit form passes through untouched, so a row can hold raw Windows-1252 bytes such as
    // \xE9. A UTF-16 row must hold valid UTF-8 instead, since it is converted below.
    if (c.encoding == QifEncoding::Bytes8)
        return text;
    std::string bytes;
    for (const char16_t ch : sys::fromUtf8(text)) {
        // Low byte first, and no byte order mark is put in front. The euro sign, U+20AC, becomes
        // AC 20.
        bytes += char(ch & 0xFF);
        bytes += char(ch >> 8);
    }
    return bytes;
}

// Reads the case's file with flag 0x04 into a store holding the base records and gives the store.
std::string readCase(const ReadCase& c)
{
    // Held until the function returns, so the read and the dump both run under the row's date
    // order and separator.
    qm::testing::ScopedRegionalSettings settings(c.dateOrder, c.thousandsSeparator);
    qm::testing::StoreFixture fixture;
    fixture.addAccount(u"Savings", u"Bank", u"mine");
    fixture.addCategory(u"Auto:Fuel", u'E');
    const auto path = fixture.folder / "in.qif";
    // Binary mode keeps the bytes as built; text mode on Windows would add a second CR to each
    // line end. The stream is a temporary, so the file is flushed and closed at the end of this
    // statement, before the reader opens it.
    std::ofstream(path, std::ios::binary) << fileBytes(c);
    QifContext context;
    QifReader(*fixture.store, context).read(path, syncAccepted, c.encoding);
    // The dump has to come after this reload: the two halves of a transfer get their partner=
    // entries only then.
    fixture.store->Refresh(Reload::Yes);
    return qm::testing::dumpStore(*fixture.store);
}

void expectCases(std::initializer_list<ReadCase> cases)
{
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it. The row's
    // description in the message tells which one failed.
    for (const ReadCase& c : cases)
        EXPECT_EQ(readCase(c), c.expected) << c.what;
}

} // namespace

// The account in force is state that runs through the file: "!Account" with Savings makes the next
// block's transactions belong to it, and "!Clear:AutoSwitch" takes it away again, which the dump
// shows as "-". Savings is already in the store, so naming it adds no account line and the base
// text still matches.
TEST(QifReader, BlocksAndHeaders)
{
    // The two investment rows show that the encoding decides. In 8-bit text the record with NBuy
    // is dropped while the one with N12 stays as ref=12, so a number there is a reference and not
    // an action. In UTF-16 the same NBuy record is kept and its word becomes ref=Buy.
    expectCases({
        {"records before any header are Bank transactions without account",
         "D7/15'4\nT-1.00\n^\n!Type:Bank\nD7/16'4\nT2\n^\n",
         base + "transaction - 2004-07-15 -1.00 flags=4\n"
                "transaction - 2004-07-16 2.00 flags=4\n"},
        {"headers in any case; a \"!Type:\" header with more text is a list that is skipped",
         "!TYPE:CAT\nNHome\nE\n^\n!type:bank\nD1/2'5\nT3\n^\n!Type:Cat extra\nD1/3'5\nT4\n^\n",
         "account Savings type=Bank description=mine flags=32\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Home kind=E flags=4\n"
         "category Default kind=0 flags=0\n"
         "transaction - 2005-01-02 3.00 flags=4\n"},
        {"8-bit investment blocks: records with an action or a security are skipped, plain ones read",
         "!Type:Invst\nD1/1'4\nNBuy\nT5\n^\nD1/2'4\nT6\nN12\n^\nD1/3'4\nYAcme\nT8\n^\n!Type:Bank\nD1/3'4\nT7\n^\n",
         base + "transaction - 2004-01-02 6.00 ref=12 flags=4\n"
                "transaction - 2004-01-03 7.00 flags=4\n"},
        {"a backup's investment blocks are read",
         "!Type:Invst\nD1/1'4\nNBuy\nT5\n^\nD1/2'4\nT6\n^\n!Type:Bank\nD1/3'4\nT7\n^\n",
         base + "transaction - 2004-01-01 5.00 ref=Buy flags=4\n"
                "transaction - 2004-01-02 6.00 flags=4\n"
                "transaction - 2004-01-03 7.00 flags=4\n",
         QifEncoding::Utf16},
        {"a backup's block of any other type code holds transactions",
         "!Account\nNSavings\n^\n!Type:Mutual\nD1/1'4\nT5\nN7\n^\n",
         base + "transaction Savings 2004-01-01 5.00 ref=7 flags=4\n",
         QifEncoding::Utf16},
        {"asset, portfolio and the other transaction blocks",
         "!Type:Asset\nD1/1'4\nT1\n^\n!Type:Port\nD1/2'4\nT2\n^\n!Type:Oth L\nD1/3'4\nT3\n^\n!Type:CCard\nD1/4'4\nT4\n^\n",
         base + "transaction - 2004-01-01 1.00 flags=4\n"
                "transaction - 2004-01-02 2.00 flags=4\n"
                "transaction - 2004-01-03 3.00 flags=4\n"
                "transaction - 2004-01-04 4.00 flags=4\n"},
        {"class lists are skipped; !Clear:AutoSwitch forgets the account",
         "!Type:Class\nNBusiness\n^\n!Account\nNSavings\n^\n!Clear:AutoSwitch\n!Type:Bank\nD1/1'4\nT1\n^\n",
         base + "transaction - 2004-01-01 1.00 flags=4\n"},
        {"a record at the end of the file without its \"^\" is taken",
         "!Type:Bank\nD1/1'4\nT1\n^\nD1/2'4\nT2\n",
         base + "transaction - 2004-01-01 1.00 flags=4\n"
                "transaction - 2004-01-02 2.00 flags=4\n"},
    });
}

// A second block for House says TBank, yet the account stays Oth A: the first block of a new
// account decides, and later ones only select it. In its first block "/1/31'4", "$100,000.50" and
// "L2000" become the balance date 2004-01-31, the balance 100000.50 and the limit 2000.00.
TEST(QifReader, AccountsAndCategories)
{
    // A category first named on an "L" line takes its kind from the amount at that moment. Gifts
    // comes after T-20.00 and is an expense; Presents comes before its T line, when the amount is
    // still zero, and is income. Such categories have flags=0, those from a category list flags=4.
    // A transfer to an unknown account creates that account with flags=4.
    expectCases({
        {"an existing account is reused unchanged; a new one is added and takes the transactions after it",
         "!Account\nNSavings\nDother\nTCash\n^\n!Type:Bank\nD1/1'4\nT1\n^\n"
         "!Account\nNHouse\nDmy house\nTOth A\n/1/31'4\n$100,000.50\nL2000\n^\n!Type:Oth A\nD1/2'4\nT2\n^\n"
         "!Account\nNHouse\nTBank\n^\n!Type:Oth A\nD1/3'4\nT3\n^\n",
         "account House type=Oth A description=my house balance=100000.50 on 2004-01-31 limit=2000.00 flags=4\n"
         "account Savings type=Bank description=mine flags=32\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Default kind=0 flags=0\n"
         "transaction House 2004-01-02 2.00 flags=4\n"
         "transaction House 2004-01-03 3.00 flags=4\n"
         "transaction Savings 2004-01-01 1.00 flags=4\n"},
        {"category blocks add what no category has in any case",
         "!Type:Cat\nNauto:fuel\nI\n^\n!Type:Cat\nNSalary\nI\n^\n!Type:Cat\nNSalary:Bonus\nIncome\n^\n"
         "!Type:Bank\nD1/1'4\nT1\n^\n",
         "account Savings type=Bank description=mine flags=32\n"
         "category Salary kind=I flags=4\n"
         "category Salary:Bonus kind=I flags=4\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Default kind=0 flags=0\n"
         "transaction - 2004-01-01 1.00 flags=4\n"},
        {"accounts by exact name (another case is another account), categories by any case, new categories by the "
         "amount read so far",
         "!Account\nNOther\nTBank\n^\nNSavings\n^\n!Type:Bank\n"
         "D1/1'4\nT-5\nL[Other]\n^\n"
         "D1/2'4\nT-6\nL[other]\n^\n"
         "D1/3'4\nT-7\nLauto:FUEL\n^\n"
         "D1/4'4\nT-20.00\nLGifts\n^\n"
         "D1/5'4\nLPresents\nT-20.00\n^\n",
         "account Other type=Bank flags=4\n"
         "account Savings type=Bank description=mine flags=32\n"
         "account other type=Bank flags=4\n"
         "category Presents kind=I flags=0\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Gifts kind=E flags=0\n"
         "category Default kind=0 flags=0\n"
         "transaction Savings 2004-01-01 -5.00 transfer=Other flags=4\n"
         "transaction Savings 2004-01-02 -6.00 transfer=other flags=4\n"
         "transaction Savings 2004-01-03 -7.00 category=Auto:Fuel flags=4\n"
         "transaction Savings 2004-01-04 -20.00 category=Gifts flags=4\n"
         "transaction Savings 2004-01-05 -20.00 category=Presents flags=4\n"},
        {"the two halves of a transfer are paired after the reload",
         "!Account\nNChecking\nTBank\n^\n!Account\nNSavings\n^\n!Type:Bank\nD1/1'4\nT-50\nL[Checking]\n^\n"
         "!Account\nNChecking\n^\n!Type:Bank\nD1/1'4\nT50.00\nL[Savings]\n^\n",
         "account Checking type=Bank flags=4\n"
         "account Savings type=Bank description=mine flags=32\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Default kind=0 flags=0\n"
         "transaction Checking 2004-01-01 50.00 transfer=Savings partner=Savings flags=4\n"
         "transaction Savings 2004-01-01 -50.00 transfer=Checking partner=Checking flags=4\n"},
    });
}

// Memos are not kept: neither "Mmemo" nor the split line's "E" text shows up in the dump. Each "$"
// closes a split line and uses up the category before it, so -30 gets Auto:Fuel, -15 none and -5
// the one named again. The garbage row passes a length of 20 because its text starts with a NUL,
// which would otherwise end the string at once; the well-formed record further on in it must stay
// unread too.
TEST(QifReader, TransactionFields)
{
    expectCases({
        {"every field, in any order",
         "!Type:Bank\nCX\nN1001\nPPayee\nMmemo\nU-12.00\nT-12.00\nD12/31/1999\nLAuto:Fuel\n^\n",
         base + "transaction - 1999-12-31 -12.00 payee=Payee ref=1001 status=X category=Auto:Fuel flags=4\n"},
        {"split lines in file order; a line without \"S\" has no category",
         "!Type:Bank\nD1/1'4\nT-50\nSAuto:Fuel\nEsplit memo\n$-30\n$-15\nSauto:fuel\n$-5\n^\n",
         base + "transaction - 2004-01-01 -50.00 flags=4\n"
                "  split 1 Auto:Fuel -30.00\n"
                "  split 2 - -15.00\n"
                "  split 3 Auto:Fuel -5.00\n"},
        {"LF line ends, a record without a date, and a last line without its end",
         "!Type:Bank\nT1\n^\nD7/15'4\nT2\n^", base + "transaction - 1900-01-01 1.00 flags=4\n"
                                                   "transaction - 2004-07-15 2.00 flags=4\n",
         QifEncoding::Bytes8, "0", ",", LineEnds::AsWritten},
        {"digit groups with \",\"",
         "!Type:Bank\nD1/1'4\nT-1,234.56\n^\n", base + "transaction - 2004-01-01 -1234.56 flags=4\n"},
        {"digit groups with \".\" keep the writer's decimal point",
         "!Type:Bank\nD1/1'4\nT-1234.56\n^\nD1/2'4\nT1.234.567\n^\n",
         base + "transaction - 2004-01-01 -1234.56 flags=4\n"
                "transaction - 2004-01-02 1234567.00 flags=4\n",
         QifEncoding::Bytes8, "0", "."},
        {"day-month-year dates", "!Type:Bank\nD15/7'4\nT1\n^\nD31/12/1999\nT2\n^\n",
         base + "transaction - 1999-12-31 2.00 flags=4\n"
                "transaction - 2004-07-15 1.00 flags=4\n",
         QifEncoding::Bytes8, "1"},
        {"year-month-day dates", "!Type:Bank\nD4/7/15\nT1\n^\n", base + "transaction - 2004-07-15 1.00 flags=4\n",
         QifEncoding::Bytes8, "2"},
        {"8-bit text in Windows-1252, long fields cut to the record's length",
         "!Type:Bank\nD1/1'4\nT1\nPCaf\xE9 \x80\nN" + std::string(100, 'n') + "\n^\n",
         base + "transaction - 2004-01-01 1.00 payee=Café € ref=" + std::string(63, 'n') + " flags=4\n"},
        {"garbage (a NUL inside a line, control bytes) is no text: nothing of it is read",
         std::string("\0\xFF\xFE!\n^^^\nD1/1'4\nT1\n^", 20), base},
    });
}

// What desktop programs and banks write, a row per construct: nothing of it is lost and nothing
// made up.
TEST(QifReader, DesktopAndBankFiles)
{
    // The date order is settled for the whole file, not date by date. 3/4'4 alone fits month first
    // and day first, but 15/7'4 fits only day first, so the first becomes 2004-04-03 and the
    // account's 31/1'4 is read the same way. "Dnone" has no say in this and gives 1900-01-01, the
    // value of a transaction without a date. Expected transactions stand in date order within an
    // account, not in file order.
    expectCases({
        // lists that are not read
        {"memorised transactions and securities are skipped up to the next header",
         "!Account\nNSavings\n^\n!Type:Memorized\nKC\nT-5\nPRent\n^\n!Type:Security\nNAcme\nTStock\n^\n"
         "!Type:Bank\nD1/1'4\nT1\n^\n",
         base + "transaction Savings 2004-01-01 1.00 flags=4\n"},
        {"prices, payees, budgets, templates, other options and unknown types are skipped",
         "!Type:Bank\nD1/1'4\nT1\n^\n!Type:Prices\n\"ACME\",1 3/4,\" 1/18'38\"\n^\n!Type:Payee\nPShop\n^\n"
         "!Type:Budget\nNFood\nB100\n^\n!Type:Template\nD1/2'4\nT2\n^\n!Option:MDY\nD1/3'4\nT3\n^\n"
         "!Type:Invoice\nD1/4'4\nT4\n^\n!Option:AutoSwitch\n!Type:Cash\nD1/5'4\nT5\n^\n",
         base + "transaction - 2004-01-01 1.00 flags=4\n"
                "transaction - 2004-01-05 5.00 flags=4\n"},
        // date forms and the file's date order
        {"dates with \".\" and \"-\", day first", "!Type:Bank\nD22.01.2007\nT1\n^\nD1.12.08\nT2\n^\nD3-4-2009\nT3\n^\n",
         base + "transaction - 2007-01-22 1.00 flags=4\n"
                "transaction - 2008-12-01 2.00 flags=4\n"
                "transaction - 2009-04-03 3.00 flags=4\n",
         QifEncoding::Bytes8, "1"},
        {"ISO dates and dates without separators on a month-first device",
         "!Type:Bank\nD2022-09-23\nT1\n^\nD20070122\nT2\n^\n",
         base + "transaction - 2007-01-22 2.00 flags=4\n"
                "transaction - 2022-09-23 1.00 flags=4\n"},
        {"a day-first file on a month-first device reads every date day first, account dates too",
         "!Account\nNHome\nTBank\n/31/1'4\n$5\n^\n!Type:Bank\nD3/4'4\nT1\n^\nD15/7'4\nT2\n^\nDnone\nT3\n^\n",
         "account Home type=Bank balance=5.00 on 2004-01-31 limit=0.00 flags=4\n" + base +
             "transaction Home 1900-01-01 3.00 flags=4\n"
             "transaction Home 2004-04-03 1.00 flags=4\n"
             "transaction Home 2004-07-15 2.00 flags=4\n"},
        {"a file whose dates fit both orders reads them in the device's",
         "!Type:Bank\nD3/4'4\nT1\n^\nD5/6'4\nT2\n^\n",
         base + "transaction - 2004-03-04 1.00 flags=4\n"
                "transaction - 2004-05-06 2.00 flags=4\n"},
        {"a file whose dates fit no one order reads them in the device's, the others as 0",
         "!Type:Bank\nD7/15'4\nT1\n^\nD15/7'4\nT2\n^\n",
         base + "transaction - 1900-01-01 2.00 flags=4\n"
                "transaction - 2004-07-15 1.00 flags=4\n"},
        // account amounts
        {"account balances and credit limits with digit groups",
         "!Account\nNCard\nTCCard\n$-1,234.50\nL15,000.00\n^\n!Type:CCard\nD1/1'4\nT1\n^\n",
         "account Card type=CCard balance=-1234.50 on 1900-01-01 limit=15000.00 flags=4\n" + base +
             "transaction Card 2004-01-01 1.00 flags=4\n"},
        // nothing made up
        {"\"^\" after nothing or after lines not read, a nameless account and an empty category record add nothing",
         "!Type:Bank\nD1/1'4\nT1\n^^\n^\nMmemo only\nUnused\n^\n!Account\nDno name\nTBank\n^\n!Type:Bank\nD1/2'4\nT2\n^\n"
         "!Type:Cat\n^\n\x89PNG\n\x1A\n",
         base + "transaction - 2004-01-01 1.00 flags=4\n"
                "transaction - 2004-01-02 2.00 flags=4\n"},
        // nothing lost
        {"an account list that goes on into transactions: they are the account's, \"N\" and \"T\" theirs",
         "!Account\nNChecking\nTBank\n^\nD1/2'4\nT100.00\nPShop\nN12\n^\nD1/3'4\nT-5\n^\n",
         "account Checking type=Bank flags=4\n" + base +
             "transaction Checking 2004-01-02 100.00 payee=Shop ref=12 flags=4\n"
             "transaction Checking 2004-01-03 -5.00 flags=4\n"},
        {"a transfer to an account not yet there creates it; its later block fills it in; a class after the name",
         "!Account\nNSavings\n^\n!Type:Bank\nD1/1'4\nT-5\nL[Brokerage]\n^\nD1/2'4\nT-6\nL[Loan]\n^\n"
         "D1/3'4\nT-7\nL[Savings]/Business\n^\n!Account\nNBrokerage\nDshares\nTPort\n^\n",
         "account Brokerage type=Port description=shares flags=4\n"
         "account Loan type=Bank flags=4\n"
         "account Savings type=Bank description=mine flags=32\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Default kind=0 flags=0\n"
         "transaction Savings 2004-01-01 -5.00 transfer=Brokerage flags=4\n"
         "transaction Savings 2004-01-02 -6.00 transfer=Loan flags=4\n"
         "transaction Savings 2004-01-03 -7.00 transfer=Savings flags=4\n"},
        {"categories named only on split lines are created; lines naming an account or nothing have none",
         "!Type:Bank\nD1/1'4\nT-11\nSLunch\n$-5\nS[Savings]\n$-3\nS\n$-1\n$-2\n^\n",
         "account Savings type=Bank description=mine flags=32\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Lunch kind=E flags=0\n"
         "category Default kind=0 flags=0\n"
         "transaction - 2004-01-01 -11.00 flags=4\n"
         "  split 1 Lunch -5.00\n"
         "  split 2 - -3.00\n"
         "  split 3 - -1.00\n"
         "  split 4 - -2.00\n"},
    });
}

// Misreads of real files, a row each with the smallest fixture that showed it.
TEST(QifReader, MisreadsOfRealFiles)
{
    // The row on spans, worked out: day first, its dates fall in 2012, 2015, 2003 and 2004, twelve
    // years apart; year first, all four fall in 2013. Year first wins although the device is set
    // to day first. In the category list row, Bills/Work means Bills until a list names Bills/Work
    // itself; transactions read before that keep Bills.
    expectCases({
        {"the first date that reads is the transaction's: a later \"D\" line of rubbish does not clear it",
         "!Type:Bank\nD08/07/2010\nDSome Rubbish That ain't a date at all\nT1\n^\n",
         base + "transaction - 2010-08-07 1.00 flags=4\n"},
        {"a \"D\" line after the first \"S\" is the split line's, and split lines have no date",
         "!Type:Bank\nD2/10'2020\nT-5\nSAuto:Fuel\nD1/10'2020\n$-5\n^\n",
         base + "transaction - 2020-02-10 -5.00 flags=4\n"
                "  split 1 Auto:Fuel -5.00\n"},
        {"of two orders that fit every date, the one whose dates span the fewest years",
         "!Type:Bank\nD13/08/12\nT1\n^\nD13/08/15\nT2\n^\nD13/3/3\nT3\n^\nD13/3/4\nT4\n^\n",
         base + "transaction - 2013-03-03 3.00 flags=4\n"
                "transaction - 2013-03-04 4.00 flags=4\n"
                "transaction - 2013-08-12 1.00 flags=4\n"
                "transaction - 2013-08-15 2.00 flags=4\n",
         QifEncoding::Bytes8, "1"},
        {"an account record with no field ends the account's block",
         "!Account\nNSavings\n^\n!Account\n^\n!Type:Bank\nD1/1'4\nT1\n^\n",
         base + "transaction - 2004-01-01 1.00 flags=4\n"},
        {"the class after \"/\" is no part of a category",
         "!Type:Bank\nD1/1'4\nT-1\nLBills:Cell Phone/Test class\n^\n",
         "account Savings type=Bank description=mine flags=32\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Bills:Cell Phone kind=E flags=0\n"
         "category Default kind=0 flags=0\n"
         "transaction - 2004-01-01 -1.00 category=Bills:Cell Phone flags=4\n"},
        {"a category list that names a category with its class makes the lines after it name that one",
         "!Type:Bank\nD1/1'4\nT-1\nLBills/Work\n^\nD1/2'4\nT-2\nLBills/Work\n^\n"
         "!Type:Cat\nNBills/Work\nE\n^\n!Type:Bank\nD1/3'4\nT-3\nLBills/Work\n^\n",
         "account Savings type=Bank description=mine flags=32\n"
         "category Auto:Fuel kind=E flags=32\n"
         "category Bills kind=E flags=0\n"
         "category Bills/Work kind=E flags=4\n"
         "category Default kind=0 flags=0\n"
         "transaction - 2004-01-01 -1.00 category=Bills flags=4\n"
         "transaction - 2004-01-02 -2.00 category=Bills flags=4\n"
         "transaction - 2004-01-03 -3.00 category=Bills/Work flags=4\n"},
        {"an account without a type code is a Bank account, and a bare \"!Type:\" opens a Bank block",
         "!Account\nNNoType\n^\n!Type:\nD1/1'4\nT1\n^\n",
         "account NoType type=Bank flags=4\n" + base + "transaction NoType 2004-01-01 1.00 flags=4\n"},
        {"the program's own export of an investment account reads back",
         "!Account\nNBroker\nTInvst\n^\n!Type:Invst\nD1/1'7\nT100.00\nU100.00\nPDeposit\n^\n",
         "account Broker type=Invst flags=4\n" + base + "transaction Broker 2007-01-01 100.00 payee=Deposit flags=4\n"},
    });
}

// What can never be stored is not: dates outside the storable range read as none, amounts beyond
// the bound keep their transaction out, and a record that is no transaction creates nothing.
TEST(QifReader, WhatCannotBeStored)
{
    // A three-digit year counts from 2000, so '199 is 2199, while '99 is 1999. 1900-01-01 stands
    // for no date, which makes 1900-01-02 the earliest date that can be told apart from none. In
    // the amounts row only -999999999.99 gets in, and neither Huge nor Big appears among the
    // categories: names must not be created until the whole record is known to be kept.
    expectCases({
        {"three digits after an apostrophe are the writer's years from 2100 on, four the year as written",
         "!Type:Bank\nD12/31'199\nT1\n^\nD1/1'2020\nT2\n^\nD1/1'99\nT3\n^\n",
         base + "transaction - 1999-01-01 3.00 flags=4\n"
                "transaction - 2020-01-01 2.00 flags=4\n"
                "transaction - 2199-12-31 1.00 flags=4\n"},
        {"year first, three digits are the writer's years from 2100 on", "!Type:Bank\nD199/12/31\nT1\n^\n",
         base + "transaction - 2199-12-31 1.00 flags=4\n", QifEncoding::Bytes8, "2"},
        {"dates before 1900-01-02 or after 2999 have none",
         "!Type:Bank\nD1/1/1850\nT1\n^\nD1/1'1750\nT2\n^\nD1/1/1900\nT3\n^\nD1/2/1900\nT4\n^\nD1/1/3000\nT5\n^\n",
         base + "transaction - 1900-01-01 1.00 flags=4\n"
                "transaction - 1900-01-01 2.00 flags=4\n"
                "transaction - 1900-01-01 3.00 flags=4\n"
                "transaction - 1900-01-01 5.00 flags=4\n"
                "transaction - 1900-01-02 4.00 flags=4\n"},
        {"an amount or a split amount beyond 999,999,999.99, or none a double holds, keeps the transaction and its "
         "names out",
         "!Type:Bank\nD1/1'4\nT1e308\nLHuge\n^\nD1/2'4\nT1000000000.00\n^\nD1/3'4\nT5\nSBig\n$1e300\n^\n"
         "D1/4'4\nT-999999999.99\n^\nD1/5'4\nT-inf\n^\nD1/6'4\nT1\nS\n$nan\n^\n",
         base + "transaction - 2004-01-04 -999999999.99 flags=4\n"},
        {"a record with neither a date nor an amount that reads creates nothing",
         "!Type:Bank\nPShop\nLGroceries\nL[Nowhere]\nSFood\n$-1\nDnever\nTen\n^\nD1/1'4\nT1\n^\n",
         base + "transaction - 2004-01-01 1.00 flags=4\n"},
    });
}

// The same reader with syncImported in place of syncAccepted: new records carry flags=1 instead of
// 4.
TEST(QifReader, ImportedRecordsWaitOutsideTheRegister)
{
    qm::testing::ScopedRegionalSettings settings;
    qm::testing::StoreFixture fixture;
    const auto path = fixture.folder / "in.qif";
    // This text does not go through fileBytes, so its CR LF line ends are written out by hand.
    std::ofstream(path, std::ios::binary) << "!Account\r\nNNew\r\nTBank\r\n^\r\n!Type:Bank\r\nD1/1'4\r\nT1\r\n^\r\n";
    QifContext context;
    QifReader(*fixture.store, context).read(path, syncImported, QifEncoding::Bytes8);
    fixture.store->Refresh(Reload::Yes);
    // Even after a reload the register holds nothing, while the dump below still lists the
    // transaction. Imported records are stored, but kept apart from the register.
    EXPECT_EQ(fixture.store->registerTable().Count(), 0u);
    EXPECT_EQ(qm::testing::dumpStore(*fixture.store), "account New type=Bank flags=1\n"
                                                      "category Default kind=0 flags=0\n"
                                                      "transaction New 2004-01-01 1.00 flags=1\n");
}

TEST(QifReader, UnreadablePathsReadNothing)
{
    qm::testing::ScopedRegionalSettings settings;
    qm::testing::StoreFixture fixture;
    const std::string before = qm::testing::dumpStore(*fixture.store);
    QifContext context;
    QifReader reader(*fixture.store, context);
    EXPECT_FALSE(reader.read(fixture.folder / "missing.qif", syncAccepted, QifEncoding::Utf16).landed);
    // The path here is the folder itself, which exists but is no file. The same reader is used for
    // both calls, so a read that fails must not stop the next one from reporting properly.
    EXPECT_FALSE(reader.read(fixture.folder, syncAccepted, QifEncoding::Bytes8).landed);
    fixture.store->Refresh(Reload::Yes);
    EXPECT_EQ(qm::testing::dumpStore(*fixture.store), before);
}

namespace {

// The reader over a store whose writes can be made to fail.
class QifReadResultTest : public qm::testing::StoreTest {
protected:
    // Savings must exist beforehand so that its block in the counted file is a reuse and does not
    // add to the account count.
    QifReadResultTest() { addAccount(u"Savings"); }

    // Takes the text as it stands, with LF line ends, and replaces any file already at the path.
    // The context is new on each call, so nothing in it carries over from a failed read to the
    // next try. There is no reload here; callers do that before they dump the store.
    QifReadResult read(const std::string& text, const std::filesystem::path& path)
    {
        std::ofstream(path, std::ios::binary) << text;
        QifContext context;
        return QifReader(*store, context).read(path, syncImported, QifEncoding::Bytes8);
    }

    qm::testing::ScopedRegionalSettings settings_;
};

// An existing account and category reused, one new account, a new category from a list and one
// from an "L" line, three transactions.
const std::string countedFile = "!Type:Cat\nNFood\nE\n^\n!Type:Cat\nNDefault\nE\n^\n"
                                "!Account\nNSavings\n^\n!Type:Bank\nD1/1'4\nT1\n^\nD1/2'4\nT2\nLGifts\n^\n"
                                "!Account\nNHouse\nTOth A\n^\n!Type:Oth A\nD1/3'4\nT3\n^\n";

} // namespace

TEST_F(QifReadResultTest, CountsTheRecordsTheReadAdded)
{
    const QifReadResult result = read(countedFile, folder / "in.qif");
    EXPECT_TRUE(result.landed);
    // Only House counts, as Savings was there before.
    EXPECT_EQ(result.accounts, 1u);
    // Food from its list and Gifts from the "L" line. Default is listed in the file too, but the
    // store already has it.
    EXPECT_EQ(result.categories, 2u);
    EXPECT_EQ(result.transactions, 3u);
    // The dates 1/1, 1/2 and 1/3 fit month first and day first alike, so the device's order
    // stands. Below, 15/7'4 cannot be month first, and the result reports day first.
    EXPECT_EQ(result.dateOrder, u'0');
    EXPECT_EQ(read("!Type:Bank\nD15/7'4\nT1\n^\n", folder / "day-first.qif").dateOrder, u'1');
}

TEST_F(QifReadResultTest, AReadThatDidNotLandSaysSoAndLeavesTheStoreAsItWas)
{
    // Day-first dates on a month-first device: the read ends by dating its records again, which
    // writes too. A transfer creates an account that a later block fills in.
    const std::string file = countedFile + "!Type:Oth A\nD15/7'4\nT4\nL[Loan]\n^\n!Account\nNLoan\nTOth L\n^\n";
    // The snapshot is taken right after a reload, as are the dumps compared with it in the loop.
    store->Refresh(Reload::Yes);
    const std::string before = qm::testing::dumpStore(*store);
    // The store fails after every number of writes up to the whole read.
    for (int writes = 0;; ++writes) {
        // Each round lets one more write through than the last, starting from none, so the read is
        // broken off at each write in turn until it has enough to finish.
        volume->failAfter = writes;
        const QifReadResult result = read(file, folder / "in.qif");
        // Lifted before the reload, so that only the read itself meets the failure.
        volume->failAfter.reset();
        store->Refresh(Reload::Yes);
        // The loop has no upper limit of its own; a read that lands is its normal way out.
        if (result.landed) {
            EXPECT_GT(writes, 10); // one a record, and the key record once for the read
            // The three of the counted file and the one dated 15/7'4.
            EXPECT_EQ(result.transactions, 4u);
            // The date proves that the dating at the end was stored: month first, 15/7'4 is no
            // date and would show as 1900-01-01.
            EXPECT_NE(qm::testing::dumpStore(*store).find("transaction House 2004-07-15 4.00 transfer=Loan"),
                      std::string::npos);
            break;
        }
        // A failed read reports nothing added, whatever it had written before the failure.
        EXPECT_EQ(result.accounts + result.categories + result.transactions, 0u) << writes;
        // ASSERT, because the next round relies on starting from this same store. It also ends a
        // loop that might otherwise never land.
        ASSERT_EQ(qm::testing::dumpStore(*store), before) << writes;
    }
}
