// A backup written as UTF-16 and restored into an empty store gives back every account, category
// and transaction with all that the file carries: a generated store of every account type,
// sub-categories, split lines, transfers, statuses and text beyond Latin-1. An 8-bit export of
// every account type reads back as well.

#include "interchange/QifExportCheck.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"

#include "tests/interchange/StoreDump.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace qm;
using namespace qm::interchange;
using qm::testing::dateOf;
using qm::testing::StoreFixture;

namespace {

// The accounts and categories go in first, since the transactions refer to them by name. Callers
// get the store already reloaded and can count its tables at once.
void fillGenerated(StoreFixture& fixture)
{
    // The pick(9) calls below index this table, and the test expects nine accounts, so a new row
    // means changing those numbers as well.
    const std::u16string accounts[][2] = {
        {u"Asset \u00C9pargne", u"Asset"}, {u"Bank Giro", u"Bank"},      {u"Cash \u20AC", u"Cash"},
        {u"Card \u6771\u4EAC", u"CCard"},  {u"Loan", u"Oth L"},          {u"House", u"Oth A"},
        {u"Portfolio", u"Port"},           {u"Brokerage", u"Invst"},
        {u"Fund", u"Mutual"}, // a type code an import took over from a desktop file
    };
    for (const auto& [name, type] : accounts)
        fixture.addAccount(name, type, u"about " + name);
    // Again nine rows, matched by pick(9). Parents stand before their sub-categories. The kind is
    // held as a string only to share the array type; its first character is what is passed on.
    const std::u16string categories[][2] = {
        {u"Salary", u"I"}, {u"Salary:Bonus", u"I"}, {u"Interest", u"I"},
        {u"Auto", u"E"}, {u"Auto:Fuel", u"E"}, {u"Auto:Fuel:Diesel", u"E"},
        {u"Vergn\u00FCgen", u"E"}, {u"Vergn\u00FCgen:Caf\u00E9 \u2615", u"E"}, {u"Food Court", u"E"},
    };
    for (const auto& [name, kind] : categories)
        fixture.addCategory(name, kind[0]);

    // The fixed seed repeats the same store on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(20040715);
    // Gives a number from 0 to n - 1; n must not be zero, because it is the divisor.
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    const char16_t statuses[] = {statusPending, statusCleared, statusReconciled};
    const std::u16string payees[] = {u"", u"M\u00FCller & S\u00F6hne", u"Caf\u00E9 \u6771\u4EAC", u"Gas Station"};
    for (int i = 0; i < 240; ++i) {
        // Years run from 1999 to 2030, and days stop at 28 so that each month has them. The amount
        // runs from -10000.00 to 9999.99. The cast to int comes before the subtraction because
        // pick returns an unsigned type, which would wrap below zero: a pick of 0 gives -1000000
        // and so -10000.00.
        StoreFixture::NewTransaction t(accounts[pick(9)][0], dateOf(1999 + int(pick(32)), 1 + int(pick(12)), 1 + int(pick(28))),
                                             (int(pick(2000000)) - 1000000) / 100.0);
        t.payee = payees[pick(4)];
        t.status = statuses[pick(3)];
        // About one transaction in three gets a reference, "Nr 0" to "Nr 9"; the others test that
        // an empty one stays empty.
        t.reference = pick(3) == 0 ? u"Nr " + std::u16string(1, char16_t(u'0' + pick(10))) : u"";
        // The four outcomes exclude each other: a transaction has a category, a transfer, split
        // lines or none of these.
        switch (pick(4)) {
        case 0:
            t.category = categories[pick(9)][0];
            break;
        case 1:
            t.transferTo = accounts[pick(9)][0]; // its own account: an opening balance
            break;
        case 2:
            // The lines add up to one cent more than the amount: for 100.00 they are -12.50,
            // 112.50 and 0.01, together 100.01. The backup therefore has to carry the lines as
            // they are and cannot derive one of them from the rest.
            t.splits = {{categories[pick(9)][0], -12.5}, {categories[pick(9)][0], t.amount + 12.5}, {u"Food Court", 0.01}};
            break;
        default:
            break;
        }
        fixture.addTransaction(t);
    }
    fixture.store->Refresh(Reload::Yes);
}

} // namespace

TEST(QifRoundTrip, BackupRestoresEverything)
{
    // Day-first dates and "." for digit groups hold for both the writing and the reading, so the
    // two sides have to agree on a format other than the month-first one.
    qm::testing::ScopedRegionalSettings settings("1", ".");
    StoreFixture original;
    fillGenerated(original);
    // This and the next check guard the comparison below, which two empty stores would pass as
    // well.
    ASSERT_EQ(original.store->accounts().Count(WithAll::No), 9u);
    // Only 240 transactions were added, so more than 270 rows prove that over 30 second halves of
    // transfers are in the register before the backup is made.
    ASSERT_GT(original.store->registerTable().Count(), 270u); // transfers have two halves
    QifContext context;
    // The backup lies in the original's folder, so that fixture has to live until the restore has
    // read it.
    const auto backup = original.folder / "backup.uqif";
    QifWriter(*original.store, context).write(backup, allAccountsId, registerFlagMask, QifEncoding::Utf16);

    StoreFixture restored;
    QifReader(*restored.store, context).read(backup, syncAccepted, QifEncoding::Utf16);
    restored.store->Refresh(Reload::Yes);

    // Flags are left out because they differ by design: the restored records carry the flag given
    // to the reader. The loops below check it separately.
    EXPECT_EQ(qm::testing::dumpStore(*restored.store, qm::testing::WithFlags::No),
              qm::testing::dumpStore(*original.store, qm::testing::WithFlags::No));
    for (std::size_t i = 0; i < restored.store->registerTable().Count(); ++i)
        EXPECT_EQ(restored.store->registerTable().At(i).flags, syncAccepted);
    for (std::size_t i = 0; i < restored.store->accounts().Count(WithAll::No); ++i)
        EXPECT_EQ(restored.store->accounts().EntryAt(i, WithAll::No)->flags, syncAccepted);

    // A second backup of the restored store is the same file.
    const auto again = restored.folder / "again.uqif";
    // A field lost or padded on the way would change the length, which is what is compared here.
    QifWriter(*restored.store, context).write(again, allAccountsId, registerFlagMask, QifEncoding::Utf16);
    EXPECT_EQ(std::filesystem::file_size(again), std::filesystem::file_size(backup));
}

// A desktop file with the constructs the reader takes from other programs and banks, read and then
// backed up and restored: the backup keeps all of it, split lines without a category and the
// transactions of an account without a type code (a Bank account) included.
TEST(QifRoundTrip, WhatADesktopFileBroughtSurvivesABackup)
{
    qm::testing::ScopedRegionalSettings settings("0", ",");
    StoreFixture imported;
    const std::string desktopFile = "!Type:Cat\nNFood\nE\n^^\n"
                                    "!Type:Memorized\nKC\nT-5\nPRent\n^\n"
                                    "!Account\nNChecking\nTBank\n^\n"
                                    "D02.01.2004\nT1,100.00\nPShop\nN12\n^\n"
                                    "!Type:Bank\nD15.01.2004\nT-11.00\nSLunch\n$-5\nS[Savings]\n$-3\nS\n$-1\n$-2\n^\n"
                                    "D16.01.2004\nT-20\nL[Savings]\n^\n"
                                    "!Account\nNSavings\nDInterest\nTBank\n^\n"
                                    "!Account\nNNoType\n^\n!Type:Bank\nD17.01.2004\nT-1\nLGifts\n^\nD18.01.2004\nT2\n";
    const auto desktop = imported.folder / "desktop.qif";
    std::ofstream(desktop, std::ios::binary) << desktopFile;
    QifContext context;
    ASSERT_TRUE(QifReader(*imported.store, context).read(desktop, syncAccepted, QifEncoding::Bytes8).landed);
    imported.store->Refresh(Reload::Yes);
    const std::string expected = "account Checking type=Bank\n"
                                 "account NoType type=Bank\n"
                                 "account Savings type=Bank description=Interest\n"
                                 "category Food kind=E\n"
                                 "category Gifts kind=E\n"
                                 "category Lunch kind=E\n"
                                 "category Default kind=0\n"
                                 "transaction Checking 2004-01-02 1100.00 payee=Shop ref=12\n"
                                 "transaction Checking 2004-01-15 -11.00\n"
                                 "  split 1 Lunch -5.00\n"
                                 "  split 2 - -3.00\n"
                                 "  split 3 - -1.00\n"
                                 "  split 4 - -2.00\n"
                                 "transaction Checking 2004-01-16 -20.00 transfer=Savings\n"
                                 "transaction NoType 2004-01-17 -1.00 category=Gifts\n"
                                 "transaction NoType 2004-01-18 2.00\n";
    ASSERT_EQ(qm::testing::dumpStore(*imported.store, qm::testing::WithFlags::No), expected);

    const auto backup = imported.folder / "backup.uqif";
    ASSERT_TRUE(QifWriter(*imported.store, context).write(backup, allAccountsId, registerFlagMask, QifEncoding::Utf16));
    StoreFixture restored;
    ASSERT_TRUE(QifReader(*restored.store, context).read(backup, syncAccepted, QifEncoding::Utf16).landed);
    restored.store->Refresh(Reload::Yes);
    EXPECT_EQ(qm::testing::dumpStore(*restored.store, qm::testing::WithFlags::No), expected);
}

// An 8-bit export of all accounts, read back into an empty store, gives back every account of the
// eight types the program makes with its transactions, and the export's own check agrees.
TEST(QifRoundTrip, AnExportOfEveryAccountTypeReadsBack)
{
    qm::testing::ScopedRegionalSettings settings("0", ",");
    StoreFixture original;
    original.addCategory(u"Food", u'E');
    const std::u16string types[] = {u"Asset", u"Bank", u"Cash", u"CCard", u"Oth L", u"Oth A", u"Port", u"Invst"};
    int n = 0;
    for (const std::u16string& type : types) {
        const std::u16string name = u"Account " + type;
        original.addAccount(name, type);
        ++n;
        original.addTransaction(
            StoreFixture::NewTransaction(name, dateOf(2004, 7, n), -1.25 * n).withPayee(u"Shop").withCategory(u"Food").withReference(u"Nr 1"));
        original.addTransaction(StoreFixture::NewTransaction(name, dateOf(2150, 1, n), 100.0 * n).withStatus(statusCleared));
    }
    original.store->Refresh(Reload::Yes);
    const auto exported = original.folder / "export.qif";
    ASSERT_EQ(exportChecked(*original.store, exported, allAccountsId, registerFlagMask), ExportOutcome::Exported);

    StoreFixture read;
    QifContext context;
    ASSERT_TRUE(QifReader(*read.store, context).read(exported, syncAccepted, QifEncoding::Bytes8).landed);
    read.store->Refresh(Reload::Yes);
    EXPECT_EQ(qm::testing::dumpStore(*read.store, qm::testing::WithFlags::No),
              qm::testing::dumpStore(*original.store, qm::testing::WithFlags::No));
    EXPECT_EQ(read.store->registerTable().Count(), 16u);
}
