// A bank's OFX file on the Import QIF screen as a user meets it: found under the dialog's bank
// statement entry, accepted into the account the user picks, and the next file of that account
// coming in with the account already chosen.

#include "tests/support/ScreenTesting.h"

#include <fstream>

using namespace qm;
using namespace qm::screentest;

namespace {

// Bank, number and type are the same in each file made here, so a second file belongs to the same
// statement account. The id and the payee keep its transaction distinct. The amount has a decimal
// comma.
std::string statementOf(const std::string& fitid, const std::string& payee)
{
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM>"
           "<BANKID>021000021<ACCTID>12345<ACCTTYPE>SAVINGS</BANKACCTFROM><BANKTRANLIST>"
           "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20040610<TRNAMT>-12,50<FITID>" + fitid + "<NAME>" + payee +
           "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

class BankScreenTest : public ScreenTest {
protected:
    // Set in the constructor, and so before a test calls start(), for the program to find the
    // folder. The member documents already exists when this body runs.
    BankScreenTest() { environment.set("QUORVEL_MONEY_DOCUMENTS", documents.path().string()); }

    void provide(const std::string& name, const std::string& bytes)
    {
        std::ofstream(documents.path() / name, std::ios::binary) << bytes;
    }
    // The strip's import button, the bank statement entry of the dialog, the file, OK.
    void importBankFile(std::u16string_view name)
    {
        ASSERT_OK(tapButton(0));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Dialog);
        // The dialog opens on the QIF entry, so the name must not be listed until the bank
        // statement entry is chosen.
        EXPECT_OK(driver->expectNoText(name)) << "a bank file is not a QIF file";
        ASSERT_OK(driver->tapText(u"Quicken File (*.QIF)"));
        EXPECT_OK(driver->expectText(u"QIF Format Text File (*.TXT)"));
        ASSERT_OK(driver->tapText(u"Bank Statement (*.OFX;*.QFX;*.QBO;*.CSV)"));
        ASSERT_OK(driver->tapText(name));
        ASSERT_OK(driver->tapText(u"OK"));
    }
    std::size_t registerCount(std::u16string_view name)
    {
        // Filled in by reference from inside the program, where the store is read, and returned
        // after that call. It stays 0 if the call fails.
        std::size_t count = 0;
        EXPECT_OK(driver->runInProgram([&] { count = transactionsOf(name).size(); }));
        return count;
    }

    qm::testing::TemporaryFolder documents;
};

TEST_F(BankScreenTest, AStatementsAccountIsChosenOnceAndComesInChosenNextTime)
{
    // With two accounts there is a real choice to make, and Savings is not the first one added.
    addAccount(u"Checking", u"Bank");
    addAccount(u"Savings", u"Bank");
    provide("june.ofx", statementOf("J1", "Bakery"));
    provide("july.qfx", statementOf("J2", "Grocer"));
    start();
    ASSERT_OK(choose(u"Menu Commands", u"Import QIF"));

    importBankFile(u"june.ofx");
    EXPECT_OK(driver->expectText(u"<All Accounts>")) << "nothing known of the statement's account yet";
    EXPECT_OK(driver->expectText(u"Bakery"));
    ASSERT_OK(pause());
    // Tapping the shown account opens the choice. Picking Savings here is what ties the
    // statement's account to it for the next file.
    ASSERT_OK(driver->tapText(u"<All Accounts>"));
    ASSERT_OK(driver->tapText(u"Savings"));
    ASSERT_OK(tapButton(2));
    ASSERT_OK(driver->expectMessage(u"Would you like to clear account register first?"));
    // Declined, so the register keeps what it has and the one transaction counted below is an
    // addition.
    ASSERT_OK(driver->tapText(u"No"));
    ASSERT_OK(driver->expectMessage(u"All imported transactions has been accepted."));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_EQ(registerCount(u"Savings"), 1u);

    ASSERT_OK(choose(u"Menu Commands", u"Import QIF"));
    // The reopened screen starts without an account, so the Savings seen after the import comes
    // from the file and not from the earlier choice.
    EXPECT_OK(driver->expectText(u"<All Accounts>"));
    importBankFile(u"july.qfx");
    EXPECT_OK(driver->expectText(u"Savings")) << "the account the statement's account went into before";
    EXPECT_OK(driver->expectText(u"Grocer"));
}

} // namespace
