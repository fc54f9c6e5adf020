/*
 * The tests check now() and the conversions between local fields and instants against values
 * worked out beforehand. Each test sets a time zone before it converts anything, because the same
 * fields name another instant in another zone. Three sources feed now(), in falling priority: an
 * instant set by setFixedNow, a well-formed QUORVEL_MONEY_NOW, then the system clock.
 */
#include "platform/sys/Clock.h"
#include "platform/sys/LocalTime.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace qm::sys;
using qm::testing::ScopedEnvironment;
using qm::testing::ScopedTimeZone;

TEST(Clock, NowOverrideIsLocalTimeInTheCurrentZone)
{
    ScopedTimeZone zone("Europe/Berlin");
    ScopedEnvironment environment;
    environment.set("QUORVEL_MONEY_NOW", "2004-07-05T13:45");
    EXPECT_EQ(now(), 1089027900); // 11:45 UTC in summer time
    environment.set("QUORVEL_MONEY_NOW", "2004-01-05T13:45");
    EXPECT_EQ(now(), 1073306700); // 12:45 UTC in standard time
}

TEST(Clock, FixedInstantWinsUntilReleased)
{
    ScopedTimeZone zone("UTC0");
    ScopedEnvironment environment;
    environment.set("QUORVEL_MONEY_NOW", "2004-07-05T13:45");
    setFixedNow(42);
    EXPECT_EQ(now(), 42);
    // No scope guard covers the fixed instant, so it has to be released by hand, or later tests in
    // this process would still read 42. The override set earlier then shows through again: 13:45
    // UTC is 1089035100.
    setFixedNow(std::nullopt);
    EXPECT_EQ(now(), 1089035100);
}

TEST(Clock, MalformedOverrideLeavesTheSystemClock)
{
    ScopedTimeZone zone("UTC0");
    ScopedEnvironment environment;
    // Every text names a moment long past, so a wrongly accepted one reads earlier than the
    // system clock.
    const char* const texts[] = {
        "2004-13-01T00:00", "2004-02-30T10:00", "2004-07-05 13:45", "2004-07-05T24:00",
        "2004-07-05T13:60", "2004-07-05T13:4", "2004-07-05T13:45:00", "-004-07-05T13:45",
        "2004-7-05T13:45x", "later",
    };
    for (const char* text : texts) {
        environment.set("QUORVEL_MONEY_NOW", text);
        // Taken before now() is called, so a second that ticks over between the two calls cannot
        // fail the comparison.
        const std::time_t before = std::time(nullptr);
        EXPECT_GE(now(), before) << text;
    }
}

TEST(LocalTime, BreaksDownAndRebuildsInTheZoneOfTz)
{
    struct Case {
        const char* zone;
        LocalTime local;
        TimeInstant instant;
    };
    // Weekdays count from Sunday as 0, so 1 is Monday and 4 is Thursday. The last row lies before
    // 1970 and needs a negative instant.
    const Case cases[] = {
        {"Europe/Berlin", {.year = 2004, .month = 7, .day = 5, .hour = 13, .minute = 45, .weekday = 1}, 1089027900},
        {"Europe/Berlin", {.year = 2004, .month = 1, .day = 5, .hour = 13, .minute = 45, .weekday = 1}, 1073306700},
        {"America/New_York", {.year = 2004, .month = 7, .day = 5, .hour = 13, .minute = 45, .weekday = 1}, 1089049500},
        {"UTC0", {.year = 1970, .month = 1, .day = 1, .second = 1, .weekday = 4}, 1},
        {"UTC0", {.year = 1900, .month = 1, .day = 1, .weekday = 1}, -2208988800},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(fromLocalTime(c.local), c.instant) << c.zone << " " << c.instant;
        const auto back = toLocalTime(c.instant);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::tie(back->year, back->month, back->day, back->hour, back->minute, back->second, back->weekday),
                  std::tie(c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute, c.local.second,
                           c.local.weekday))
            << c.zone << " " << c.instant;
    }
}

TEST(LocalTime, SkippedHourMovesOnAndTheZoneIsDescribed)
{
    // The skipped time is read with the standard offset of one hour: 02:30 becomes 01:30 UTC, half
    // an hour after the change.
    ScopedTimeZone zone("Europe/Berlin");
    // 02:30 does not exist on 26 March 2023; the clock shows 03:30 summer time at that instant.
    EXPECT_EQ(fromLocalTime({.year = 2023, .month = 3, .day = 26, .hour = 2, .minute = 30}), 1679794200);
    const TimeZone berlin = readTimeZone();
    EXPECT_EQ(berlin.rule, "Europe/Berlin");
    EXPECT_EQ(berlin.standardName, "CET");
    EXPECT_EQ(berlin.daylightName, "CEST");
    EXPECT_EQ(berlin.standardOffsetSeconds, 3600);

    // Offsets count seconds east of UTC, while the digit in a POSIX zone string counts hours west,
    // so EST5EDT gives -18000.
    ScopedTimeZone newYork("EST5EDT");
    const TimeZone eastern = readTimeZone();
    EXPECT_EQ(eastern.standardName, "EST");
    EXPECT_EQ(eastern.daylightName, "EDT");
    EXPECT_EQ(eastern.standardOffsetSeconds, -5 * 3600);

    ScopedTimeZone utc("UTC0");
    EXPECT_EQ(readTimeZone().daylightName, "");
}
