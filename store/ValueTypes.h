#pragma once
// The scalar conventions every record, screen and file shares: a calendar date counting local
// wall-clock hours from 1900-01-01 00:00, and a money amount held as a double.

#include <cstdint>

namespace qm {

// Whole hours of local wall-clock time since 1900-01-01 00:00; the day is the value / 24.
using CalendarDate = std::uint32_t;

// A signed amount of money; positive raises the balance of its account.
using Amount = double;

// Two amounts count as equal when they differ by less than this.
inline constexpr Amount amountTolerance = 0.01;

} // namespace qm
