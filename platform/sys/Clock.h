#pragma once
// The wall clock the program asks for "now". Tests and scripts fix it with QUORVEL_MONEY_NOW
// (local time "YYYY-MM-DDTHH:MM"); code such as the headless backend can fix it directly.

#include <cstdint>
#include <optional>

namespace qm::sys {

// A platform time instant: whole seconds since 1970-01-01 00:00 UTC.
using TimeInstant = std::int64_t;

// The instant given to setFixedNow, else QUORVEL_MONEY_NOW read as local time in the current
// time zone, else the system clock. A QUORVEL_MONEY_NOW that is not a valid local time of that
// form is ignored.
TimeInstant now();

// Stops the clock at an instant; std::nullopt lets it follow QUORVEL_MONEY_NOW or the system again.
void setFixedNow(std::optional<TimeInstant> instant);

} // namespace qm::sys
