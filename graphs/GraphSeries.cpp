// Running sums start from zero at the first drawn period, except the balances of kinds 1 and 2,
// which start from bucket 0 (everything before the start date) so that they show real balances.

#include "graphs/GraphSeries.h"

#include "graphs/ChartKinds.h"

#include <algorithm>

namespace qm::graphs {

bool isTwoSeries(GraphKind kind) { return chartKind(kind).series.size() > 1; }

// The buckets are rewritten in place, so the running kinds need a freshly built series: a second
// call would sum values that are already running sums.
SeriesExtremes computeSeriesValues(std::vector<GraphBucket>& buckets, GraphKind kind)
{
    SeriesExtremes extremes;
    // With fewer than three buckets there is no drawn period between the first and the last. An
    // empty list must also leave here, before size() - 1 wraps around.
    if (buckets.size() < 3)
        return extremes;
    const std::size_t drawnEnd = buckets.size() - 1;
    double runningNet = kind == GraphKind::NetWorth || kind == GraphKind::AccountBalance ? buckets[0].net : 0;
    double runningPositive = 0;
    double runningNegative = 0;
    for (std::size_t k = 1; k < drawnEnd; ++k) {
        GraphBucket& b = buckets[k];
        // The sums take the period's own values before the switch overwrites them. For kind 1, an
        // opening 100 followed by periods of +20 and -50 gives 120 and 70.
        runningNet += b.net;
        runningPositive += b.positive;
        runningNegative += b.negative;
        switch (kind) {
        case GraphKind::NetWorth:
        case GraphKind::AccountBalance:
            b.net = runningNet;
            break;
        case GraphKind::IncomeTrend:
            b.net = runningPositive;
            break;
        case GraphKind::ExpenseTrend:
            b.net = runningNegative;
            break;
        case GraphKind::IncomeActivities:
            b.net = b.positive;
            break;
        case GraphKind::ExpenseActivities:
            b.net = b.negative;
            break;
        case GraphKind::IncomeExpenseTrend:
            b.positive = runningPositive;
            b.negative = runningNegative;
            b.net = runningNet;
            break;
        case GraphKind::IncomeExpense:
            break;
        }
        const double high = isTwoSeries(kind) ? b.positive : b.net;
        const double low = isTwoSeries(kind) ? b.negative : b.net;
        // The first drawn period replaces the initial zeros; otherwise values of -30 and -10 would
        // report a highest of 0 instead of -10.
        extremes.highest = k == 1 ? high : std::max(extremes.highest, high);
        extremes.lowest = k == 1 ? low : std::min(extremes.lowest, low);
    }
    return extremes;
}

} // namespace qm::graphs
