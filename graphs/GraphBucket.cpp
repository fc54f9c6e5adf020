// Adding keeps the running sums in the order the amounts arrive (plain double addition), as every
// total of the program does.

#include "graphs/GraphBucket.h"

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

void GraphBucket::add(Amount amount, CalendarDate date)
{
    if (amount >= 0)
        positive += amount;
    else
        negative += amount;
    net += amount;
    ++count;
    if (date < earliest)
        earliest = date;
    if (date > latest)
        latest = date;
}

} // namespace qm::graphs
