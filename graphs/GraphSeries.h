#pragma once
// The values the bar and trend charts draw, made from a period series: bucket 0 holds everything
// before the start date, buckets 1 .. N - 2 are the drawn periods, and bucket N - 1 is computed
// but not shown.

#include "graphs/GraphBucket.h"

#include <vector>

namespace qm::graphs {

enum class GraphKind {
    NetWorth = 1,           // running balance from the opening balance
    AccountBalance = 2,     // the same for one account
    IncomeExpenseTrend = 3, // running income and running expense, plus running net
    IncomeExpense = 4,      // income and expense of each period
    IncomeTrend = 5,        // running income
    ExpenseTrend = 6,       // running expense
    IncomeActivities = 7,   // income of each period
    ExpenseActivities = 8,  // expense of each period
};

// Whether the kind draws income and expense as two series (kinds 3 and 4), as the table of chart
// kinds says.
bool isTwoSeries(GraphKind kind);

struct SeriesExtremes {
    double highest = 0;
    double lowest = 0;
};

// Writes the kind's values into the drawn buckets: the single value into net, or for kind 3 the
// running sums into positive, negative and net (kind 4 draws the buckets as they are). Gives the
// highest and lowest value, or for the two-series kinds the highest income and lowest expense,
// over the drawn buckets (both 0 when there are none).
SeriesExtremes computeSeriesValues(std::vector<GraphBucket>& buckets, GraphKind kind);

} // namespace qm::graphs
