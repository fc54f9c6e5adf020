#pragma once
// Sums of amounts that do not depend on the order in which the amounts were added, so that a
// total kept up to date by adding and taking away single transactions is, to the last bit, the
// total a pass over the whole register gives.
//
// Sums of doubles are rounded after every addition, so the same amounts added in another order, or
// one added and later taken away, leave a slightly different double. Every amount that a finance
// record carries (below 2^40 in size, cents and fractions of them down to 2^-64) is a whole number
// of 2^-64 units, and a 128-bit integer of them adds exactly; the total is rounded once, when it
// is read. A register holding any other amount (a huge one, or one of many more decimals) is
// summed as doubles in table order instead, and every save then sums it again from the start.
//
// Invariant:
//   E1. Each amount of ExactWindowSums is the exact sum of the units of the amounts it counted;
//       writeTo gives each rounded once to the nearest double.

#include "store/Records.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace qm {

// The amount in 2^-64 units, or nothing when it is no whole number of them below 2^40.
inline std::optional<__int128> exactUnitsOf(Amount amount)
{
    constexpr int fractionBits = 64;
    const auto bits = std::bit_cast<std::uint64_t>(amount);
    const int exponent = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    if (exponent == 0)
        return mantissa == 0 ? std::optional<__int128>(0) : std::nullopt; // zero, or subnormal
    if (exponent == 0x7FF)
        return std::nullopt; // infinite, or not a number
    mantissa |= std::uint64_t(1) << 52;
    // amount = mantissa * 2^(exponent - 1075), that is mantissa * 2^shift units.
    const int shift = exponent - 1075 + fractionBits;
    if (shift > 51) // 2^40 or more
        return std::nullopt;
    __int128 units;
    if (shift >= 0) {
        units = static_cast<__int128>(mantissa) << shift;
    } else {
        if (shift < -52 || (mantissa & ((std::uint64_t(1) << -shift) - 1)) != 0)
            return std::nullopt; // finer than one unit
        units = static_cast<__int128>(mantissa >> -shift);
    }
    return bits >> 63 ? -units : units;
}

// A sum of units rounded once to the nearest amount (E1).
inline Amount amountOfUnits(__int128 units) { return std::ldexp(static_cast<double>(units), -64); }

// The sums of WindowTotals in units, with its counts.
struct ExactWindowSums {
    __int128 pending = 0;
    __int128 cleared = 0;
    __int128 reconciled = 0;
    __int128 before = 0;
    __int128 inWindow = 0;
    __int128 all = 0;
    std::uint32_t countBefore = 0;
    std::uint32_t countIn = 0;
    std::uint32_t countAll = 0;

    // Counts an amount of that date and status as WindowTotals::add does; direction -1 takes away
    // one counted before.
    void count(__int128 units, CalendarDate date, TransactionStatus status, CalendarDate windowStart,
               CalendarDate windowEnd, int direction)
    {
        units *= direction;
        const auto signedDate = static_cast<std::int32_t>(date);
        if (signedDate < static_cast<std::int32_t>(windowStart)) {
            countBefore += direction;
            before += units;
        } else if (signedDate < static_cast<std::int32_t>(windowEnd)) {
            // A select, not a branch: statuses come in no order a predictor could learn.
            __int128* byStatus = status == statusCleared ? &cleared : &pending;
            byStatus = status == statusReconciled ? &reconciled : byStatus;
            *byStatus += units;
            countIn += direction;
            inWindow += units;
        }
        countAll += direction;
        all += units;
    }

    // The rounded sums and the counts into totals.
    void writeTo(WindowTotals& totals) const
    {
        totals.pendingInWindow = amountOfUnits(pending);
        totals.clearedInWindow = amountOfUnits(cleared);
        totals.reconciledInWindow = amountOfUnits(reconciled);
        totals.totalBeforeWindow = amountOfUnits(before);
        totals.totalInWindow = amountOfUnits(inWindow);
        totals.totalAll = amountOfUnits(all);
        totals.countBeforeWindow = countBefore;
        totals.countInWindow = countIn;
        totals.countAll = countAll;
    }
};

} // namespace qm
