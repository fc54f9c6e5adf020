// Period series and entity totals over a small register with hand-computed values.
//
// Checking (Bank) and Wallet (Cash); Salary is income, Food, Food:Lunch and Fuel expense.
//   1  Checking 2010-01-10  +1000  opening balance (transfer to itself), payee Opening Balance
//   2  Checking 2010-01-31   +500  Salary, payee Employer
//   3  Checking 2010-02-05   -200  transfer to Wallet (and +200 in Wallet)
//   4  Wallet   2010-02-27    -30  Food, payee Deli
//   5  Checking 2010-02-28   -100  split Food:Lunch -60, Fuel -40, payee Market
//   6  Wallet   2010-03-27    +40  Food (a refund), payee Deli
//   7  Checking 2010-03-28    -50  Fuel, payee Station
//   8  Checking 2010-06-01    -10  Food, payee Deli
//   9  Checking 2010-06-02    +10  Food, payee Deli
// Monthly periods from 31 January end on 28 February, 28 March, 28 April and 28 May.

#include "graphs/GraphData.h"
#include "graphs/GraphSeries.h"

#include "platform/sys/TextConversion.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

using namespace qm;
using namespace qm::graphs;
using qm::testing::dateOf;
using NewTransaction = qm::testing::StoreFixture::NewTransaction;

namespace {

// Each test starts from the same two-account register, builds one GraphData from it and compares
// the buckets with figures worked out by hand. Period series are checked through expectBuckets,
// entity totals through expectSlices. A changed amount or date in SetUp therefore shifts the
// expected numbers of several tests at once.
class GraphDataTest : public ::testing::Test {
protected:
    // The transactions refer to accounts and categories by name, so those are added first.
    void SetUp() override
    {
        fixture.addAccount(u"Checking", u"Bank");
        fixture.addAccount(u"Wallet", u"Cash");
        fixture.addCategory(u"Salary", u'I');
        fixture.addCategory(u"Food", u'E');
        fixture.addCategory(u"Food:Lunch", u'E');
        fixture.addCategory(u"Fuel", u'E');
        const NewTransaction transactions[] = {
            NewTransaction(u"Checking", dateOf(2010, 1, 10), 1000).withPayee(u"Opening Balance").withTransferTo(u"Checking"),
            NewTransaction(u"Checking", dateOf(2010, 1, 31), 500).withPayee(u"Employer").withCategory(u"Salary"),
            NewTransaction(u"Checking", dateOf(2010, 2, 5), -200).withTransferTo(u"Wallet"),
            NewTransaction(u"Wallet", dateOf(2010, 2, 27), -30).withPayee(u"Deli").withCategory(u"Food"),
            NewTransaction(u"Checking", dateOf(2010, 2, 28), -100)
                .withPayee(u"Market")
                .withSplits({{u"Food:Lunch", -60}, {u"Fuel", -40}}),
            NewTransaction(u"Wallet", dateOf(2010, 3, 27), 40).withPayee(u"Deli").withCategory(u"Food"),
            NewTransaction(u"Checking", dateOf(2010, 3, 28), -50).withPayee(u"Station").withCategory(u"Fuel"),
            NewTransaction(u"Checking", dateOf(2010, 6, 1), -10).withPayee(u"Deli").withCategory(u"Food"),
            NewTransaction(u"Checking", dateOf(2010, 6, 2), 10).withPayee(u"Deli").withCategory(u"Food"),
        };
        for (const auto& t : transactions)
            fixture.addTransaction(t);
        // The reload follows the last insert, and the tests look up accounts and build graphs only
        // after it.
        fixture.store->Refresh(Reload::Yes);
    }

    // The name must be one of the accounts added in SetUp, because the lookup's result is
    // dereferenced at once.
    RecordId accountId(const std::u16string& name) { return fixture.store->accounts().FindByName(name)->id; }

    // Expected figures of one period. The negative part keeps its sign, so net is the plain sum of
    // the two: 700 and -230 give 470. The count takes each half of a transfer separately when both
    // accounts are included.
    struct Totals {
        double positive, negative, net;
        std::uint32_t count;
    };
    // Call this before computeSeriesValues, which overwrites net with running totals.
    void expectBuckets(const std::vector<Totals>& expected)
    {
        // A wrong size ends this helper before bucketAt is dereferenced past the end, but the
        // calling test goes on.
        ASSERT_EQ(graph.bucketCount(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const GraphBucket& b = *graph.bucketAt(k);
            EXPECT_DOUBLE_EQ(b.positive, expected[k].positive) << "bucket " << k;
            EXPECT_DOUBLE_EQ(b.negative, expected[k].negative) << "bucket " << k;
            EXPECT_DOUBLE_EQ(b.net, expected[k].net) << "bucket " << k;
            EXPECT_EQ(b.count, expected[k].count) << "bucket " << k;
        }
    }

    // The kept buckets as "name share" pairs, in their order.
    std::vector<std::pair<std::u16string, double>> slices()
    {
        // The entity of a bucket is a variant of pointers, so the name is read according to the
        // grouping that was built. Categories give their full name, which tells Food:Lunch from
        // Food. An entity of another type would leave the name empty and fail the comparison.
        std::vector<std::pair<std::u16string, double>> out;
        for (const GraphBucket& b : graph.buckets()) {
            std::u16string name;
            if (const auto* a = std::get_if<const Account*>(&b.entity))
                name = (*a)->name;
            else if (const auto* c = std::get_if<const Category*>(&b.entity))
                name = (*c)->fullName;
            else if (const auto* p = std::get_if<const Payee*>(&b.entity))
                name = (*p)->name;
            out.emplace_back(name, b.share);
        }
        return out;
    }

    // Slices are compared by position, so this checks their order too: the largest share comes
    // first, as in Fuel 0.5, Food:Lunch 0.333, Food 0.167.
    void expectSlices(const std::vector<std::pair<std::u16string, double>>& expected)
    {
        const auto actual = slices();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].first, expected[i].first) << "slice " << i;
            // Shares are quotients of sums, so they are compared within a tiny tolerance instead
            // of exactly.
            EXPECT_NEAR(actual[i].second, expected[i].second, 1e-12) << "slice " << i;
        }
    }

    // Members are destroyed in reverse order: the graph, whose buckets hold pointers to accounts,
    // categories and payees, goes before the fixture with its store, and the regional settings go
    // last.
    qm::testing::ScopedRegionalSettings settings;
    qm::testing::StoreFixture fixture;
    // One object serves several builds within a test; each build replaces the buckets of the one
    // before.
    GraphData graph;
};

} // namespace

TEST_F(GraphDataTest, MonthlySeriesOfAllAccounts)
{
    // The 5 counts the opening bucket as well: one for everything before 31 January, then four
    // months.
    graph.buildPeriodSeries(*fixture.store, allAccountsId, dateOf(2010, 1, 31), u'M', Transfers::Include, 5);
    // The boundaries: 31 January, then 28 February, 28 March (the day clamped once stays).
    const CalendarDate boundaries[] = {0, dateOf(2010, 1, 31), dateOf(2010, 2, 28), dateOf(2010, 3, 28),
                                       dateOf(2010, 4, 28), dateOf(2010, 5, 28)};
    // Five buckets need six boundaries, since the end of one period is the start of the next. The
    // opening bucket starts at date 0.
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(graph.criterionAt(k)->dateFrom, boundaries[k]) << k;
        EXPECT_EQ(graph.criterionAt(k)->dateTo, boundaries[k + 1]) << k;
    }
    // An index past the last period gives null.
    EXPECT_EQ(graph.criterionAt(5), nullptr);
    // Transactions on 31 January, 28 February and 28 March open their periods.
    expectBuckets({{1000, 0, 1000, 1}, {700, -230, 470, 4}, {40, -100, -60, 2}, {0, -50, -50, 1}, {0, 0, 0, 0}});
    // These are the dates of the first and last transactions found, not the limits of the period:
    // the bucket runs to 28 February, but its last entry is the Deli's on the 27th.
    EXPECT_EQ(graph.bucketAt(1)->earliest, dateOf(2010, 1, 31));
    EXPECT_EQ(graph.bucketAt(1)->latest, dateOf(2010, 2, 27));

    // This rewrites net in place, from the change within a period to the running total: 1000 + 470
    // = 1470, then - 60 = 1410, then - 50 = 1360.
    const SeriesExtremes extremes = computeSeriesValues(graph.buckets(), GraphKind::NetWorth);
    EXPECT_DOUBLE_EQ(graph.bucketAt(1)->net, 1470);
    EXPECT_DOUBLE_EQ(graph.bucketAt(2)->net, 1410);
    EXPECT_DOUBLE_EQ(graph.bucketAt(3)->net, 1360);
    EXPECT_DOUBLE_EQ(extremes.highest, 1470);
    // The opening bucket feeds the running total but not the extremes; otherwise the lowest value
    // would be its 1000.
    EXPECT_DOUBLE_EQ(extremes.lowest, 1360);
}

TEST_F(GraphDataTest, SeriesOfOneAccountAndWithoutTransfers)
{
    graph.buildPeriodSeries(*fixture.store, accountId(u"Checking"), dateOf(2010, 1, 31), u'M', Transfers::Include, 5);
    // Only Checking's half of the transfer remains, so February's count falls from 4 to 2. The
    // split transaction counts once, with its whole -100.
    expectBuckets({{1000, 0, 1000, 1}, {500, -200, 300, 2}, {0, -100, -100, 1}, {0, -50, -50, 1}, {0, 0, 0, 0}});
    computeSeriesValues(graph.buckets(), GraphKind::AccountBalance);
    // 1000 + 300 - 100 - 50 = 1150.
    EXPECT_DOUBLE_EQ(graph.bucketAt(3)->net, 1150);

    // Without transfers the opening balance still counts; the transfer halves do not.
    graph.buildPeriodSeries(*fixture.store, allAccountsId, dateOf(2010, 1, 31), u'M', Transfers::Exclude, 5);
    // February's net stays at 470, because the two halves of 200 cancel; only the positive and
    // negative parts and the count show that they are gone.
    expectBuckets({{1000, 0, 1000, 1}, {500, -30, 470, 2}, {40, -100, -60, 2}, {0, -50, -50, 1}, {0, 0, 0, 0}});
}

TEST_F(GraphDataTest, WeeklyAndEmptySeries)
{
    // 1 February 2010 is a Monday; weeks are 168 hours apart.
    graph.buildPeriodSeries(*fixture.store, allAccountsId, dateOf(2010, 2, 1), u'W', Transfers::Include, 15);
    // Starts at 1 because the opening bucket runs from date 0 and has no regular length. Dates
    // count in hours, hence 7 * 24 = 168.
    for (std::size_t k = 1; k < 15; ++k)
        EXPECT_EQ(graph.criterionAt(k)->dateTo - graph.criterionAt(k)->dateFrom, 168u) << k;
    EXPECT_EQ(graph.criterionAt(1)->dateFrom, dateOf(2010, 2, 1));
    EXPECT_DOUBLE_EQ(graph.bucketAt(1)->net, 0);   // 1 to 8 February: the transfer halves
    EXPECT_EQ(graph.bucketAt(1)->count, 2u);

    // Nothing before the start: net worth begins at 0.
    graph.buildPeriodSeries(*fixture.store, allAccountsId, dateOf(2009, 1, 1), u'Q', Transfers::Include, 15);
    // The earliest transaction is of 10 January 2010, so a series from 2009 has nothing to carry
    // forward.
    EXPECT_EQ(graph.bucketAt(0)->count, 0u);
    computeSeriesValues(graph.buckets(), GraphKind::NetWorth);
    EXPECT_DOUBLE_EQ(graph.bucketAt(1)->net, 0);
    // The same 1360 that the monthly series reaches: the running total does not depend on the
    // length of the periods.
    EXPECT_DOUBLE_EQ(graph.bucketAt(5)->net, 1000 + 470 - 60 - 50); // through 2010-04-01 .. 2010-07-01
}

TEST_F(GraphDataTest, EntityTotals)
{
    // The range takes in transactions 1 to 7 and leaves out the two of June, which would add 10 to
    // both income and expense.
    const CalendarDate from = dateOf(2010, 1, 1), to = dateOf(2010, 5, 1);
    struct Case {
        const char* what;
        Grouping grouping;
        FlowKind flow;
        std::u16string account; // empty: all accounts
        Transfers transfers;
        std::vector<std::pair<std::u16string, double>> slices;
    };
    // Each share is the entity's amount over the sum of the slices listed. Income by account:
    // Checking has 1000 + 500, Wallet 200 from the transfer and 40 refunded, together 1740. Net
    // expense by category: Fuel 40 + 50 and Food:Lunch 60 make 150, so 0.6 and 0.4; Food nets to
    // +10 and drops out.
    const Case cases[] = {
        {"income by account", Grouping::ByAccount, FlowKind::Income, u"", Transfers::Include,
         {{u"Checking", 1500.0 / 1740}, {u"Wallet", 240.0 / 1740}}},
        // The split transaction counts with its own amount wherever lines are not the grouping.
        {"expense by account, the split transaction included", Grouping::ByAccount, FlowKind::Expense, u"",
         Transfers::Include, {{u"Checking", 350.0 / 380}, {u"Wallet", 30.0 / 380}}},
        {"expense by payee, the split transaction included", Grouping::ByPayee, FlowKind::Expense, u"",
         Transfers::Include, {{u"Market", 100.0 / 180}, {u"Station", 50.0 / 180}, {u"Deli", 30.0 / 180}}},
        // Split lines count for their own categories, not the transaction's; the refund of Food is
        // left out of Expense but nets Food above zero for Net Expense.
        {"expense by category", Grouping::ByCategory, FlowKind::Expense, u"", Transfers::Include,
         {{u"Fuel", 0.5}, {u"Food:Lunch", 60.0 / 180}, {u"Food", 30.0 / 180}}},
        {"net expense by category", Grouping::ByCategory, FlowKind::NetExpense, u"", Transfers::Include,
         {{u"Fuel", 0.6}, {u"Food:Lunch", 0.4}}},
        {"net income by payee", Grouping::ByPayee, FlowKind::NetIncome, u"", Transfers::Include,
         {{u"Opening Balance", 1000.0 / 1510}, {u"Employer", 500.0 / 1510}, {u"Deli", 10.0 / 1510}}},
        // One account limits the categories, but grouped by account every account still shows.
        {"expense by category of one account", Grouping::ByCategory, FlowKind::Expense, u"Wallet",
         Transfers::Include, {{u"Food", 1.0}}},
        {"income by account with one account chosen", Grouping::ByAccount, FlowKind::Income, u"Wallet",
         Transfers::Include, {{u"Checking", 1500.0 / 1740}, {u"Wallet", 240.0 / 1740}}},
        // Transfers excluded leave the opening balance in.
        {"income by account without transfers", Grouping::ByAccount, FlowKind::Income, u"", Transfers::Exclude,
         {{u"Checking", 1500.0 / 1540}, {u"Wallet", 40.0 / 1540}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordId account = c.account.empty() ? allAccountsId : accountId(c.account);
        // The return value is the number of buckets kept, which must match the number of slices.
        EXPECT_EQ(graph.buildEntityTotals(*fixture.store, c.grouping, c.flow, account, from, to, c.transfers),
                  c.slices.size());
        expectSlices(c.slices);
    }
    // Built again because the last case of the table excluded transfers. The state is compared as
    // a whole, so an additional flag would fail the test as well.
    graph.buildEntityTotals(*fixture.store, Grouping::ByAccount, FlowKind::Income, allAccountsId, from, to,
                            Transfers::Include);
    EXPECT_EQ(graph.bucketAt(0)->state, bucketKept | bucketHasShare);
}

TEST_F(GraphDataTest, NetModeWithAZeroTotalGivesNoShares)
{
    // From June on there are only Checking's -10 and +10. An account with transactions that cancel
    // out is still kept, while one without any gets no bucket.
    const std::size_t kept = graph.buildEntityTotals(*fixture.store, Grouping::ByAccount, FlowKind::NetIncome,
                                                     allAccountsId, dateOf(2010, 6, 1), dateOf(2010, 7, 1),
                                                     Transfers::Include);
    ASSERT_EQ(kept, 1u); // Checking nets to 0; Wallet has nothing
    EXPECT_DOUBLE_EQ(graph.bucketAt(0)->net, 0);
    // With a total of 0 there is nothing to divide by, so the share stays 0 instead of becoming
    // NaN.
    EXPECT_DOUBLE_EQ(graph.bucketAt(0)->share, 0);
    EXPECT_EQ(graph.bucketAt(1), nullptr);
}

TEST(GraphFlowKinds, Switches)
{
    struct Case {
        FlowKind kind;
        Grouping grouping;
        ShareMode mode;
        FlowSide side;
        OppositeSign opposite;
    };
    // The kind alone sets mode and side in these cases. The grouping matters for the opposite
    // sign: plain Income and Expense keep it by category and drop it by account or payee, while
    // the net kinds drop it even by category.
    const Case cases[] = {
        {FlowKind::Income, Grouping::ByAccount, ShareMode::SideOnly, FlowSide::Income, OppositeSign::Drop},
        {FlowKind::Income, Grouping::ByCategory, ShareMode::SideOnly, FlowSide::Income, OppositeSign::Keep},
        {FlowKind::Expense, Grouping::ByPayee, ShareMode::SideOnly, FlowSide::Expense, OppositeSign::Drop},
        {FlowKind::Expense, Grouping::ByCategory, ShareMode::SideOnly, FlowSide::Expense, OppositeSign::Keep},
        {FlowKind::NetIncome, Grouping::ByCategory, ShareMode::Net, FlowSide::Income, OppositeSign::Drop},
        {FlowKind::NetExpense, Grouping::ByCategory, ShareMode::Net, FlowSide::Expense, OppositeSign::Drop},
    };
    for (const Case& c : cases) {
        const FlowSwitches s = flowSwitches(c.kind, c.grouping);
        EXPECT_EQ(s.mode, c.mode) << char(c.kind);
        EXPECT_EQ(s.side, c.side) << char(c.kind);
        EXPECT_EQ(s.opposite, c.opposite) << char(c.kind) << " grouping " << int(c.grouping);
    }
}

namespace {

// The totals of a bucket found one way equal, to the last bit, those of the same bucket found by
// a plain pass.
void expectSameTotals(const GraphBucket& fast, const GraphBucket& full, std::size_t k)
{
    EXPECT_EQ(fast.positive, full.positive) << "bucket " << k;
    EXPECT_EQ(fast.negative, full.negative) << "bucket " << k;
    EXPECT_EQ(fast.net, full.net) << "bucket " << k;
    EXPECT_EQ(fast.count, full.count) << "bucket " << k;
    EXPECT_EQ(fast.earliest, full.earliest) << "bucket " << k;
    EXPECT_EQ(fast.latest, full.latest) << "bucket " << k;
}

} // namespace

// A register of several thousand entries, long enough that the series of a chart begin from
// running totals saved part way through it: every bucket must be, to the last bit, what one pass
// over every entry gives. The amounts are cents that no double holds exactly, so any other order
// of addition shows. Over a few accounts each has running totals of its own; over hundreds only
// all accounts together have.
TEST(GraphDataOverALongRegister, SeriesEqualThoseOfAPassOverEveryEntry)
{
    for (const int accountCount : {4, 300}) {
        SCOPED_TRACE(::testing::Message() << accountCount << " accounts");
        qm::testing::ScopedRegionalSettings settings;
        qm::testing::StoreFixture fixture;
        std::vector<std::u16string> accounts;
        for (int a = 0; a < accountCount; ++a) {
            accounts.push_back(u"Account " + sys::widen(std::to_string(a)));
            fixture.addAccount(accounts.back(), u"Bank");
        }
        const CalendarDate first = dateOf(2007, 1, 1);
        {
            RecordStore::Batch batch(*fixture.store);
            for (int i = 0; i < 9000; ++i) {
                NewTransaction t(accounts[i % 3], first + CalendarDate(i / 6) * 24 + CalendarDate(i % 6),
                                 Amount((i * 7919) % 20001 - 10000) / 100);
                if (i % 5 == 0)
                    t.withTransferTo(accounts[(i + 1) % 3]);
                fixture.addTransaction(t);
            }
            ASSERT_TRUE(batch.commit());
        }
        fixture.store->Refresh(Reload::Yes);
        RecordStore& store = *fixture.store;
        ASSERT_GT(store.registerTable().Count(), 9000u);

        // One graph data for all, so that the deletions below must renew what it keeps.
        GraphData series;
        const auto expectEverySeriesAsOnePass = [&] {
            const CalendarDate starts[] = {first - 24, first + 24 * 400 + 3, first + 24 * 1200, first + 24 * 2000};
            const RecordId some = store.accounts().FindByName(accounts[0])->id;
            const RecordId other = store.accounts().FindByName(accounts[2])->id;
            const RecordId none = store.accounts().FindByName(accounts.back())->id;
            for (const CalendarDate start : starts) {
                for (const char16_t period : {u'W', u'Q'}) {
                    for (const RecordId account : {allAccountsId, some, other, none}) {
                        for (const Transfers transfers : {Transfers::Include, Transfers::Exclude}) {
                            SCOPED_TRACE(::testing::Message() << "start " << start << " period " << char(period)
                                                              << " account " << account << " transfers " << int(transfers));
                            series.buildPeriodSeries(store, account, start, period, transfers, 15);
                            GraphData onePass;
                            for (std::size_t k = 0; k < series.criterionCount(); ++k) {
                                onePass.addCriterion(*series.criterionAt(k));
                                onePass.addBucket(GraphBucket{});
                            }
                            onePass.aggregateByCriteria(store.registerTable());
                            ASSERT_EQ(series.bucketCount(), onePass.bucketCount());
                            for (std::size_t k = 0; k < series.bucketCount(); ++k)
                                expectSameTotals(*series.bucketAt(k), *onePass.bucketAt(k), k);
                        }
                    }
                }
            }
        };
        expectEverySeriesAsOnePass();
        // Deleted entries stay in their places as holes, which the series skip.
        std::vector<RecordId> deleted;
        for (std::size_t i = 0; i < store.registerTable().Count(); i += 97) {
            if (!isTransfer(store.registerTable().At(i)))
                deleted.push_back(store.registerTable().At(i).id);
        }
        for (const RecordId id : deleted)
            ASSERT_TRUE(store.DeleteTransaction(id, Recompute::Yes));
        std::size_t holes = 0;
        for (std::size_t i = 0; i < store.registerTable().Count(); ++i)
            holes += store.registerTable().At(i).id == 0;
        ASSERT_GT(holes, 0u);
        expectEverySeriesAsOnePass();

        // The pie over a range in the middle counts the live entries only, summed exactly and
        // rounded once.
        const CalendarDate from = first + 24 * 300;
        const CalendarDate to = first + 24 * 900;
        std::map<RecordId, __int128> nets;
        for (const Transaction& t : store.registerTable().entries()) {
            if (t.date >= from && t.date < to)
                nets[t.accountId] += *exactUnitsOf(t.amount);
        }
        GraphData pie;
        pie.buildEntityTotals(store, Grouping::ByAccount, FlowKind::NetIncome, allAccountsId, from, to,
                              Transfers::Include);
        ASSERT_FALSE(pie.buckets().empty());
        for (const GraphBucket& b : pie.buckets())
            EXPECT_EQ(b.net, std::ldexp(double(nets[b.entityId]), -64)) << "account " << b.entityId;
    }
}

namespace {

// The pie of one question through a graph data that keeps its block totals between questions,
// beside the plain pass over every entry finished the same way: every kept bucket, its share and
// the total equal to the last bit.
void expectPieAsOnePass(GraphData& pie, RecordStore& store, Grouping grouping, FlowKind flow, RecordId account,
                        CalendarDate from, CalendarDate to, Transfers transfers)
{
    SCOPED_TRACE(::testing::Message() << "grouping " << int(grouping) << " flow " << char(flow) << " account "
                                      << account << " from " << from << " to " << to << " transfers "
                                      << int(transfers));
    const std::size_t kept = pie.buildEntityTotals(store, grouping, flow, account, from, to, transfers);
    GraphData onePass;
    onePass.addCriterion(*pie.criterionAt(0));
    const FlowSwitches switches = flowSwitches(flow, grouping);
    const auto addBucket = [&](RecordId id, EntityKind kind, auto entity) {
        GraphBucket bucket;
        bucket.entityId = id;
        bucket.entityKind = kind;
        bucket.entity = entity;
        onePass.addBucket(bucket);
    };
    switch (grouping) {
    case Grouping::ByAccount:
        for (std::size_t i = 0; i < store.accounts().Count(WithAll::No); ++i) {
            const Account* a = store.accounts().EntryAt(i, WithAll::No);
            addBucket(a->id, EntityKind::Account, a);
        }
        break;
    case Grouping::ByCategory: {
        const char16_t kind = switches.side == FlowSide::Income ? u'I' : u'E';
        for (std::size_t i = 0; i < store.categories().KindCount(kind); ++i) {
            const Category* c = store.categories().KindAt(i, kind);
            addBucket(c->id, EntityKind::Category, c);
        }
        break;
    }
    case Grouping::ByPayee:
        for (std::size_t i = 0; i < store.payees().Count(); ++i)
            addBucket(store.payees().At(i).id, EntityKind::Payee, &store.payees().At(i));
        break;
    }
    onePass.aggregateByEntity(store.registerTable(), store.allSplits());
    ASSERT_EQ(onePass.finishShares(switches.mode, switches.side, switches.opposite), kept);
    for (std::size_t k = 0; k < kept; ++k) {
        const GraphBucket& fast = *pie.bucketAt(k);
        const GraphBucket& full = *onePass.bucketAt(k);
        expectSameTotals(fast, full, k);
        EXPECT_EQ(fast.entityId, full.entityId) << "bucket " << k;
        EXPECT_EQ(fast.share, full.share) << "bucket " << k;
        EXPECT_EQ(fast.state, full.state) << "bucket " << k;
    }
    EXPECT_EQ(pie.shareTotal(), onePass.shareTotal());
}

} // namespace

// A register three blocks long (of 4096 entries, the shortest, at this length), with transfers,
// split transactions, entries of no category or payee, and in its second half more payees than a
// block keeps totals for: every pie kind over ranges that start and end inside blocks, around
// their edges, over one entry, none, and the whole register, equals the plain pass; so it does
// after deletions that leave holes, and once an amount too large to sum exactly is stored.
TEST(GraphDataOverALongRegister, PieTotalsEqualThoseOfAPassOverEveryEntry)
{
    qm::testing::ScopedRegionalSettings settings;
    qm::testing::StoreFixture fixture;
    const std::u16string accounts[] = {u"Checking", u"Savings", u"Card", u"Cash"};
    for (const auto& account : accounts)
        fixture.addAccount(account, u"Bank");
    fixture.addCategory(u"Pay", u'I');
    fixture.addCategory(u"Gift", u'I');
    const std::u16string categories[] = {u"Pay", u"Gift", u"Food", u"Food:Lunch", u"Fuel", u"Rent"};
    for (std::size_t c = 2; c < std::size(categories); ++c)
        fixture.addCategory(categories[c], u'E');
    const CalendarDate first = dateOf(2008, 1, 1);
    constexpr int added = 10000;
    {
        RecordStore::Batch batch(*fixture.store);
        for (int i = 0; i < added; ++i) {
            const Amount amount = Amount((i * 7919) % 20001 - 10000) / 100;
            NewTransaction t(accounts[i % 4], first + CalendarDate(i), amount);
            if (i % 13 != 0)
                t.withPayee(i < added / 2 ? u"Shop " + sys::widen(std::to_string(i % 30))
                                          : u"Payee " + sys::widen(std::to_string(i % 700)));
            if (i % 5 == 0) {
                t.withTransferTo(accounts[(i + 1) % 4]);
            } else if (i % 7 == 0) {
                const Amount line = Amount((i * 31) % 2001 - 1000) / 100;
                t.withSplits({{categories[i % 6], line}, {categories[(i + 1) % 6], amount - line}});
            } else if (i % 11 != 0) {
                t.withCategory(categories[i % 6]);
            }
            fixture.addTransaction(t);
        }
        ASSERT_TRUE(batch.commit());
    }
    fixture.store->Refresh(Reload::Yes);
    RecordStore& store = *fixture.store;
    const TransactionTable& table = store.registerTable();
    ASSERT_GT(table.Count(), 2 * 4096u + 1000);
    const RecordId some = store.accounts().FindByName(accounts[1])->id;
    const RecordId empty = fixture.addAccount(u"Empty", u"Bank").id;

    GraphData pie;
    // A block's totals are summed when a pie first covers it whole, for the transfer choice asked
    // first; the later questions add what was kept.
    const auto expectEveryPieAsOnePass = [&](Transfers askedFirst) {
        const Transfers other = askedFirst == Transfers::Include ? Transfers::Exclude : Transfers::Include;
        const auto dateAt = [&](std::size_t position) { return table.At(position).date; };
        const CalendarDate afterTheLast = dateAt(table.Count() - 1) + 1;
        const std::pair<CalendarDate, CalendarDate> ranges[] = {
            {0, 0xFFFFFFFF},                        // the whole register
            {dateAt(0), afterTheLast},              // the same, from the first date to after the last
            {dateAt(1), dateAt(table.Count() - 1)}, // inside the first block to inside the last
            {dateAt(4095), dateAt(8193)},           // around the edges of the middle block
            {dateAt(4096), dateAt(8192)},
            {dateAt(4097), dateAt(8191)},
            {dateAt(300), dateAt(4096)},            // inside one block to an edge
            {dateAt(4096), afterTheLast},           // an edge to the end
            {dateAt(5000), dateAt(5001)},           // one date
            {dateAt(5000), dateAt(5000)},           // none
            {afterTheLast, afterTheLast + 1000},    // after every entry
        };
        for (const auto& [from, to] : ranges) {
            for (const Grouping grouping : {Grouping::ByAccount, Grouping::ByCategory, Grouping::ByPayee}) {
                for (const FlowKind flow : {FlowKind::Expense, FlowKind::NetIncome}) {
                    for (const RecordId account : {allAccountsId, some, empty}) {
                        for (const Transfers transfers : {askedFirst, other})
                            expectPieAsOnePass(pie, store, grouping, flow, account, from, to, transfers);
                    }
                }
            }
        }
    };
    expectEveryPieAsOnePass(Transfers::Include);

    std::vector<RecordId> deleted;
    for (std::size_t i = 0; i < table.Count(); i += 97) {
        if (!isTransfer(table.At(i)))
            deleted.push_back(table.At(i).id);
    }
    for (const RecordId id : deleted)
        ASSERT_TRUE(store.DeleteTransaction(id, Recompute::Yes));
    std::size_t holes = 0;
    for (std::size_t i = 0; i < table.Count(); ++i)
        holes += table.At(i).id == 0;
    ASSERT_GT(holes, 0u);
    expectEveryPieAsOnePass(Transfers::Exclude);

    // Summed as doubles in register order where the amount is among those added.
    fixture.addTransaction(NewTransaction(accounts[0], first + 6000, 3e12).withPayee(u"Shop 1").withCategory(u"Pay"));
    expectEveryPieAsOnePass(Transfers::Include);
}

// Saves of every kind one after another (adds, replacements that move an entry across the
// register's blocks or turn it from plain to split and back, deletions; plain, split and
// transfer), each followed by pies through one graph data (some by a second save first): the
// block totals it keeps are brought up to date by each save, and every pie must still equal the
// plain pass to the last bit. More saves than the store keeps, and a change other than a save (a
// category deleted, its transactions moved to another), must not be taken for saves it knows.
TEST(GraphDataOverALongRegister, PieTotalsAfterEachSaveEqualThoseOfAPassOverEveryEntry)
{
    qm::testing::ScopedRegionalSettings settings;
    qm::testing::StoreFixture fixture;
    const std::u16string accounts[] = {u"Checking", u"Savings", u"Card", u"Cash"};
    for (const auto& account : accounts)
        fixture.addAccount(account, u"Bank");
    fixture.addCategory(u"Pay", u'I');
    const std::u16string categories[] = {u"Pay", u"Food", u"Food:Lunch", u"Fuel", u"Rent"};
    for (std::size_t c = 1; c < std::size(categories); ++c)
        fixture.addCategory(categories[c], u'E');
    const CalendarDate first = dateOf(2008, 1, 1);
    constexpr int initial = 9000;
    constexpr CalendarDate span = CalendarDate(initial / 3) * 24; // three entries a day
    const auto cents = [](std::uint32_t n) { return Amount(std::int32_t(n % 40001) - 20000) / 100; };
    {
        RecordStore::Batch batch(*fixture.store);
        for (int i = 0; i < initial; ++i) {
            NewTransaction t(accounts[i % 4], first + CalendarDate(i / 3) * 24, cents(std::uint32_t(i) * 7919));
            t.withPayee(u"Payee " + sys::widen(std::to_string(i % 40)));
            if (i % 9 == 0)
                t.withTransferTo(accounts[(i + 1) % 4]);
            else if (i % 7 == 0)
                t.withSplits({{categories[i % 5], cents(std::uint32_t(i) * 31)}, {categories[(i + 2) % 5], 1.25}});
            else if (i % 11 != 0)
                t.withCategory(categories[i % 5]);
            fixture.addTransaction(t);
        }
        ASSERT_TRUE(batch.commit());
    }
    fixture.store->Refresh(Reload::Yes);
    RecordStore& store = *fixture.store;
    const TransactionTable& table = store.registerTable();
    const RecordId some = store.accounts().FindByName(accounts[1])->id;

    std::mt19937 random(20270105);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const auto someLiveEntry = [&] {
        std::size_t at = pick(table.Count());
        while (table.At(at).id == 0)
            at = (at + 1) % table.Count();
        return table.At(at);
    };
    const auto categoryKeyOf = [&](std::size_t c) { return store.categories().FindByFullName(categories[c])->key; };

    GraphData pie;
    // Over the whole register every block is summed; the other ranges end inside blocks.
    const auto expectPiesAsOnePass = [&](FlowKind flow) {
        const auto dateAt = [&](std::size_t position) { return table.At(std::min(position, table.Count() - 1)).date; };
        const std::pair<CalendarDate, CalendarDate> ranges[] = {
            {0, 0xFFFFFFFF}, {dateAt(1000), dateAt(9500)}, {dateAt(4096), 0xFFFFFFFF}};
        for (const auto& [from, to] : ranges) {
            for (const Grouping grouping : {Grouping::ByAccount, Grouping::ByCategory, Grouping::ByPayee}) {
                for (const RecordId account : {allAccountsId, some}) {
                    for (const Transfers transfers : {Transfers::Include, Transfers::Exclude})
                        expectPieAsOnePass(pie, store, grouping, flow, account, from, to, transfers);
                }
            }
        }
    };
    expectPiesAsOnePass(FlowKind::Expense);
    for (int step = 0; step < 240; ++step) {
        SCOPED_TRACE(::testing::Message() << "save " << step);
        const CalendarDate anyDate = first + CalendarDate(pick(span));
        const Amount amount = cents(std::uint32_t(pick(40001)));
        switch (step % 6) {
        case 0: // a plain transaction, sometimes of no payee
            fixture.addTransaction(
                NewTransaction(accounts[pick(4)], anyDate, amount)
                    .withPayee(step % 12 == 0 ? u"" : u"Payee " + sys::widen(std::to_string(pick(40))))
                    .withCategory(categories[pick(5)]));
            break;
        case 1:
            fixture.addTransaction(
                NewTransaction(accounts[pick(4)], anyDate, amount)
                    .withPayee(u"Payee 3")
                    .withSplits({{categories[pick(5)], amount - 0.35}, {categories[pick(5)], 0.35}}));
            break;
        case 2:
            fixture.addTransaction(NewTransaction(accounts[0], anyDate, amount)
                                       .withPayee(u"Payee 7")
                                       .withTransferTo(accounts[1 + pick(3)]));
            break;
        case 3: { // moved to any date (across blocks, mostly), another amount
            Transaction edited = someLiveEntry();
            edited.date = anyDate;
            if (edited.splitCount == 0)
                edited.amount = amount;
            edited.flags |= syncChanged;
            ASSERT_TRUE(store.ReplaceTransaction(edited, Recompute::Yes));
            break;
        }
        case 4: { // a plain one split, a split one plain, in place
            Transaction edited = someLiveEntry();
            if (isTransfer(edited))
                break;
            if (edited.splitCount == 0) {
                store.pendingSplits().Append(Split{0, 1, categoryKeyOf(pick(5)), -12.34});
                store.pendingSplits().Append(Split{0, 2, categoryKeyOf(pick(5)), amount});
                edited.amount = store.pendingSplits().Sum();
            } else {
                edited.splitCount = 0;
                edited.categoryKey = categoryKeyOf(pick(5));
            }
            edited.flags |= syncChanged;
            ASSERT_TRUE(store.ReplaceTransaction(edited, Recompute::Yes));
            break;
        }
        case 5: // with its other half, for a transfer
            ASSERT_TRUE(store.DeleteTransaction(someLiveEntry().id, Recompute::Yes));
            break;
        }
        if (step % 5 == 2) // two saves before the next pies
            continue;
        expectPiesAsOnePass(step % 2 == 0 ? FlowKind::NetIncome : FlowKind::Expense);
        if (::testing::Test::HasFailure())
            return;
    }

    // More saves between two pies than the store keeps: the oldest are gone.
    for (std::uint32_t k = 0; k <= RecordStore::keptSaves; ++k)
        fixture.addTransaction(NewTransaction(accounts[k % 4], first + CalendarDate(k) * 24, cents(k * 13))
                                   .withPayee(u"Payee 5")
                                   .withCategory(u"Food"));
    expectPiesAsOnePass(FlowKind::Expense);

    const Category& fuel = *store.categories().FindByFullName(u"Fuel");
    ASSERT_TRUE(store.DeleteCategory(fuel.id, store.categories().FindByFullName(u"Rent")->id, Recompute::Yes));
    expectPiesAsOnePass(FlowKind::Expense);
}
