/*
 * Empties a bucket for a new pass and rounds exact totals into one.
 */
#include "graphs/GraphBucket.h"

#include "store/ExactTotals.h"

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
    bucket.positive = amountOfUnits(positive);
    bucket.negative = amountOfUnits(negative);
    // Rounded from the exact sum, so it can differ in the last bit from adding the two rounded
    // halves.
    bucket.net = amountOfUnits(positive + negative);
    bucket.count = count;
    bucket.earliest = earliest;
    bucket.latest = latest;
}

} // namespace qm::graphs
