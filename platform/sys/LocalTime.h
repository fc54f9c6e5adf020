#pragma once
// The local-time breakdown of a time instant and its inverse, in the time zone the C library reads
// from TZ (tzset at start-up), and a description of that zone as it was read.

#include "platform/sys/Clock.h"

#include <optional>
#include <string>

namespace qm::sys {

struct LocalTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 = Sunday .. 6 = Saturday; filled by toLocalTime, ignored by fromLocalTime
};

// The local calendar fields of an instant; std::nullopt when its year does not fit an int.
std::optional<LocalTime> toLocalTime(TimeInstant instant);

// The instant that shows these local fields. Whether daylight-saving time applies is decided by
// the zone's rules for that day, never taken from the caller, so a local midnight stays a local
// midnight in summer and in winter. Fields out of range are carried over as mktime does; a
// wall-clock time skipped by a change to summer time gives the instant one hour later.
TimeInstant fromLocalTime(const LocalTime& time);

struct TimeZone {
    std::string rule;          // TZ as it was set; empty when unset (the system's zone) or empty (UTC)
    std::string standardName;  // the abbreviation in standard time, e.g. "CET"
    std::string daylightName;  // in daylight-saving time, e.g. "CEST"; empty when the zone has none
    long standardOffsetSeconds = 0; // east of UTC in standard time
};

// Makes the C library read TZ now (tzset) and describes the zone it loaded.
TimeZone readTimeZone();

} // namespace qm::sys
