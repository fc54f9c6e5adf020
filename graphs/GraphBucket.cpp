#include "graphs/GraphBucket.h"

#include <cmath>

namespace qm::graphs {

void GraphBucket::reset()
{
    earliest = std::numeric_limits<CalendarDate>::max();
    latest = 0;
    count = 0;
    positive = 0;
    negative = 0;
    net = 0;
    state = 0;
}

void ExactBucketTotals::writeTo(GraphBucket& bucket) const
{
    auto amountOf = [](__int128 units) { return std::ldexp(static_cast<double>(units), -64); };
    bucket.positive = amountOf(positive);
    bucket.negative = amountOf(negative);
    bucket.net = amountOf(positive + negative);
    bucket.count = count;
    bucket.earliest = earliest;
    bucket.latest = latest;
}

} // namespace qm::graphs
