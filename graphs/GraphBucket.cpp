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

} // namespace qm::graphs
