#pragma once
// Sums of amounts that do not depend on the order in which the amounts were added, so that a
// total kept up to date by adding and taking away single transactions is, to the last bit, the
// total a pass over the whole register gives.
//
// Sums of doubles are rounded after every addition, so the same amounts added in another order, or
// one added and later taken away, leave a slightly different double. An ExactSum keeps every amount
// that a finance record can carry (below 2^40 in size, cents and fractions of them down to 2^-64)
// as a whole number of 2^-64 units in a 128-bit integer, where addition is exact, and rounds only
// when the total is read. An amount outside that (a huge one, or one of many more decimals) goes
// into a plain double beside it, added in the order met; such a sum cannot have amounts taken away
// and must be made again from the start.
//
// Invariant:
//   E1. value() is the exact sum of the whole-unit amounts, rounded once to the nearest double,
//       plus the other amounts summed in the order they were added.

#include "store/Records.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace qm {

class ExactSum {
public:
    // The amount in 2^-64 units, or nothing when it is no whole number of them below 2^40.
    static std::optional<__int128> unitsOf(Amount amount)
    {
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

    // Adds the amount; false when it went into the order-dependent part.
    bool add(Amount amount)
    {
        if (const auto units = unitsOf(amount)) {
            units_ += *units;
            return true;
        }
        rest_ += amount;
        return false;
    }
    // Adds (or, negative, takes away) an amount given in units.
    void addUnits(__int128 units) { units_ += units; }

    Amount value() const { return std::ldexp(static_cast<double>(units_), -fractionBits) + rest_; }

private:
    static constexpr int fractionBits = 64;

    __int128 units_ = 0;
    Amount rest_ = 0;
};

// An amount with its units worked out once, for the several totals (account, category, payee) that
// it goes to.
struct UnitsOfAmount {
    explicit UnitsOfAmount(Amount amount) : amount(amount), units(ExactSum::unitsOf(amount)) {}
    Amount amount;
    std::optional<__int128> units; // none: the amount has no exact units
};

// The exact counterparts of the amounts of WindowTotals; the counts stay in WindowTotals itself.
struct ExactWindowSums {
    ExactSum pending;
    ExactSum cleared;
    ExactSum reconciled;
    ExactSum before;
    ExactSum inWindow;
    ExactSum all;

    // Counts one amount as WindowTotals::add does, its counts in totals; false when the amount has
    // no exact units (the sums must then be made again from the start to take it away).
    bool add(const UnitsOfAmount& amount, CalendarDate date, TransactionStatus status, CalendarDate windowStart,
             CalendarDate windowEnd, WindowTotals& totals)
    {
        if (!amount.units) {
            const Amount value = amount.amount;
            route(date, status, windowStart, windowEnd, totals, 1, [value](ExactSum& sum) { sum.add(value); });
            return false;
        }
        const __int128 units = *amount.units;
        route(date, status, windowStart, windowEnd, totals, 1, [units](ExactSum& sum) { sum.addUnits(units); });
        return true;
    }
    // Takes away an amount with exact units that add counted before.
    void subtract(__int128 units, CalendarDate date, TransactionStatus status, CalendarDate windowStart,
                  CalendarDate windowEnd, WindowTotals& totals)
    {
        route(date, status, windowStart, windowEnd, totals, -1, [units](ExactSum& sum) { sum.addUnits(-units); });
    }

    // The rounded sums into the amounts of totals.
    void writeTo(WindowTotals& totals) const
    {
        totals.pendingInWindow = pending.value();
        totals.clearedInWindow = cleared.value();
        totals.reconciledInWindow = reconciled.value();
        totals.totalBeforeWindow = before.value();
        totals.totalInWindow = inWindow.value();
        totals.totalAll = all.value();
    }

private:
    // Gives each sum that an amount of that date and status goes to, as in WindowTotals::add, to
    // add, and counts it in totals (direction -1: takes it away).
    template <typename Add>
    void route(CalendarDate date, TransactionStatus status, CalendarDate windowStart, CalendarDate windowEnd,
               WindowTotals& totals, int direction, Add add)
    {
        const auto signedDate = static_cast<std::int32_t>(date);
        if (signedDate < static_cast<std::int32_t>(windowStart)) {
            totals.countBeforeWindow += direction;
            add(before);
        } else if (signedDate < static_cast<std::int32_t>(windowEnd)) {
            // A select, not a branch: statuses come in no order a predictor could learn.
            ExactSum* byStatus = status == statusCleared ? &cleared : &pending;
            byStatus = status == statusReconciled ? &reconciled : byStatus;
            add(*byStatus);
            totals.countInWindow += direction;
            add(inWindow);
        }
        totals.countAll += direction;
        add(all);
    }
};

} // namespace qm
