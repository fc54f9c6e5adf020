// The QIF writer against a small store: the complete all-accounts file byte for byte, the one-account
// file, and the edge cases of the dialect.

#include "interchange/QifWriter.h"

#include "interchange/BackupFile.h"

#include "platform/sys/TextConversion.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace qm;
using namespace qm::interchange;
using namespace std::string_literals;
using qm::testing::dateOf;
using NewTransaction = qm::testing::StoreFixture::NewTransaction;

namespace {

std::string crlf(const std::string& lines)
{
    std::string out;
    for (const char c : lines) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string utf16le(const std::string& utf8)
{
    std::string out;
    for (const char16_t c : sys::fromUtf8(utf8)) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    return out;
}

std::string fileContents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class QifWriterTest : public ::testing::Test {
protected:
    std::string written(RecordId account, std::uint32_t mask, QifEncoding encoding)
    {
        const auto path = fixture.folder / "out.qif";
        QifWriter(*fixture.store, context).write(path, account, mask, encoding);
        return fileContents(path);
    }

    // The example data set: categories Salary, Auto and Auto:Fuel, a bank and a cash account, a
    // cleared purchase and a transfer between the two accounts.
    void fillExample()
    {
        fixture.addCategory(u"Salary", u'I');
        fixture.addCategory(u"Auto", u'E');
        fixture.addCategory(u"Auto:Fuel", u'E');
        fixture.removeCategory(u"Default");
        fixture.addAccount(u"Checking", u"Bank", u"Main account");
        fixture.addAccount(u"Wallet", u"Cash");
        fixture.addTransaction(NewTransaction(u"Checking", dateOf(2004, 7, 15), -25)
                                   .withPayee(u"Gas Station")
                                   .withCategory(u"Auto:Fuel")
                                   .withStatus(statusCleared)
                                   .withReference(u"101"));
        fixture.addTransaction(NewTransaction(u"Checking", dateOf(2004, 7, 16), -100).withTransferTo(u"Wallet"));
        fixture.store->Refresh(Reload::Yes);
    }

    qm::testing::ScopedRegionalSettings settings;
    qm::testing::StoreFixture fixture;
    QifContext context;
};

const std::string exampleFile = R"(!Type:Cat
NSalary
I
^
!Type:Cat
NAuto
E
^
!Type:Cat
NAuto:Fuel
E
^
!Option:AutoSwitch
!Account
NChecking
DMain account
TBank
^
NWallet
TCash
^
!Clear:AutoSwitch
!Option:AutoSwitch
!Account
NChecking
DMain account
TBank
^
!Type:Bank
D7/15'4
T-25.00
U-25.00
PGas Station
LAuto:Fuel
C*
N101
^
D7/16'4
T-100.00
U-100.00
L[Wallet]
^
!Account
NWallet
TCash
^
!Type:Cash
D7/16'4
T100.00
U100.00
L[Checking]
^
!Clear:AutoSwitch
)";

} // namespace

TEST_F(QifWriterTest, CompleteAllAccountsFile)
{
    fillExample();
    EXPECT_EQ(written(allAccountsId, registerFlagMask, QifEncoding::Bytes8), crlf(exampleFile));
    EXPECT_EQ(written(allAccountsId, registerFlagMask, QifEncoding::Utf16), utf16le(crlf(exampleFile)));
}

TEST_F(QifWriterTest, OneAccountWritesOnlyItsTransactions)
{
    fillExample();
    const RecordId checking = fixture.store->accounts().FindByName(u"Checking")->id;
    // The lines from "!Type:Bank" to the "^" of its last transaction.
    const std::size_t from = exampleFile.find("!Type:Bank");
    const std::size_t to = exampleFile.find("!Account\nNWallet\nTCash\n^\n!Type:Cash");
    EXPECT_EQ(written(checking, modifiedFlagMask, QifEncoding::Bytes8), crlf(exampleFile.substr(from, to - from)));
    // Nothing matches the mask: an empty file.
    EXPECT_EQ(written(checking, syncAccepted, QifEncoding::Bytes8), "");
}

TEST_F(QifWriterTest, OnlyTheDefaultCategory)
{
    const std::string lines = "!Type:Cat\nNDefault\n\x01\n^\n!Option:AutoSwitch\n!Account\n!Clear:AutoSwitch\n"
                              "!Option:AutoSwitch\n!Clear:AutoSwitch\n";
    std::string bytes8 = crlf(lines);
    bytes8[bytes8.find('\x01')] = '\0'; // kind 0: one zero byte
    EXPECT_EQ(written(allAccountsId, registerFlagMask, QifEncoding::Bytes8), bytes8);
    std::string utf16 = crlf(lines);
    utf16.erase(utf16.find('\x01'), 1); // kind 0: an empty line
    EXPECT_EQ(written(allAccountsId, registerFlagMask, QifEncoding::Utf16), utf16le(utf16));
}

TEST_F(QifWriterTest, TransactionLineForms)
{
    fixture.addCategory(u"Food", u'E');
    fixture.addCategory(u"Gone", u'E');
    fixture.addAccount(u"Konto \u010Cesk\u00E1", u"Bank");
    fixture.addAccount(u"Empty", u"Oth A");
    const std::u16string account = u"Konto \u010Cesk\u00E1";
    fixture.addTransaction(NewTransaction(account, dateOf(1999, 12, 31), 1234.5).withStatus(statusReconciled));
    fixture.addTransaction(NewTransaction(account, dateOf(2000, 1, 1), -0.004).withPayee(u"Caf\u00E9 \u20AC \u010D"));
    fixture.addTransaction(
        NewTransaction(account, dateOf(2000, 1, 2), -50).withSplits({{u"Food", -30}, {u"Gone", -15}, {u"", -5}}));
    fixture.addTransaction(NewTransaction(account, dateOf(2000, 1, 3), 7).withFlags(syncAccepted));
    fixture.removeCategory(u"Gone");
    qm::testing::ScopedRegionalSettings dotGroups("0", ".");
    fixture.store->Refresh(Reload::Yes);
    const RecordId id = fixture.store->accounts().FindByName(account)->id;

    const std::string expected = R"(!Type:Bank
D12/31/1999
T1234.50
U1234.50
CX
^
D1/1'0
T-0.00
U-0.00
PCafé € ?
^
D1/2'0
T-50.00
U-50.00
SFood
$-30.00
^
)";
    // 8 bits: the Windows-1252 text, "?" for what it lacks; the restored transaction is not
    // "changed on the handheld" and stays out of a Modified Only export.
    std::string bytes8 = crlf(expected);
    bytes8.replace(bytes8.find("Café € ?"), std::string("Café € ?").size(), "Caf\xE9 \x80 ?");
    EXPECT_EQ(written(id, modifiedFlagMask, QifEncoding::Bytes8), bytes8);

    // A backup keeps the lines without a category (of a deleted category, or of none) as empty
    // "S" lines with their amounts.
    std::string utf16 = expected;
    utf16.replace(utf16.find("Café € ?"), std::string("Café € ?").size(), "Café € č");
    utf16.replace(utf16.find("$-30.00\n"), std::string("$-30.00\n").size(), "$-30.00\nS\n$-15.00\nS\n$-5.00\n");
    EXPECT_EQ(written(id, modifiedFlagMask, QifEncoding::Utf16), utf16le(crlf(utf16)));

    // An account without transactions keeps its block in an all-accounts file, with no "!Type:".
    const std::string all = written(allAccountsId, registerFlagMask, QifEncoding::Bytes8);
    EXPECT_NE(all.find("!Account\r\nNEmpty\r\nTOth A\r\n^\r\n!Account\r\n"), std::string::npos);
    EXPECT_EQ(all.find("!Type:Oth A"), std::string::npos);
    EXPECT_NE(all.find("D1/3'0\r\nT7.00\r\n"), std::string::npos) << "0x2C writes restored transactions too";
}

TEST_F(QifWriterTest, UnwritablePathsWriteNothing)
{
    fillExample();
    QifWriter writer(*fixture.store, context);
    const auto missingFolder = fixture.folder / "no-such-folder" / "out.qif";
    EXPECT_FALSE(writer.write(missingFolder, allAccountsId, registerFlagMask, QifEncoding::Utf16));
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    const auto folder = fixture.folder / "a-folder";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(writer.write(folder, allAccountsId, registerFlagMask, QifEncoding::Bytes8));
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // An existing file is truncated, not appended to.
    const auto path = fixture.folder / "old.qif";
    std::ofstream(path) << std::string(10000, 'x');
    const RecordId wallet = fixture.store->accounts().FindByName(u"Wallet")->id;
    EXPECT_TRUE(writer.write(path, wallet, registerFlagMask, QifEncoding::Bytes8));
    EXPECT_EQ(fileContents(path), crlf("!Type:Cash\nD7/16'4\nT100.00\nU100.00\nL[Checking]\n^\n"));
}

TEST_F(QifWriterTest, EveryBackupTheWriterWritesIsWholeAndNoCutOfItIs)
{
    const auto backup = fixture.folder / "backup.uqif";
    const auto writtenBackup = [&] {
        EXPECT_TRUE(QifWriter(*fixture.store, context).write(backup, allAccountsId, registerFlagMask, QifEncoding::Utf16));
        return fileContents(backup);
    };
    // Only the automatic "Default" category (whose kind line is empty); then categories, accounts
    // and transactions without "Default"; then also an account without transactions, last.
    writtenBackup();
    EXPECT_TRUE(beginsAndEndsAsBackup(backup)) << "only Default";
    fillExample();
    const std::string example = writtenBackup();
    EXPECT_EQ(example, utf16le(crlf(exampleFile)));
    EXPECT_TRUE(beginsAndEndsAsBackup(backup)) << "the example";
    fixture.addAccount(u"Empty", u"Oth A");
    fixture.store->Refresh(Reload::Yes);
    writtenBackup();
    EXPECT_TRUE(beginsAndEndsAsBackup(backup)) << "an account without transactions last";

    // Cut off after any number of bytes, even right after the account list's closing line.
    const auto cut = fixture.folder / "cut.uqif";
    for (std::size_t size = 0; size < example.size(); ++size) {
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << example.substr(0, size);
        EXPECT_FALSE(beginsAndEndsAsBackup(cut)) << "the first " << size << " bytes";
    }
    for (const std::string& other : {"!\0"s, crlf("!Type:Bank\nD6/1'4\nT5.00\n^\n!Clear:AutoSwitch\n!Clear:AutoSwitch\n")}) {
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << other;
        EXPECT_FALSE(beginsAndEndsAsBackup(cut)) << "not UTF-16: " << other;
    }
    EXPECT_FALSE(beginsAndEndsAsBackup(fixture.folder / "no-such.uqif"));

    // The last line is read as every line is, up to its first NUL, however far back it begins.
    const std::string lineEnd = utf16le("\r\n");
    const std::string withoutLastEnd = example.substr(0, example.size() - lineEnd.size());
    const std::string tail = utf16le(std::string(5000, 'x')) + lineEnd;
    const struct {
        const char* what;
        std::string bytes;
        bool whole;
    } ends[] = {
        {"a NUL after the closing line", withoutLastEnd + "\0\0"s + tail, true},
        {"a NUL before it", withoutLastEnd.substr(0, example.rfind(utf16le("!Clear"))) + utf16le(std::string(5000, 'x'))
                                + "\0\0"s + withoutLastEnd.substr(example.rfind(utf16le("!Clear"))) + lineEnd, false},
        {"no line end between", withoutLastEnd + tail, false},
    };
    for (const auto& e : ends) {
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << e.bytes;
        EXPECT_EQ(beginsAndEndsAsBackup(cut), e.whole) << e.what;
    }
}
