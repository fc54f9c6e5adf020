/*
 * Checks the value layer's dates, amounts and regional texts against tables of cases that each
 * test walks in a loop. Expected dates come from a helper built on std::chrono, so a fault in the
 * conversions under test cannot hide in the expectation. The results depend on process-wide state:
 * the time zone, the environment and the regional settings. Tests therefore put scoped objects in
 * place before calling the code, and ReadRegionalSettings has to run again after its variables
 * change, because formatting uses what was read last.
 */
#include "store/ValueTypes.h"

#include "platform/sys/TextConversion.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace qm;
using qm::sys::LocalTime;
using qm::sys::toUtf8;
using qm::testing::ScopedEnvironment;
using qm::testing::ScopedTimeZone;

namespace {

// The expected date counted with std::chrono, apart from the code under test.
CalendarDate dateOf(int year, unsigned month, unsigned day, unsigned hour = 0)
{
    using namespace std::chrono;
    // The parameters hide the chrono names, hence the qualified std::chrono::year; that one typed
    // operand lets the slashes build a date from plain numbers. 1 January 1970 gives 25567 days,
    // so 25567 * 24 hours.
    const auto days = sys_days{std::chrono::year{year} / month / day} - sys_days{1900y / January / 1};
    return CalendarDate(days.count() * 24 + hour);
}

// Separator comes before order here, while the cases of FormatShortDate list order first. Both are
// strings, so swapped arguments would still compile.
void useRegionalOverrides(ScopedEnvironment& environment, const std::string& separator, const std::string& order)
{
    environment.set("LC_ALL", "C");
    environment.set("QUORVEL_MONEY_DATE_SEP", separator);
    environment.set("QUORVEL_MONEY_DATE_ORDER", order);
    // Has to come after the three sets; before them it would take in the previous case's values.
    ReadRegionalSettings();
}

// One zone without summer time, one east and one west of Greenwich, so a wrong sign of the offset
// shows up as well as a missing one.
const char* const zones[] = {"UTC0", "Europe/Berlin", "America/New_York"};

} // namespace

TEST(CalendarDate, CountsLocalWallClockHoursFrom1900)
{
    struct Case {
        LocalTime local;
        // The same in every zone, since the count follows the clock on the wall and not the
        // elapsed time.
        CalendarDate expected;
    };
    const Case cases[] = {
        {{.year = 1900, .month = 1, .day = 1}, 0},
        {{.year = 1970, .month = 1, .day = 1}, 25567 * 24},
        {{.year = 2004, .month = 7, .day = 5, .hour = 13, .minute = 45}, dateOf(2004, 7, 5, 13)},
        {{.year = 2023, .month = 1, .day = 15}, dateOf(2023, 1, 15)}, // midnight in standard time
        {{.year = 2023, .month = 7, .day = 15}, dateOf(2023, 7, 15)}, // midnight in summer time
        {{.year = 2024, .month = 2, .day = 29, .hour = 23, .minute = 59, .second = 59}, dateOf(2024, 2, 29, 23)},
    };
    for (const char* name : zones) {
        ScopedTimeZone zone(name);
        for (const Case& c : cases) {
            const TimeInstant instant = sys::fromLocalTime(c.local);
            EXPECT_EQ(DateFromTime(instant), c.expected) << name << " " << c.local.year << "-" << c.local.month;
            // A date holds whole hours, so the way back lands on the start of the hour: 13:45
            // returns as 13:00, which is the instant less 45 * 60 seconds.
            EXPECT_EQ(TimeFromDate(c.expected), instant - c.local.minute * 60 - c.local.second) << name;
        }
    }
    // Instant 0 is midnight only in UTC; in New York it was 19:00 on the day before, five hours
    // less.
    ScopedTimeZone utc("UTC0");
    EXPECT_EQ(DateFromTime(0), 25567u * 24);
}

TEST(CalendarDate, DaylightSavingChangesKeepTheHourCount)
{
    struct Case {
        const char* zone;
        int year, month, day;       // the day of the change
        int dayLengthHours;         // 23 going to summer time, 25 coming back
        CalendarDate hoursShown[5]; // DateFromTime of the first five whole hours after midnight, less the midnight
    };
    // In Berlin's spring change the clock goes from 1:59 to 3:00, so hour 2 is missing from the
    // row; in autumn hour 2 comes twice. New York skips hour 2 as well but repeats hour 1.
    const Case cases[] = {
        {"Europe/Berlin", 2023, 3, 26, 23, {0, 1, 3, 4, 5}},
        {"Europe/Berlin", 2023, 10, 29, 25, {0, 1, 2, 2, 3}},
        {"America/New_York", 2023, 3, 12, 23, {0, 1, 3, 4, 5}},
        {"America/New_York", 2023, 11, 5, 25, {0, 1, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        const CalendarDate midnight = dateOf(c.year, c.month, c.day);
        const TimeInstant start = TimeFromDate(midnight);
        EXPECT_EQ(DateFromTime(start), midnight) << c.zone << " " << c.month;
        // Adding 24 always reaches the next local midnight, yet the instants lie 23 * 3600 = 82800
        // or 25 * 3600 = 90000 seconds apart.
        EXPECT_EQ(TimeFromDate(midnight + 24) - start, c.dayLengthHours * 3600) << c.zone << " " << c.month;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(DateFromTime(start + k * 3600), midnight + c.hoursShown[k]) << c.zone << " " << c.month << " +" << k;

        // Inverse for every whole hour of the day before, the day itself and the day after, except
        // the one hour the change to summer time skips.
        int notInverse = 0;
        // The skipped hour belongs to no instant, so it cannot come back as itself and counts
        // once. A repeated hour has two instants that both show the same count, so whichever one
        // TimeFromDate picks, the round trip holds.
        for (CalendarDate d = midnight - 24; d < midnight + 48; ++d)
            notInverse += DateFromTime(TimeFromDate(d)) != d;
        EXPECT_EQ(notInverse, c.dayLengthHours == 23 ? 1 : 0) << c.zone << " " << c.month;
    }
}

TEST(CalendarDate, TodayKeepsTheHourOfNow)
{
    ScopedTimeZone zone("Europe/Berlin");
    ScopedEnvironment environment;
    environment.set("QUORVEL_MONEY_NOW", "2004-07-05T13:45");
    EXPECT_EQ(Today(), dateOf(2004, 7, 5, 13));
}

TEST(AdvanceDate, StepsByPeriodUnit)
{
    struct Case {
        CalendarDate from;
        char16_t unit;
        CalendarDate expected;
    };
    // Month and quarter steps keep the day number but cap it at the target month's length, with
    // February always 28: 30 November plus a quarter is 28 February, while 30 September gives 30
    // December, not the month's end. Steps that move the date drop its hour, so 15:00 becomes
    // midnight. Units other than M, Q, D and W, lower case included, return the date untouched,
    // hour and all.
    const Case cases[] = {
        {dateOf(2005, 1, 31), u'M', dateOf(2005, 2, 28)},
        {dateOf(2004, 1, 31), u'M', dateOf(2004, 2, 28)}, // a leap year too
        {dateOf(2005, 3, 31), u'M', dateOf(2005, 4, 30)},
        {dateOf(2005, 12, 15), u'M', dateOf(2006, 1, 15)},
        {dateOf(2005, 1, 31, 15), u'M', dateOf(2005, 2, 28)},
        {dateOf(2005, 11, 30), u'Q', dateOf(2006, 2, 28)},
        {dateOf(2005, 10, 31), u'Q', dateOf(2006, 1, 31)},
        {dateOf(2005, 8, 31), u'Q', dateOf(2005, 11, 30)},
        {dateOf(2005, 9, 30), u'Q', dateOf(2005, 12, 30)},
        {dateOf(2005, 3, 9, 15), u'D', dateOf(2005, 3, 10)},
        {dateOf(2005, 12, 31), u'D', dateOf(2006, 1, 1)},
        {dateOf(2005, 3, 9, 15), u'W', dateOf(2005, 3, 16)},
        {dateOf(2005, 3, 9, 15), u'Y', dateOf(2005, 3, 9, 15)},
        {dateOf(2005, 3, 9, 15), u'm', dateOf(2005, 3, 9, 15)},
        {dateOf(2005, 3, 9, 15), u'\0', dateOf(2005, 3, 9, 15)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdvanceDate(c.from, c.unit), c.expected) << c.from << " " << char(c.unit);
}

TEST(FormatShortDate, FollowsOrderAndSeparator)
{
    struct Case {
        const char* order;
        const char* separator;
        CalendarDate date;
        std::u16string expected;
    };
    // The year is shown less 1900 before 2000 and less 2000 from then on, padded to two digits but
    // never cut: 1999 gives 99, 2100 gives 100, and the last date's year 491867 gives 489867.
    const Case cases[] = {
        {"0", "/", 0, u"01/01/00"},
        {"2", "-", dateOf(2005, 3, 9), u"05-03-09"},
        {"0", "/", dateOf(2004, 7, 5), u"07/05/04"},
        {"1", ".", dateOf(2004, 7, 5, 13), u"05.07.04"},
        {"2", "/", dateOf(2004, 7, 5), u"04/07/05"},
        {"x", "/", dateOf(2004, 7, 5), u"07/05/04"}, // an unknown order is month-day-year
        {"0", "/", dateOf(1999, 12, 31), u"12/31/99"},
        {"0", "/", dateOf(2000, 1, 1), u"01/01/00"},
        {"0", "\xe2\x80\xa2", dateOf(2010, 10, 10), u"10\u202210\u202210"},
        {"0", "/", dateOf(2100, 3, 1), u"03/01/100"},
        // The last date there is, far beyond a two-digit year.
        {"1", "/", 0xFFFFFFFFu, u"18/07/489867"},
    };
    ScopedEnvironment environment;
    for (const Case& c : cases) {
        useRegionalOverrides(environment, c.separator, c.order);
        EXPECT_EQ(FormatShortDate(c.date), c.expected) << c.date << " order " << c.order;
    }
}

TEST(RegionalSettings, ComeFromTheLocaleUnlessOverridden)
{
    ScopedTimeZone zone("Europe/Berlin");
    ScopedEnvironment environment;
    environment.set("LC_ALL", "C");
    // Cleared so that values set outside the test run cannot stand in for the locale's own.
    for (const char* name : {"QUORVEL_MONEY_THOUSANDS_SEP", "QUORVEL_MONEY_DATE_SEP", "QUORVEL_MONEY_DATE_ORDER"})
        environment.unset(name);
    ReadRegionalSettings();
    // The C locale defines no thousands separator, so this comma is a fallback.
    EXPECT_EQ(regionalSettings().thousandsSeparator, u',');
    EXPECT_EQ(regionalSettings().dateSeparator, u'/');
    EXPECT_EQ(regionalSettings().dateOrder, u'0');
    EXPECT_EQ(regionalSettings().timeZone.standardName, "CET");

    // Only the first character of each setting counts.
    environment.set("QUORVEL_MONEY_THOUSANDS_SEP", "\xe2\x80\x99x");
    environment.set("QUORVEL_MONEY_DATE_SEP", ".-");
    environment.set("QUORVEL_MONEY_DATE_ORDER", "12");
    ReadRegionalSettings();
    // The character is counted after decoding: three UTF-8 bytes become the single unit U+2019,
    // and the x behind them is dropped.
    EXPECT_EQ(regionalSettings().thousandsSeparator, u'\u2019');
    EXPECT_EQ(regionalSettings().dateSeparator, u'.');
    EXPECT_EQ(regionalSettings().dateOrder, u'1');
}

TEST(MonthAndDayNames, ComeFromTheLocaleWithinTheirRange)
{
    ScopedEnvironment environment;
    environment.set("LC_ALL", "C");
    // Months count from 1 and days from 0, which is Sunday; a number outside the range gives an
    // empty text.
    EXPECT_EQ(MonthAbbreviation(1), u"Jan");
    EXPECT_EQ(MonthAbbreviation(12), u"Dec");
    EXPECT_EQ(MonthAbbreviation(0), u"");
    EXPECT_EQ(DayName(0), u"Sunday");
    EXPECT_EQ(DayName(6), u"Saturday");
    EXPECT_EQ(DayName(7), u"");
}

TEST(FormatAmount, TwoDecimalsWithAPointWhateverTheLocale)
{
    struct Case {
        Amount amount;
        std::u16string expected;
    };
    // A negative amount keeps its sign even when it rounds to zero, and digits are not grouped.
    const Case cases[] = {
        {1234.5, u"1234.50"},
        {-0.004, u"-0.00"},
        {2.675, u"2.67"}, // the double nearest to 2.675 lies just below it
        {0.005, u"0.01"}, // and the one nearest to 0.005 just above
        {0, u"0.00"},
        {-1234567.891, u"-1234567.89"},
        {1e15, u"1000000000000000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmount(c.amount), c.expected) << c.amount;
    // The largest double has 309 digits before the point; with the sign and the three characters
    // of ".00" that makes 313, which the result must hold uncut.
    const std::u16string huge = FormatAmount(-1.7976931348623157e308);
    EXPECT_EQ(huge.size(), 1 + 309 + 3u);
    EXPECT_EQ(huge.substr(0, 5), u"-1797");
}

TEST(ParseAmount, StandardConversionOfTheLeadingNumber)
{
    struct Case {
        std::u16string text;
        Amount expected;
    };
    // Reading stops at the first character that cannot continue the number, so a comma ends it and
    // an exponent without digits is left out. Text that strtod would accept as hexadecimal,
    // infinity or not-a-number gives 0, whereas a value too large still becomes infinity.
    const Case cases[] = {
        {u"12,50", 12},
        {u" -3.5", -3.5},
        {u"no digits", 0},
        {u"", 0},
        {u"-", 0},
        {u".", 0},
        {u".e5", 0},
        {u"+7", 7},
        {u"\t\r\n 4", 4},
        {u".5", 0.5},
        {u"-.5", -0.5},
        {u"5.", 5},
        {u"1.2.3", 1.2},
        {u"1e3", 1000},
        {u"2.5E-1", 0.25},
        {u"1e", 1},
        {u"1e+", 1},
        {u"1 000", 1},
        {u"- 3", 0},
        {u"0.1", 0.1},
        {u"12\u00e9", 12},
        {u"\u00a012", 0},   // only ASCII blanks are skipped, as in the C locale
        {u"\uff11\uff12", 0}, // full-width digits are no digits
        {u"0x10", 0},       // not an amount: no hexadecimal
        {u"inf", 0},
        {u"nan", 0},
        {u"-1e400", -HUGE_VAL},
        {u"1e-400", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseAmount(c.text), c.expected) << toUtf8(c.text);

    // The text ends where the view ends, even with more digits behind it in memory.
    const std::u16string longer = u"123456";
    EXPECT_EQ(ParseAmount(std::u16string_view(longer).substr(0, 3)), 123);
}

// Short decimals take a quicker way than strtod; it must give the same double, bit for bit, on
// both sides of where it stops (15 digits) and for decimals no double holds exactly.
TEST(ParseAmount, ShortDecimalsReadAsTheStandardConversionReadsThem)
{
    const auto standard = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
    std::vector<std::string> texts{"0",  "-0", "-0.00", "+0.10", "0.1", "0.7", "1.005", "999999999999999",
                                   "9999999999999999", "0.000000000000001", "0.0000000000000001", "123456789.012345",
                                   "123456789.0123456", "-98765.4321", "1.", ".000123", "00000000000001.5", "5e-1"};
    // Every cent amount from 0 to 1000.00 in a stride that visits every last two digits, and
    // large ones with many digits.
    for (long cents = 0; cents <= 100000; cents += 37) {
        // Adding 100 and cutting the first digit keeps the leading zero of the cents: 407 gives
        // 107, then "07", so the text is "4.07". As 37 shares no factor with 100, a hundred steps
        // meet every ending.
        texts.push_back(std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1));
        // The decimals are not padded here, which does no harm as both readers get the same text.
        // The largest product, 99974 * 9973 = 997040702, fits a 32-bit long, and the first round
        // yields "-0.0".
        texts.push_back("-" + std::to_string(cents * 9973) + "." + std::to_string(cents % 1000));
    }
    for (const std::string& text : texts) {
        // Widens char by char, which is right only while the texts stay ASCII.
        const Amount read = ParseAmount(std::u16string(text.begin(), text.end()));
        const double expected = standard(text);
        // Compares bytes because == takes -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << " " << read << " " << expected;
    }
}
