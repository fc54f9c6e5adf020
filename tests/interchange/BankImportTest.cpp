// Bank files brought into the holding area through the one way in: each file's kind told by its
// content, each statement into the account named, remembered or created, and each transaction
// once: by the bank's id where the account holds such ids, by the fingerprint where it does not
// (a restore drops them), across reads, acceptances and restarts.

#include "interchange/BackupRestore.h"
#include "interchange/FileImport.h"

#include "tests/support/QifSamples.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace qm;
using namespace qm::interchange;
using qm::testing::StoreFixture;

namespace {

// A checking statement of account 12345 with the given STMTTRN bodies.
std::string statementOf(const std::vector<std::string>& transactions, const std::string& account = "12345")
{
    // Leaf tags such as BANKID stay unclosed, as the SGML form of OFX allows, so a value ends
    // where the next tag begins. The account number is the only part of this text that varies.
    std::string file = "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM>"
                       "<BANKID>021000021<ACCTID>" + account + "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\n";
    // Each body is put straight after DEBIT, so it has to start with a tag:
    // "<DTPOSTED>20100105..." ends the TRNTYPE value. An empty list gives a statement without
    // transactions, which the test of several statements uses to find an offset.
    for (const std::string& t : transactions)
        file += "<STMTTRN><TRNTYPE>DEBIT" + t + "</STMTTRN>\n";
    return file + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

// GoogleTest builds a new object of this class for each test, so no test sees the store or the
// files of another.
class BankImportTest : public ::testing::Test {
protected:
    // Returns the path so that a call can be nested in import(). Writing a name again replaces the
    // earlier file, as c.ofx is replaced below.
    std::filesystem::path write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = fixture.folder / name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the path is handed to a reader. Binary mode keeps the line ends and control bytes as
        // given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // With the defaults no account is named and none may be created, so a statement can reach an
    // account only if the store remembers one for it. Otherwise its target is 0, as the restore
    // test shows.
    FileImport import(const std::filesystem::path& path, RecordId named = 0, NewAccounts create = NewAccounts::No)
    {
        ImportChoices choices;
        choices.statements = {named, create};
        return importFile(*fixture.store, path, choices);
    }
    // The payees of the holding area's duplicates.
    std::vector<std::u16string> duplicatePayees()
    {
        std::vector<std::u16string> payees;
        for (RecordId id : fixture.store->ImportDuplicates(allAccountsId))
            payees.emplace_back(fixture.store->importTable().FindById(id)->payee);
        return payees;
    }
    // Accepts what is held for all accounts at once; the other answers keep their defaults. The
    // result tells how many went in and how many duplicates stayed behind.
    AcceptanceResult acceptAll()
    {
        ImportAcceptance answers;
        answers.target = allAccountsId;
        return fixture.store->AcceptImport(answers);
    }

    StoreFixture fixture;
};

TEST_F(BankImportTest, TellsTheKindByContentAndRefusesWhatIsNone)
{
    const Account checking = fixture.addAccount(u"Checking");
    // A QIF file named as a bank statement reads as QIF; an OFX file named .qif as OFX.
    EXPECT_EQ(import(write("a.csv", "!Type:Bank\nD1/31/2010\nT-1.00\nPShop\n^\n"), checking.id).kind,
              ImportFileKind::Qif);
    EXPECT_EQ(import(write("b.qif", statementOf({"<DTPOSTED>20100131<TRNAMT>-1<FITID>1<NAME>Bank"})), checking.id).kind,
              ImportFileKind::Ofx);
    // One transaction from each of the two files, so both were really held and not just
    // recognised.
    EXPECT_EQ(fixture.store->importTable().Count(), 2u);
    // The first literal is split after \x7f because the E of ELF is itself a hex digit and would
    // be taken into the escape. The explicit length 6 counts 7F, the three letters, 01 and 02.
    for (const std::string& bytes : {std::string("\x7f" "ELF\x01\x02", 6), std::string("just some words\n")}) {
        const FileImport refused = import(write("c.ofx", bytes), checking.id);
        EXPECT_EQ(refused.outcome, FileImport::Outcome::Unreadable);
    }
    EXPECT_EQ(fixture.store->importTable().Count(), 2u);
    // This one is recognisable OFX, but carries an error status instead of a statement. It
    // therefore ends as Refused, where content of no known kind ends as Unreadable.
    const FileImport error = import(write("d.ofx", "<OFX><STMTTRNRS><STATUS><CODE>2000<SEVERITY>ERROR</STATUS>"
                                                   "</STMTTRNRS></OFX>"));
    EXPECT_EQ(error.outcome, FileImport::Outcome::Refused);
    EXPECT_EQ(fixture.store->importTable().Count(), 2u);
}

TEST_F(BankImportTest, AReadWhoseWritesFailHoldsNothingAndRemembersNothing)
{
    const Account checking = fixture.addAccount(u"Checking");
    const std::filesystem::path file = write("a.ofx", statementOf({"<DTPOSTED>20100105<TRNAMT>-3<FITID>A<NAME>Coffee",
                                                                   "<DTPOSTED>20100106<TRNAMT>-4<FITID>B<NAME>Tea"}));
    // The two limits make the same import fail at different points, so the checks cover a failure
    // at the outset as well as one after some writes have been let through.
    for (const int writes : {0, 3}) {
        SCOPED_TRACE(writes);
        fixture.volume->failAfter = writes;
        EXPECT_EQ(import(file, checking.id).outcome, FileImport::Outcome::Failed);
        // Lifted before the checks, so that neither they nor the next round meet the simulated
        // failure.
        fixture.volume->failAfter.reset();
        EXPECT_EQ(fixture.store->importTable().Count(), 0u);
        EXPECT_TRUE(fixture.stored("QuorvelMoney_BankMark").empty());
        // An answer of 0 means no account is remembered for this bank, number and type. A link
        // left by the failed read would steer a later unnamed import.
        EXPECT_EQ(fixture.store->RememberedAccountOf({u"021000021", u"12345", u"CHECKING"}), 0u);
    }
    // The same file must still come in after two failures, and the count of 2 shows that nothing
    // from those attempts was added to it.
    EXPECT_EQ(import(file, checking.id).outcome, FileImport::Outcome::Imported);
    EXPECT_EQ(fixture.store->importTable().Count(), 2u);
}

TEST_F(BankImportTest, ABanksIdRepeatedInOneFileIsAnotherTransactionUnlessItsDayAndAmountRepeatToo)
{
    const Account checking = fixture.addAccount(u"Checking");
    import(write("a.ofx", statementOf({"<DTPOSTED>20100105<TRNAMT>-50<FITID>F1<NAME>Purchase",
                                       "<DTPOSTED>20100105<TRNAMT>-2<FITID>F1<NAME>Fee",
                                       "<DTPOSTED>20100106<TRNAMT>-10<FITID>F2<NAME>Twice",
                                       "<DTPOSTED>20100106<TRNAMT>-10<FITID>F2<NAME>Twice again",
                                       "<DTPOSTED>20100107<TRNAMT>-3<FITID>F3<NAME>Coffee",
                                       "<DTPOSTED>20100107<TRNAMT>-3<FITID>F4<NAME>Coffee"})),
           checking.id);
    // F1 comes twice on one day, but with -50 and -2, so both stand. F2 repeats day and amount, so
    // its second line is marked although the payee differs. F3 and F4 agree in day, amount and
    // payee, yet their different ids keep them apart.
    EXPECT_EQ(duplicatePayees(), std::vector<std::u16string>{u"Twice again"});
}

TEST_F(BankImportTest, AnOverlappingFileMarksOnlyTheOverlapBeforeAndAfterAcceptance)
{
    const Account checking = fixture.addAccount(u"Checking");
    // The two differ in nothing but the id, so a comparison by day, amount and payee alone would
    // take one for a repeat of the other.
    const std::vector<std::string> first{"<DTPOSTED>20100105<TRNAMT>-3<FITID>A<NAME>Coffee",
                                         "<DTPOSTED>20100105<TRNAMT>-3<FITID>B<NAME>Coffee"};
    import(write("first.ofx", statementOf(first)), checking.id);
    // The second file has B again, with the day the bank posted it at last, one new, and a third
    // coffee of the first day that only its bank id tells from the two before.
    const std::string second = statementOf({"<DTPOSTED>20100106<TRNAMT>-3<FITID>B<NAME>Coffee",
                                            "<DTPOSTED>20100106<TRNAMT>-3<FITID>C<NAME>Coffee",
                                            "<DTPOSTED>20100105<TRNAMT>-3<FITID>D<NAME>Coffee"});
    // Remembered: no account named this time.
    EXPECT_EQ(import(write("second.ofx", second)).targets, std::vector<RecordId>{checking.id});
    // Only B is marked, and by its id, as its day moved from the 5th to the 6th. C equals the new
    // B in all but the id, and D equals the old A and B in the same way.
    EXPECT_EQ(fixture.store->ImportDuplicates(allAccountsId).size(), 1u);
    // Two from the first file and three from the second: the transaction marked as a duplicate has
    // its bank id stored too.
    EXPECT_EQ(fixture.stored("QuorvelMoney_BankMark").size(), 5u);
    ASSERT_TRUE(fixture.store->DiscardImport());
    EXPECT_TRUE(fixture.stored("QuorvelMoney_BankMark").empty()) << "the ids go with the transactions";

    import(write("first.ofx", statementOf(first)));
    // After the discard the same file is new again. An id left behind would mark both transactions
    // here, and the acceptance below would not take 2.
    EXPECT_TRUE(fixture.store->ImportDuplicates(allAccountsId).empty());
    EXPECT_EQ(acceptAll().accepted, 2u);
    import(write("second.ofx", second));
    // A and B have left the holding area by now, so this B is recognised against the accepted
    // transactions.
    EXPECT_EQ(fixture.store->ImportDuplicates(allAccountsId).size(), 1u);
    const AcceptanceResult accepted = acceptAll();
    EXPECT_EQ(accepted.accepted, 2u);
    // Of the three held, C and D go in and B is left behind as the duplicate.
    EXPECT_EQ(accepted.duplicatesLeft, 1u);
}

TEST_F(BankImportTest, BanksIdsAndAccountsAreKeptAcrossRestartsAndARestoreFallsBackOnFingerprints)
{
    const Account checking = fixture.addAccount(u"Checking");
    const std::filesystem::path file = write("a.ofx", statementOf({"<DTPOSTED>20100105<TRNAMT>-3<FITID>A<NAME>Coffee",
                                                                   "<DTPOSTED>20100105<TRNAMT>-3<FITID>B<NAME>Coffee"}));
    import(file, checking.id);
    acceptAll();
    fixture.reopen();
    // The account is looked up by name in the reopened store. The file names none, so the target
    // comes from what the store kept about the statement's account.
    EXPECT_EQ(import(file).targets, std::vector<RecordId>{fixture.store->accounts().FindByName(u"Checking")->id});
    EXPECT_EQ(fixture.store->ImportDuplicates(allAccountsId).size(), 2u);
    // Bank marks are found by a transaction's key, not by its id. The first entry of the holding
    // area is the file's first transaction, hence A.
    EXPECT_EQ(fixture.store->BankMarkOf(fixture.store->importTable().At(0).key)->fitid, u"A");

    // The holding area is emptied so that the two duplicates of this read cannot count in the
    // checks after the restore.
    fixture.store->DiscardImport();
    const std::filesystem::path backup = fixture.folder / "backup.qif";
    ASSERT_TRUE(writeBackup(*fixture.store, backup));
    ASSERT_EQ(restoreBackup(*fixture.store, backup).outcome, RestoreOutcome::Restored);
    // Looked up again, because the id from before the restore need not hold in the restored store.
    const RecordId restored = fixture.store->accounts().FindByName(u"Checking")->id;
    // The store forgot the statement's account with the ids; the user names it again.
    EXPECT_EQ(import(file).targets, std::vector<RecordId>{0});
    // The unnamed read above held its transactions under no account. They are dropped so that the
    // marks counted next come from the restored account and not from this trial read.
    fixture.store->DiscardImport();
    import(file, restored);
    // Both coffees have the same day, amount and payee, so they share a fingerprint. The two
    // accepted ones must answer for both, not just for the first.
    EXPECT_EQ(fixture.store->ImportDuplicates(allAccountsId).size(), 2u);
}

TEST_F(BankImportTest, WhatTheHoldingAreaHeldBeforeARestartIsKnownToTheNextRead)
{
    const Account checking = fixture.addAccount(u"Checking");
    import(write("first.ofx", statementOf({"<DTPOSTED>20100105<TRNAMT>-3<FITID>B<NAME>Coffee"})), checking.id);
    // Nothing is accepted before the reopening, so the first B is still in the holding area and
    // not in a register.
    fixture.reopen();
    // Asks for the import table to be loaded as well, so the next read has the held transactions
    // to compare with.
    fixture.store->Refresh(Reload::WithImportTable);
    // The bank posted B a day later this time.
    import(write("second.ofx", statementOf({"<DTPOSTED>20100106<TRNAMT>-3<FITID>B<NAME>Coffee"})));
    // The days differ, so the fingerprint cannot match: the stored id has to have survived the
    // restart. The second read also relies on the remembered account, as it names none.
    EXPECT_EQ(fixture.store->ImportDuplicates(allAccountsId).size(), 1u);
}

TEST_F(BankImportTest, SeveralStatementsGoEachIntoItsOwnAccount)
{
    const std::string two = statementOf({"<DTPOSTED>20100105<TRNAMT>-3<FITID>A<NAME>One"}, "111");
    // Joins two files into one: the first is cut before its closing BANKMSGSRSV1, the second loses
    // all before its STMTTRNRS. The offset can be taken from an empty statement because the text
    // up to that tag depends on neither the account nor the transactions.
    const std::string file = two.substr(0, two.find("</BANKMSGSRSV1>")) +
                             statementOf({"<DTPOSTED>20100105<TRNAMT>-4<FITID>A<NAME>Two"}, "222")
                                 .substr(statementOf({}).find("<STMTTRNRS>"));
    const FileImport read = import(write("two.ofx", file), 0, NewAccounts::Yes);
    EXPECT_EQ(read.accounts, 2u);
    ASSERT_EQ(read.targets.size(), 2u);
    // A created account is named after the statement's account number, and the targets follow the
    // order of the statements in the file.
    EXPECT_EQ(fixture.store->accounts().FindById(read.targets[0])->name, u"111");
    EXPECT_EQ(fixture.store->accounts().FindById(read.targets[1])->name, u"222");
    // Both statements use the id A on the same day. They must not mark each other, since a bank's
    // id counts only within its account.
    EXPECT_TRUE(fixture.store->ImportDuplicates(allAccountsId).empty());
}

// A plain TEST, because the loop needs a new store for each sample rather than one for the whole
// test.
TEST(BankSampleReimport, EverySampleReadAgainIsMarkedWholeAndDoublesNothing)
{
    const std::filesystem::path folder = qm::testing::bankSamplesFolder();
    if (!std::filesystem::is_directory(folder / "ofx") || !std::filesystem::is_directory(folder / "csv"))
        GTEST_SKIP() << "no bank samples at " << folder;
    std::vector<std::filesystem::path> samples;
    for (const char* kind : {"ofx", "csv"})
        for (const auto& entry : std::filesystem::directory_iterator(folder / kind))
            samples.push_back(entry.path());
    for (const std::filesystem::path& sample : samples) {
        SCOPED_TRACE(sample.filename().string());
        // Built anew in each round; with a shared store, samples that overlap would mark each
        // other and spoil the counts.
        StoreFixture fixture;
        // A CSV file names no account: it goes where it is told, as every statement the second time.
        ImportChoices choices;
        choices.statements.newAccounts = NewAccounts::Yes;
        if (sample.parent_path().filename() == "csv")
            choices.statements.named = fixture.addAccount(u"Current").id;
        const FileImport first = importFile(*fixture.store, sample, choices);
        // A refused sample holds nothing that could be read twice, so it is passed over. Other
        // failures stop the test below.
        if (first.outcome == FileImport::Outcome::Refused)
            continue;
        ASSERT_EQ(first.outcome, FileImport::Outcome::Imported);
        ImportAcceptance answers;
        ASSERT_TRUE(fixture.store->AcceptImport(answers).stored);
        const std::size_t registered = fixture.store->registerTable().Count();
        // The highest key still in the holding area after the acceptance, or 0 if it is empty.
        // Duplicates within the sample itself may have stayed there, and the second read must be
        // told from them.
        RecordKey before = 0;
        for (const Transaction& t : fixture.store->importTable().entries())
            before = std::max(before, t.key);
        // The second read may not create accounts, so an OFX statement must find the one
        // remembered from the first read, while a CSV file is still given its named account.
        choices.statements.newAccounts = NewAccounts::No;
        const FileImport again = importFile(*fixture.store, sample, choices);
        // The binary search below needs these marks in ascending order of id.
        const DuplicateMarks marks = fixture.store->ImportDuplicates(allAccountsId);
        std::size_t marked = 0;
        for (const Transaction& t : fixture.store->importTable().entries())
            if (t.key > before && std::binary_search(marks.begin(), marks.end(), t.id))
                ++marked;
        // Counts only entries of the second read, those with a key above the earlier maximum. If
        // that read has 40 transactions, all 40 must be marked.
        EXPECT_EQ(marked, again.transactions);
        EXPECT_EQ(fixture.store->AcceptImport(answers).accepted, 0u);
        EXPECT_EQ(fixture.store->registerTable().Count(), registered);
    }
}

} // namespace
