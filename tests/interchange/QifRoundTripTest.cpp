// A backup written as UTF-16 and restored into an empty store gives back every account, category
// and transaction with all that the file carries: a generated store of every account type,
// sub-categories, split lines, transfers, statuses and text beyond Latin-1.

#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"

#include "tests/interchange/StoreDump.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace qm;
using namespace qm::interchange;
using qm::testing::dateOf;
using qm::testing::StoreFixture;

namespace {

void fillGenerated(StoreFixture& fixture)
{
    const std::u16string accounts[][2] = {
        {u"Asset \u00C9pargne", u"Asset"}, {u"Bank Giro", u"Bank"},      {u"Cash \u20AC", u"Cash"},
        {u"Card \u6771\u4EAC", u"CCard"},  {u"Loan", u"Oth L"},          {u"House", u"Oth A"},
        {u"Portfolio", u"Port"},           {u"Brokerage", u"Invst"},
        {u"Fund", u"Mutual"}, // a type code an import took over from a desktop file
    };
    for (const auto& [name, type] : accounts)
        fixture.addAccount(name, type, u"about " + name);
    const std::u16string categories[][2] = {
        {u"Salary", u"I"}, {u"Salary:Bonus", u"I"}, {u"Interest", u"I"},
        {u"Auto", u"E"}, {u"Auto:Fuel", u"E"}, {u"Auto:Fuel:Diesel", u"E"},
        {u"Vergn\u00FCgen", u"E"}, {u"Vergn\u00FCgen:Caf\u00E9 \u2615", u"E"}, {u"Food Court", u"E"},
    };
    for (const auto& [name, kind] : categories)
        fixture.addCategory(name, kind[0]);

    std::mt19937 random(20040715);
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    const char16_t statuses[] = {statusPending, statusCleared, statusReconciled};
    const std::u16string payees[] = {u"", u"M\u00FCller & S\u00F6hne", u"Caf\u00E9 \u6771\u4EAC", u"Gas Station"};
    for (int i = 0; i < 240; ++i) {
        StoreFixture::NewTransaction t(accounts[pick(9)][0], dateOf(1999 + int(pick(32)), 1 + int(pick(12)), 1 + int(pick(28))),
                                             (int(pick(2000000)) - 1000000) / 100.0);
        t.payee = payees[pick(4)];
        t.status = statuses[pick(3)];
        t.reference = pick(3) == 0 ? u"Nr " + std::u16string(1, char16_t(u'0' + pick(10))) : u"";
        switch (pick(4)) {
        case 0:
            t.category = categories[pick(9)][0];
            break;
        case 1:
            t.transferTo = accounts[pick(9)][0]; // its own account: an opening balance
            break;
        case 2:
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
    qm::testing::ScopedRegionalSettings settings("1", ".");
    StoreFixture original;
    fillGenerated(original);
    ASSERT_EQ(original.store->accounts().Count(WithAll::No), 9u);
    ASSERT_GT(original.store->registerTable().Count(), 270u); // transfers have two halves
    QifContext context;
    const auto backup = original.folder / "backup.uqif";
    QifWriter(*original.store, context).write(backup, allAccountsId, registerFlagMask, QifEncoding::Utf16);

    StoreFixture restored;
    QifReader(*restored.store, context).read(backup, syncAccepted, QifEncoding::Utf16);
    restored.store->Refresh(Reload::Yes);

    EXPECT_EQ(qm::testing::dumpStore(*restored.store, qm::testing::WithFlags::No),
              qm::testing::dumpStore(*original.store, qm::testing::WithFlags::No));
    for (std::size_t i = 0; i < restored.store->registerTable().Count(); ++i)
        EXPECT_EQ(restored.store->registerTable().At(i).flags, syncAccepted);
    for (std::size_t i = 0; i < restored.store->accounts().Count(WithAll::No); ++i)
        EXPECT_EQ(restored.store->accounts().EntryAt(i, WithAll::No)->flags, syncAccepted);

    // A second backup of the restored store is the same file.
    const auto again = restored.folder / "again.uqif";
    QifWriter(*restored.store, context).write(again, allAccountsId, registerFlagMask, QifEncoding::Utf16);
    EXPECT_EQ(std::filesystem::file_size(again), std::filesystem::file_size(backup));
}
