#include "platform/sys/LocalTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace qm::sys {

std::optional<LocalTime> toLocalTime(TimeInstant instant)
{
    const std::time_t t = instant;
    std::tm fields{};
    if (localtime_r(&t, &fields) == nullptr)
        return std::nullopt;
    return LocalTime{.year = fields.tm_year + 1900,
                     .month = fields.tm_mon + 1,
                     .day = fields.tm_mday,
                     .hour = fields.tm_hour,
                     .minute = fields.tm_min,
                     .second = fields.tm_sec,
                     .weekday = fields.tm_wday};
}

TimeInstant fromLocalTime(const LocalTime& time)
{
    // mktime looks at the zone anew on every call (with TZ unset, a stat of /etc/localtime), and
    // the QIF reader converts one date per transaction, most of them the one before: the last
    // conversion is kept for as long as TZ says the same.
    struct Conversion {
        int year, month, day, hour, minute, second;
        std::string zone;
        bool operator==(const Conversion&) const = default;
    };
    thread_local std::optional<Conversion> lastAsked;
    thread_local TimeInstant lastAnswer = 0;
    const char* zone = std::getenv("TZ");
    Conversion asked{time.year, time.month, time.day, time.hour, time.minute, time.second,
                     zone ? std::string(zone) : std::string(1, '\0')};
    if (lastAsked && *lastAsked == asked)
        return lastAnswer;
    std::tm fields{};
    fields.tm_year = time.year - 1900;
    fields.tm_mon = time.month - 1;
    fields.tm_mday = time.day;
    fields.tm_hour = time.hour;
    fields.tm_min = time.minute;
    fields.tm_sec = time.second;
    fields.tm_isdst = -1; // let the zone decide; a caller's guess would shift midnights by an hour
    lastAnswer = std::mktime(&fields);
    lastAsked = std::move(asked);
    return lastAnswer;
}

TimeZone readTimeZone()
{
    tzset();
    TimeZone zone;
    if (const char* rule = std::getenv("TZ"))
        zone.rule = rule;
    zone.standardName = tzname[0];
    if (daylight != 0)
        zone.daylightName = tzname[1];
    zone.standardOffsetSeconds = -timezone;
    return zone;
}

} // namespace qm::sys
