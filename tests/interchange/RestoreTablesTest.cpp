// A restore, and an import into the holding area, bring the tables up to date from what their read
// appended instead of reading the store back: every table, entry for entry and field for field
// (derived fields, transfer links and totals included), must be what a start on the store loads.

#include "interchange/BackupRestore.h"

#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "interchange/QifReader.h"
#include "interchange/QifTextStream.h"
#include "interchange/QifWriter.h"
#include "platform/sys/TextConversion.h"
#include "store/RecordStore.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace qm;
using namespace qm::interchange;
using qm::testing::day;
using qm::testing::StoreFixture;

namespace {

// The quotes mark where a text begins and ends, so an empty name or a trailing space shows in a
// failed comparison.
std::string text(std::u16string_view value) { return '"' + sys::toUtf8(value) + '"'; }

// Accounts, categories and payees all carry these totals. There is no newline, because the caller
// ends the line. std::to_string writes floating values with six decimals, so a smaller difference
// between two totals does not show.
std::string totals(const WindowTotals& w)
{
    return " totals " + std::to_string(w.pendingInWindow) + " " + std::to_string(w.clearedInWindow) + " " +
           std::to_string(w.reconciledInWindow) + " " + std::to_string(w.countBeforeWindow) + " " +
           std::to_string(w.countInWindow) + " " + std::to_string(w.countAll) + " " +
           std::to_string(w.totalBeforeWindow) + " " + std::to_string(w.totalInWindow) + " " +
           std::to_string(w.totalAll);
}

// Ids and keys are both written: a link that has the right key but leads to the wrong entry in
// memory, or the reverse, must show up as a difference. The line has no mark for its table;
// everyTable puts "held " before those of the import table.
std::string transaction(const Transaction& t)
{
    return "transaction " + std::to_string(t.id) + " partner " + std::to_string(t.partnerId) + " ids " +
           std::to_string(t.accountId) + " " + std::to_string(t.transferAccountId) + " " +
           std::to_string(t.categoryId) + " " + std::to_string(t.payeeId) + " keys " + std::to_string(t.key) + " " +
           std::to_string(t.accountKey) + " " + std::to_string(t.categoryKey) + " " +
           std::to_string(t.transferAccountKey) + " " + std::to_string(t.partnerKey) + " date " +
           std::to_string(t.date) + " " + std::to_string(t.amount) + " " + std::to_string(int(t.status)) + " splits " +
           std::to_string(t.splitCount) + " flags " + std::to_string(t.flags) + " " + text(t.payee.str()) + " " +
           text(t.reference.str()) + "\n";
}

// Every entry of every table in table order, with every field the entries hold.
std::string everyTable(RecordStore& store)
{
    std::string out;
    for (const Account& a : store.accounts().entries())
        out += "account " + std::to_string(a.id) + " " + std::to_string(a.key) + " " + text(a.name) + " " +
               text(a.description) + " " + text(a.typeCode) + " " + std::to_string(a.balanceDate) + " " +
               std::to_string(a.balance) + " " + std::to_string(a.creditLimit) + " " + std::to_string(a.flags) + " " +
               text(a.typeName) + " " + text(a.groupName) + " " + std::to_string(a.lastDate) + totals(a) + "\n";
    // The sorted order is reached through its own accessor, so an account appended but sorted into
    // the wrong place would not show in the entries above.
    for (std::size_t i = 0; i < store.accounts().Count(WithAll::No); ++i)
        out += "sorted account " + std::to_string(store.accounts().SortedAt(i, WithAll::No)->id) + "\n";
    for (const Category& c : store.categories().entries())
        out += "category " + std::to_string(c.id) + " " + std::to_string(c.key) + " " + text(c.fullName) + " " +
               std::to_string(int(c.kind)) + " " + std::to_string(c.reserved) + " " + std::to_string(c.flags) + " " +
               text(c.name) + " " + std::to_string(c.parentId) + " " + std::to_string(c.indent) + " " +
               std::to_string(c.share) + " " + std::to_string(c.hasShare) + totals(c) + "\n";
    // The same for the category view, which is read by position through KindAt.
    for (std::size_t i = 0; i < store.categories().KindCount(u'A'); ++i)
        out += "category view " + std::to_string(store.categories().KindAt(i, u'A')->id) + "\n";
    for (std::size_t i = 0; i < store.payees().Count(); ++i) {
        const Payee& p = store.payees().At(i);
        out += "payee " + std::to_string(p.id) + " " + std::to_string(p.key) + " " + text(p.name) + totals(p) + "\n";
    }
    for (const Split& s : store.allSplits().lines())
        out += "split " + std::to_string(s.transactionKey) + " " + std::to_string(s.line) + " " +
               std::to_string(s.categoryKey) + " " + std::to_string(s.amount) + "\n";
    for (const Transaction& t : store.registerTable().entries())
        out += transaction(t);
    // The import table is written as it stands in memory, without loading it here. A caller that
    // compares with a reopened store has to load it first, or the held lines are absent from that
    // side.
    for (const Transaction& t : store.importTable().entries())
        out += "held " + transaction(t);
    return out;
}

// A store whose accounts, categories and payees were made in another order than their names
// sort in, with transfers (two of them alike), split lines (one and several), a subcategory,
// an opening balance, and many transactions of one day; count transactions beside those.
void fill(StoreFixture& source, int count)
{
    // Stored as Zeta, Alpha, Mid but sorted as Alpha, Mid, Zeta, so storage order and name order
    // cannot be mistaken for each other.
    const Account zeta = source.addAccount(u"Zeta", u"CCard");
    const Account alpha = source.addAccount(u"Alpha");
    const Account mid = source.addAccount(u"Mid", u"Oth A", u"the house");
    source.addCategory(u"Food");
    source.addCategory(u"Salary", u'I');
    source.addCategory(u"Food:Dining");
    source.addCategory(u"Car");
    // This transfer and the next agree in accounts, amount and day. Only a link that gives each
    // half a partner of its own pairs all four halves.
    source.addTransfer(alpha, zeta, -50, day(39990));
    source.addTransfer(alpha, zeta, -50, day(39990));
    // The split lines -20 and -10 add up to the amount of -30, and one of them uses the
    // subcategory.
    source.addTransaction(StoreFixture::NewTransaction(u"Alpha", day(39991), -30)
                              .withPayee(u"Grocer")
                              .withSplits({{u"Food", -20}, {u"Food:Dining", -10}}));
    source.addTransaction(StoreFixture::NewTransaction(u"Zeta", day(39991), -5).withSplits({{u"Car", -5}}));
    // A transfer to the transaction's own account is how QIF states an opening balance.
    source.addTransaction(StoreFixture::NewTransaction(u"Mid", day(39980), 1000).withTransferTo(u"Mid"));
    for (int i = 0; i < count; ++i) {
        // The number counts down while i goes up: with 1500, i = 1 gives Payee 19 and i = 2 Payee
        // 18. Payees thus first appear out of name order, and at most 40 names are shared by all
        // the transactions.
        const std::u16string payee = u"Payee " + sys::fromUtf8(std::to_string((count - i) % 40));
        const Account& account = i % 3 == 0 ? zeta : i % 3 == 1 ? alpha : mid;
        // A multiple of 9 is also one of 3, so account is zeta in this branch. For example, i = 18
        // is a transfer of -18 from Zeta to Mid on day 39918. The days repeat every 50 steps,
        // which puts 30 steps of 1500 on each day and makes the order within a day matter.
        if (i % 9 == 0)
            source.addTransfer(account, i % 2 ? zeta : mid, -double(i % 70), day(39900 + i % 50));
        else
            source.addTransaction(StoreFixture::NewTransaction(account.name, day(39900 + i % 50), -double(i % 13))
                                      .withPayee(payee)
                                      .withCategory(i % 4 ? u"Food" : u"Salary")
                                      .withStatus(i % 5 ? statusPending : statusCleared));
    }
}

TEST(RestoreTables, ARestoreLeavesEveryTableAsAStartOnTheRestoredStoreLoadsIt)
{
    // 0 leaves just the hand-made records of fill, where a difference is easy to read; 1500 adds
    // the bulk.
    for (const int count : {0, 1500}) {
        SCOPED_TRACE(count);
        StoreFixture source;
        fill(source, count);
        const auto backup = source.folder / "all.uqif";
        ASSERT_TRUE(writeBackup(*source.store, backup));

        // The target has data of its own, an import waiting on the import screen among it.
        StoreFixture target;
        target.addAccount(u"Old");
        target.addTransaction(StoreFixture::NewTransaction(u"Old", day(39000), 5).withPayee(u"Gone"));
        target.addTransaction(StoreFixture::NewTransaction(u"Old", day(39001), 6).withFlags(syncImported));
        // Loaded before the restore so that the import table in memory has an entry the restore
        // must deal with; the count proves that it is there.
        target.store->LoadTransactions(target.store->importTable(), syncImported);
        ASSERT_EQ(target.store->importTable().Count(), 1u);

        ASSERT_EQ(restoreBackup(*target.store, backup).outcome, RestoreOutcome::Restored);
        // Taken before reopen, while the tables are still those the restore brought up to date.
        const std::string restored = everyTable(*target.store);
        target.reopen();
        // Fills the import table from the store, so a held transaction left only in memory or only
        // on disk makes the two texts differ.
        target.store->LoadTransactions(target.store->importTable(), syncImported);
        EXPECT_EQ(restored, everyTable(*target.store));
        // The comparison above also passes when memory and store agree on the same mistake. The
        // count catches lost or doubled transactions, and the search for the old payee catches
        // target data that survived the restore.
        EXPECT_EQ(target.store->registerTable().Count(), source.store->registerTable().Count());
        EXPECT_EQ(restored.find("Gone"), std::string::npos);
    }
}

TEST(RestoreTables, AnImportLeavesEveryTableAsAStartOnTheStoreLoadsIt)
{
    for (const int count : {0, 1500}) {
        SCOPED_TRACE(count);
        StoreFixture source;
        fill(source, count);
        const auto file = source.folder / "all.qif";
        QifContext written;
        // Written in the 8-bit form and read back below with the same encoding.
        ASSERT_TRUE(QifWriter(*source.store, written).write(file, allAccountsId, registerFlagMask, QifEncoding::Bytes8));

        // The target has transactions and a transfer of its own on the names the file uses, and
        // an earlier import still waiting in the holding area, one of it in the register too.
        StoreFixture target;
        const Account alpha = target.addAccount(u"Alpha");
        const Account old = target.addAccount(u"Old");
        target.addCategory(u"Food");
        // Has the account, amount and day of the file's two transfers from Alpha but leads to Old,
        // so the links have to tell them apart by more than amount and date.
        target.addTransfer(alpha, old, -50, day(39990));
        target.addTransaction(StoreFixture::NewTransaction(u"Alpha", day(39991), -7).withPayee(u"Grocer").withCategory(u"Food"));
        target.addTransaction(StoreFixture::NewTransaction(u"Old", day(39001), 6).withFlags(syncImported));
        target.addTransaction(
            StoreFixture::NewTransaction(u"Old", day(39002), 8).withFlags(syncImported | syncAccepted));
        // Loads the register and the import table together. Both transactions flagged syncImported
        // are expected in the latter, the accepted one included.
        target.store->Refresh(Reload::WithImportTable);
        ASSERT_EQ(target.store->importTable().Count(), 2u);

        // As the Import QIF screen reads a file.
        const std::size_t readFrom = target.store->registerTable().Count();
        QifContext context;
        const QifReadResult read = QifReader(*target.store, context).read(file, syncImported, QifEncoding::Bytes8);
        ASSERT_TRUE(read.landed);
        // readFrom is the register count from before the read. It has to be taken first, because
        // it marks where the entries appended by the read begin.
        target.store->RefreshAfterRead(readFrom);
        const std::string imported = everyTable(*target.store);
        // Shows that the file's transactions really reached the holding area; otherwise two
        // equally incomplete stores would compare as equal.
        EXPECT_GT(target.store->importTable().Count(), std::size_t(count));
        target.reopen();
        // The same kind of reload as before the import, now on a store opened afresh, so both
        // texts include the held transactions.
        target.store->Refresh(Reload::WithImportTable);
        EXPECT_EQ(imported, everyTable(*target.store));
    }
}

// The restore checks only the ends of a backup before it deletes anything and reads the lines
// between once, as it restores them: a line there too long for any QIF file still makes the file
// no backup, and the batch that had emptied the store leaves every table as it was.
TEST(RestoreTables, ALineTooLongForQifAnywhereInABackupMakesItNoBackupAndChangesNothing)
{
    StoreFixture source;
    fill(source, 20);
    const auto backup = source.folder / "all.uqif";
    ASSERT_TRUE(writeBackup(*source.store, backup));
    std::ifstream in(backup, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    const auto memo = [](std::size_t length) {
        std::string line("M\0", 2);
        for (std::size_t i = 0; i < length; ++i)
            line += std::string("x\0", 2);
        return line + std::string("\r\0\n\0", 4);
    };
    const std::size_t afterFirstLine = whole.find(std::string("\n\0", 2)) + 2;
    const std::size_t beforeLastLine = whole.size() - 2 * (std::u16string_view(u"!Clear:AutoSwitch\r\n").size());
    const std::size_t most = QifTextStream::maxReadLineUnits - 1; // the memo line's own "M" counts
    const struct {
        const char* where;
        std::size_t at;
        std::size_t length;
        RestoreOutcome outcome;
    } cases[] = {
        {"among the categories", afterFirstLine, most + 1, RestoreOutcome::NotABackup},
        {"among the transactions", beforeLastLine, most + 1, RestoreOutcome::NotABackup},
        {"the longest line QIF allows", beforeLastLine, most, RestoreOutcome::Restored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const auto file = source.folder / "long.uqif";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, c.at) + memo(c.length) + whole.substr(c.at);
        StoreFixture target;
        target.addAccount(u"Old");
        target.addTransaction(StoreFixture::NewTransaction(u"Old", day(39000), 5).withPayee(u"Kept"));
        target.reopen();
        const std::string before = everyTable(*target.store);
        EXPECT_EQ(restoreBackup(*target.store, file).outcome, c.outcome);
        if (c.outcome == RestoreOutcome::Restored) {
            EXPECT_EQ(target.store->registerTable().Count(), source.store->registerTable().Count());
            continue;
        }
        EXPECT_EQ(everyTable(*target.store), before);
        target.reopen();
        EXPECT_EQ(everyTable(*target.store), before);
    }
}

} // namespace
