// The filter test, one condition bit after the other.

#include "store/TransactionFilter.h"

namespace qm {

// Each test can only reject, so a transaction must pass all the tests that apply, and conditions 0
// accepts every transaction.
bool TransactionFilter::Matches(const Transaction& t) const
{
    if ((conditions & filterAccount) && t.accountId != accountId &&
        !((conditions & filterAccountOrNone) && t.accountId == 0))
        return false;
    // Equal account ids on the transaction pass whatever transferAccountId the filter holds.
    if ((conditions & filterNotTransfer) && t.transferAccountId != t.accountId &&
        t.transferAccountId != transferAccountId)
        return false;
    if ((conditions & filterTransfer) && !isTransfer(t))
        return false;
    if ((conditions & filterCategory) && t.categoryId != categoryId)
        return false;
    if ((conditions & filterPayee) && t.payeeId != payeeId)
        return false;
    if ((conditions & filterDateRange) && (t.date < dateFrom || t.date >= dateTo))
        return false;
    // Applied together, the two tests would reject every status, so neither runs.
    const bool bothStatusTests = (conditions & filterStatusIs) && (conditions & filterStatusIsNot);
    if (!bothStatusTests) {
        if ((conditions & filterStatusIs) && t.status != status)
            return false;
        if ((conditions & filterStatusIsNot) && t.status == status)
            return false;
    }
    // One shared bit is enough: flags 6 pass mask 2, but flags 0 fail even the default mask.
    if ((conditions & filterFlags) && (t.flags & flagMask) == 0)
        return false;
    return true;
}

} // namespace qm
