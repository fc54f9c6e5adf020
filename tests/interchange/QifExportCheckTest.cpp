// The export's read-back check: files the writer wrote read back as meant; a file cut short, with
// a changed amount or a record more or less, does not.

#include "interchange/QifExportCheck.h"

#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

using namespace qm;
using namespace qm::interchange;
using qm::testing::dateOf;
using NewTransaction = qm::testing::StoreFixture::NewTransaction;

namespace {

std::string contents(const std::filesystem::path& path)
{
    // Binary mode keeps the CR LF pairs that the cases search for and compare. A file that cannot
    // be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void replaceContents(const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone reads it back.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class QifExportCheckTest : public ::testing::Test {
protected:
    // The expected figures follow from these entries. Checking has -25 and -100, so 2 transactions
    // and -12500 cents. Wallet has the other side of the transfer, 100, and the 0.125, which
    // printf spells 0.12: 2 transactions and 10012 cents. Rounding the half cent away from zero
    // would give 10013.
    void SetUp() override
    {
        fixture.addAccount(u"Checking", u"Bank");
        fixture.addAccount(u"Wallet", u"Cash");
        fixture.addAccount(u"Broker", u"Invst");
        fixture.addCategory(u"Food", u'E');
        fixture.addTransaction(NewTransaction(u"Checking", dateOf(2010, 5, 1), -25).withPayee(u"Shop").withCategory(u"Food"));
        fixture.addTransaction(NewTransaction(u"Checking", dateOf(2010, 5, 2), -100).withTransferTo(u"Wallet"));
        // Half a cent: the file spells it as printf rounds it, and so must the check count it.
        fixture.addTransaction(NewTransaction(u"Wallet", dateOf(2010, 5, 3), 0.125).withSplits({{u"Food", 0.125}}));
        // An investment register reads back the records the writer writes, and is compared too.
        fixture.addTransaction(NewTransaction(u"Broker", dateOf(2010, 5, 4), 500));
    }

    // Each call overwrites the same export.qif, so a path returned earlier then names the newer
    // file. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    std::filesystem::path write(RecordId account)
    {
        const auto path = fixture.folder / "export.qif";
        QifContext context;
        EXPECT_TRUE(QifWriter(*fixture.store, context).write(path, account, registerFlagMask, QifEncoding::Bytes8));
        return path;
    }

    // Declared before the fixture, so it is constructed first and destroyed last.
    qm::testing::ScopedRegionalSettings settings;
    qm::testing::StoreFixture fixture;
};

TEST_F(QifExportCheckTest, WhatTheWriterWritesReadsBackAsMeant)
{
    // An account without transactions has no register block to read back, and nothing is meant.
    fixture.addAccount(u"Spare", u"Bank");
    const auto all = write(allAccountsId);
    const ExportFigures meant = figuresToExport(*fixture.store, allAccountsId, registerFlagMask);
    EXPECT_EQ(meant, (ExportFigures{{u"Broker", {1, 50000}}, {u"Checking", {2, -12500}}, {u"Wallet", {2, 10012}}}));
    EXPECT_EQ(figuresInFile(all).at(u"Broker"), (ExportTally{1, 50000}));
    EXPECT_EQ(figuresInFile(all).at(u"Wallet"), (ExportTally{2, 10012}));
    EXPECT_TRUE(exportReadsBack(*fixture.store, all, allAccountsId, registerFlagMask));

    const RecordId checking = fixture.store->accounts().FindByName(u"Checking")->id;
    // This replaces the file that all names, so the checks on the full export have to come before
    // it.
    const auto one = write(checking);
    // When a single account is exported, its figures stand under the empty name instead of the
    // account's.
    EXPECT_EQ(figuresToExport(*fixture.store, checking, registerFlagMask), (ExportFigures{{u"", {2, -12500}}}));
    EXPECT_TRUE(exportReadsBack(*fixture.store, one, checking, registerFlagMask));
}

TEST_F(QifExportCheckTest, AFileThatDoesNotReadBackAsMeantIsCaught)
{
    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
    };
    // Each case takes the good text and returns a spoiled one. The changed amount leaves the count
    // right and the sum wrong by 10 cents; the added record of 0.00 leaves the sum right and the
    // count wrong. Both halves of a tally are therefore needed. The 12 is the length of the
    // block's heading with its CR LF, so the record lands directly below it.
    const std::vector<Case> cases{
        {"cut in half", [](std::string s) { return s.substr(0, s.size() / 2); }},
        // (a record cut off after its last line still reads whole)
        {"cut off inside the last record", [](std::string s) { return s.substr(0, s.rfind("T0.12")); }},
        {"an amount changed", [](std::string s) { return s.replace(s.find("T-25.00"), 7, "T-25.10"); }},
        {"a record more", [](std::string s) {
             const auto at = s.find("!Type:Cash\r\n") + 12;
             return s.insert(at, "D5/1'10\r\nT0.00\r\n^\r\n");
         }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, since the previous one left a spoiled file at this path.
        const auto path = write(allAccountsId);
        replaceContents(path, c.spoil(contents(path)));
        EXPECT_FALSE(exportReadsBack(*fixture.store, path, allAccountsId, registerFlagMask));
    }
}

TEST_F(QifExportCheckTest, AnExportIsPutInPlaceOnlyWhenWrittenAndAsMeant)
{
    const auto folder = fixture.folder / "exports";
    std::filesystem::create_directory(folder);
    const auto path = folder / "checked.qif";
    ASSERT_EQ(exportChecked(*fixture.store, path, allAccountsId, registerFlagMask), ExportOutcome::Exported);
    const std::string good = contents(path);
    // Compared before the odd payee is added below; after that a new export would differ from the
    // good one.
    EXPECT_EQ(good, contents(write(allAccountsId)));

    // A payee that holds line ends and a record end splits its record in two on reading.
    fixture.addTransaction(NewTransaction(u"Checking", dateOf(2010, 5, 9), -1).withPayee(u"Odd\r^\rT1"));
    EXPECT_EQ(exportChecked(*fixture.store, path, allAccountsId, registerFlagMask), ExportOutcome::NotAsMeant);
    // A failed check must leave the earlier export as it was, byte for byte.
    EXPECT_EQ(contents(path), good);

    // The folder "missing" is never created, so the file cannot be written there.
    EXPECT_EQ(exportChecked(*fixture.store, fixture.folder / "missing" / "x.qif", allAccountsId, registerFlagMask),
              ExportOutcome::NotWritten);
    // The one entry is checked.qif itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";
}

// The read-back counts what an import of the file stores, account by account, without a store of
// its own: the names it matches, creates and skips must be the import's.
TEST_F(QifExportCheckTest, TheReadBackCountsWhatAnImportOfTheFileStores)
{
    // No expected figures are listed, because the import supplies them. In the transfer case L[B]
    // names an account that no block has introduced yet, and B's own block then lists the other
    // side of the same transfer.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"one account, named by no block", "!Type:Bank\r\nD5/1'10\r\nT-1.50\r\n^\r\nD5/2'10\r\nT2\r\n^\r\n"},
        {"accounts named in another case",
         "!Account\r\nNCash\r\nTCash\r\n^\r\n!Type:Cash\r\nD5/1'10\r\nT1.00\r\n^\r\n"
         "!Account\r\nNCASH\r\n^\r\n!Type:Cash\r\nD5/2'10\r\nT2.00\r\n^\r\n"},
        {"a transfer before its account's block, then the block",
         "!Account\r\nNA\r\n^\r\n!Type:Bank\r\nD5/1'10\r\nT-4.00\r\nL[B]\r\n^\r\n"
         "!Account\r\nNB\r\n^\r\n!Type:Bank\r\nD5/1'10\r\nT4.00\r\nL[A]\r\n^\r\n"},
        {"an amount too large, an investment trade and a record without a date or an amount",
         "!Account\r\nNBroker\r\nTInvst\r\n^\r\n!Type:Invst\r\nD5/1'10\r\nNBuy\r\nT10.00\r\n^\r\nD5/2'10\r\nT3.00\r\n^\r\n"
         "!Account\r\nNBig\r\n^\r\n!Type:Bank\r\nD5/1'10\r\nT1e300\r\n^\r\nPOnly a payee\r\n^\r\nD5/3'10\r\nT0.10\r\n^\r\n"},
        {"an account list going on into transactions",
         "!Account\r\nNFlat\r\nTBank\r\n^\r\nD5/1'10\r\nT7.25\r\n^\r\nD5/2'10\r\nT0.75\r\n^\r\n"},
        {"no record that reads: nothing lands", "!Type:Bank\r\nPx\r\n^\r\n"},
        {"no text: nothing lands", std::string("!Type:Bank\r\nD5/1'10\r\nT1\x01\r\n^\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = fixture.folder / "read-back.qif";
        replaceContents(path, c.file);
        // A new store for each case, so accounts and transactions of one file cannot count towards
        // the next.
        qm::testing::StoreFixture target;
        QifContext context;
        QifReader(*target.store, context).read(path, syncAccepted, QifEncoding::Bytes8);
        ExportFigures imported;
        for (const Transaction& t : target.store->registerTable().entries()) {
            const Account* a = t.accountId != 0 ? target.store->accounts().FindById(t.accountId) : nullptr;
            // The entry is created by an account's first transaction, so accounts left without any
            // do not appear, and a file from which nothing lands gives an empty map. A transaction
            // with no account counts under the empty name.
            ExportTally& tally = imported[a ? a->name : std::u16string()];
            ++tally.transactions;
            // Rounded for each transaction before adding, so binary fractions such as 0.10 do not
            // build up in the sum.
            tally.cents += std::llround(t.amount * 100.0);
        }
        // The maps are compared whole, names included, so accounts spelled Cash and CASH must be
        // merged or kept apart just as the import does it.
        EXPECT_EQ(figuresInFile(path), imported);
    }
}

} // namespace
