// The values of the eight graph kinds over a hand-made series of five buckets: bucket 0 before the
// start, buckets 1 to 3 drawn, bucket 4 computed but never shown.

#include "graphs/GraphSeries.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qm::graphs;

namespace {

// The amounts go through GraphBucket::add, so the sums split by sign: {20, 5, -200} gives positive
// 25, negative -200 and net -175. The time is 0 throughout because the series tests do not look at
// it.
GraphBucket bucketOf(std::initializer_list<double> amounts)
{
    GraphBucket b;
    for (const double a : amounts)
        b.add(a, 0);
    return b;
}

// Built anew on each call, because computeSeriesValues writes its results into the buckets it is
// given.
std::vector<GraphBucket> fixture()
{
    return {
        bucketOf({500, -100}),     // before the start: net 400
        bucketOf({100, -30}),      // +100 -30
        bucketOf({-50}),           // -50
        bucketOf({20, 5, -200}),   // +25 -200
        bucketOf({1000, -1000}),   // never drawn
    };
}

} // namespace

TEST(GraphSeries, SingleSeriesKinds)
{
    struct Case {
        GraphKind kind;
        std::vector<double> values; // net of buckets 1..3 afterwards
        double highest, lowest;
    };
    // The two balance kinds start from bucket 0: 400 + 70 = 470, 470 - 50 = 420, 420 - 175 = 245.
    // The trend kinds add up one sign from zero, so the 500 of bucket 0 stays out of 100, 100,
    // 125. The activity kinds take each bucket by itself.
    const Case cases[] = {
        {GraphKind::NetWorth, {470, 420, 245}, 470, 245},
        {GraphKind::AccountBalance, {470, 420, 245}, 470, 245},
        {GraphKind::IncomeTrend, {100, 100, 125}, 125, 100},
        {GraphKind::ExpenseTrend, {-30, -80, -280}, -30, -280},
        {GraphKind::IncomeActivities, {100, 0, 25}, 100, 0},
        {GraphKind::ExpenseActivities, {-30, -50, -200}, -30, -200},
    };
    for (const auto& c : cases) {
        auto buckets = fixture();
        const SeriesExtremes extremes = computeSeriesValues(buckets, c.kind);
        for (std::size_t k = 1; k <= 3; ++k)
            EXPECT_DOUBLE_EQ(buckets[k].net, c.values[k - 1]) << "kind " << int(c.kind) << " bucket " << k;
        EXPECT_DOUBLE_EQ(extremes.highest, c.highest) << "kind " << int(c.kind);
        EXPECT_DOUBLE_EQ(extremes.lowest, c.lowest) << "kind " << int(c.kind);
        EXPECT_DOUBLE_EQ(buckets[0].net, 400) << "bucket 0 is not drawn";
        // A net worth carried on into this bucket would read 245, and its income alone 1000; 0 is
        // still the plain sum of +1000 and -1000.
        EXPECT_DOUBLE_EQ(buckets[4].net, 0) << "the last bucket is not drawn";
    }
}

TEST(GraphSeries, TwoSeriesKinds)
{
    auto trend = fixture();
    const SeriesExtremes trendExtremes = computeSeriesValues(trend, GraphKind::IncomeExpenseTrend);
    const double runningIncome[] = {100, 100, 125};
    const double runningExpense[] = {-30, -80, -280};
    const double runningNet[] = {70, 20, -155}; // from zero: the opening totals are not counted
    for (std::size_t k = 1; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(trend[k].positive, runningIncome[k - 1]);
        EXPECT_DOUBLE_EQ(trend[k].negative, runningExpense[k - 1]);
        EXPECT_DOUBLE_EQ(trend[k].net, runningNet[k - 1]);
    }
    // The extremes span both series: the top comes from the running income, the bottom from the
    // running expense.
    EXPECT_DOUBLE_EQ(trendExtremes.highest, 125);
    EXPECT_DOUBLE_EQ(trendExtremes.lowest, -280);

    auto periods = fixture();
    const SeriesExtremes periodExtremes = computeSeriesValues(periods, GraphKind::IncomeExpense);
    EXPECT_DOUBLE_EQ(periods[3].positive, 25);
    EXPECT_DOUBLE_EQ(periods[3].negative, -200);
    EXPECT_DOUBLE_EQ(periods[3].net, -175);
    EXPECT_DOUBLE_EQ(periodExtremes.highest, 100);
    EXPECT_DOUBLE_EQ(periodExtremes.lowest, -200);
}

TEST(GraphSeries, TooFewBucketsDrawNothing)
{
    // The first bucket lies before the start and the last is not drawn, so none is left between
    // them. The last keeps its own 7 instead of a running 12.
    std::vector<GraphBucket> two{bucketOf({5}), bucketOf({7})};
    const SeriesExtremes extremes = computeSeriesValues(two, GraphKind::NetWorth);
    EXPECT_DOUBLE_EQ(extremes.highest, 0);
    EXPECT_DOUBLE_EQ(two[1].net, 7);
}

TEST(GraphBucket, AddAndReset)
{
    GraphBucket b;
    b.share = 0.5;
    b.entityId = 9;
    b.add(-2.5, 100);
    b.add(0, 50);
    b.add(4, 75);
    EXPECT_EQ(b.count, 3u);
    EXPECT_DOUBLE_EQ(b.positive, 4);
    EXPECT_DOUBLE_EQ(b.negative, -2.5);
    EXPECT_DOUBLE_EQ(b.net, 1.5);
    // The 50 came with an amount of 0, which changes neither sum but still counts and widens the
    // time range.
    EXPECT_EQ(b.earliest, 50u);
    EXPECT_EQ(b.latest, 100u);
    b.state = bucketKept;
    b.reset();
    EXPECT_EQ(b.count, 0u);
    // The highest 32-bit value, so that the first time added after a reset can become the
    // earliest.
    EXPECT_EQ(b.earliest, 0xFFFFFFFFu);
    EXPECT_EQ(b.state, 0u);
    EXPECT_DOUBLE_EQ(b.share, 0.5) << "share survives a reset";
    EXPECT_EQ(b.entityId, 9u) << "the entity survives a reset";
}
