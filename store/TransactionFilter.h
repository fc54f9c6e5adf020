#pragma once
// The match conditions by which a transaction view, a screen's transaction list or a graph
// criterion picks transactions. Only the tests whose bit is set in `conditions` apply.

#include "store/Records.h"

#include <cstdint>

namespace qm {

// Bits of TransactionFilter::conditions.
enum FilterCondition : std::uint32_t {
    filterAccount = 0x001,         // accountId equals the filter's (see filterAccountOrNone)
    filterNotTransfer = 0x002,     // an opening balance or adjustment, or transferAccountId matches
    filterTransfer = 0x004,        // a real transfer
    filterCategory = 0x008,
    filterPayee = 0x010,
    filterDateRange = 0x020,       // dateFrom <= date < dateTo
    filterStatusIs = 0x040,        // with filterStatusIsNot as well, no status test applies
    filterStatusIsNot = 0x080,
    filterFlags = 0x100,           // flags share a bit with flagMask
    filterAccountOrNone = 0x200,   // widens filterAccount to transactions with accountId 0
};

struct TransactionFilter {
    std::uint32_t conditions = 0;
    CalendarDate dateFrom = 0; // inclusive
    CalendarDate dateTo = 0;   // exclusive
    RecordId accountId = 0;
    RecordId transferAccountId = 0;
    RecordId categoryId = 0;
    RecordId payeeId = 0;
    TransactionStatus status = statusPending;
    std::uint32_t flagMask = 0xFFFFFFFF;

    void Reset() { *this = TransactionFilter{}; }
    bool operator==(const TransactionFilter&) const = default;
    bool Matches(const Transaction& t) const;
};

} // namespace qm
