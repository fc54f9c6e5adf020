// Date and amount texts of QIF lines, in both directions.

#include "interchange/QifValueForms.h"

#include "platform/sys/LocalTime.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

using qm::CalendarDate;
using qm::interchange::qifAmountText;
using qm::interchange::qifAmountValue;
using qm::interchange::qifDateText;
using qm::interchange::qifDateValue;

namespace {

// A plain aggregate, so that the case tables can write a day as {2004, 7, 15}.
struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

CalendarDate dateOf(CalendarDay d)
{
    // Only the day is set; the time fields keep their defaults. The other expectations go through
    // this same conversion, so the first test checks one result of it against a number worked out
    // by hand.
    return qm::DateFromTime(qm::sys::fromLocalTime({.year = d.year, .month = d.month, .day = d.day}));
}

// Dates are local days; a zone with summer time must not shift them.
class QifDates : public ::testing::Test {
    // As a fixture member it is set before a test body runs and lasts until the body ends. Berlin
    // is one hour ahead of UTC in winter and two in summer, so January and July cases meet
    // different offsets.
    qm::testing::ScopedTimeZone zone_{"Europe/Berlin"};
};

} // namespace

TEST_F(QifDates, WrittenInTheDeviceOrderAndReadBack)
{
    struct Case {
        CalendarDay day;
        // '0' is month/day/year, '1' day/month/year and '2' year/month/day, held as a character
        // and not as a number.
        char16_t order;
        std::u16string text;
    };
    // From 2000 on, a year in last place follows an apostrophe and has no leading zero: 2004 ends
    // in '4 and 2000 in '0. 1999 keeps four digits after a slash. With the year first there is no
    // apostrophe, so 2004 is the leading 4 of 4/7/15.
    const Case cases[] = {
        {{2004, 7, 15}, u'0', u"7/15'4"},
        {{2004, 7, 15}, u'1', u"15/7'4"},
        {{2004, 7, 15}, u'2', u"4/7/15"},
        {{1999, 12, 31}, u'0', u"12/31/1999"},
        {{1999, 12, 31}, u'1', u"31/12/1999"},
        {{1999, 12, 31}, u'2', u"1999/12/31"},
        {{2000, 1, 1}, u'0', u"1/1'0"},
        {{2023, 11, 5}, u'9', u"11/5'23"}, // an unknown order writes month first
        {{2004, 7, 1}, u'0', u"7/1'4"},     // summer time
    };
    // 100 years of 365 days plus the 24 leap days from 1904 to 1996 make 36524, as 1900 was no
    // leap year; times 24 gives hours.
    EXPECT_EQ(dateOf({2000, 1, 1}), 36524u * 24) << "days since 1900, midnight";
    for (const auto& c : cases) {
        EXPECT_EQ(qifDateText(dateOf(c.day), c.order), c.text) << c.day.year << '-' << c.day.month << " order " << char(c.order);
        // Reads the expected literal, not the writer's output, so each direction is checked by
        // itself. The order must be the one used in writing: 4/7/15 read month first would be
        // April 7, 2015.
        EXPECT_EQ(qifDateValue(c.text, c.order), dateOf(c.day)) << "read back, order " << char(c.order);
    }
}

TEST_F(QifDates, FromDesktopFiles)
{
    struct Case {
        std::u16string text;
        char16_t order;
        std::optional<CalendarDay> day; // none: the date 0
    };
    // Two-digit years turn at 50: 1/1/50 is 2050, 1/1/51 is 1951. Padding spaces are skipped, and
    // a part ends where its digits do, so 099Share Withdrawal gives the year 99, hence 1999.
    const Case cases[] = {
        {u"7/15'04", u'0', CalendarDay{2004, 7, 15}},
        {u"7/15' 4", u'0', CalendarDay{2004, 7, 15}},
        {u"7/15/2004", u'0', CalendarDay{2004, 7, 15}},
        {u"8/ 1/97", u'0', CalendarDay{1997, 8, 1}},
        {u" 1/18'38", u'0', CalendarDay{2038, 1, 18}},
        {u"8/31' 0", u'0', CalendarDay{2000, 8, 31}},
        {u"03/25/099Share Withdrawal", u'0', CalendarDay{1999, 3, 25}},
        {u"1/1/50", u'0', CalendarDay{2050, 1, 1}},
        {u"1/1/51", u'0', CalendarDay{1951, 1, 1}},
        {u"31/12/2004", u'1', CalendarDay{2004, 12, 31}},
        {u"2004/2/29", u'2', CalendarDay{2004, 2, 29}},
        {u"2/29/2004", u'0', CalendarDay{2004, 2, 29}},
        // at most 32 characters count in each of the first two parts
        {u"0000000000000000000000000000007/15/2004", u'0', CalendarDay{2004, 7, 15}},
        {u"000000000000000000000000000000007/15/2004", u'0', std::nullopt},
        // "." and "-" separate too; eight digits without separators carry a four-digit year
        {u"22.01.2007", u'1', CalendarDay{2007, 1, 22}},
        {u"1.12.08", u'1', CalendarDay{2008, 12, 1}},
        {u"2022-09-23", u'2', CalendarDay{2022, 9, 23}},
        {u"12-31-99", u'0', CalendarDay{1999, 12, 31}},
        {u"20070122", u'2', CalendarDay{2007, 1, 22}},
        {u"22012007", u'1', CalendarDay{2007, 1, 22}},
        {u"01222007", u'0', CalendarDay{2007, 1, 22}},
        {u"20070122", u'1', std::nullopt}, // the year 0122, not completed
        {u"2007012", u'2', std::nullopt},
        {u"200701221", u'2', std::nullopt},
        // no day of the calendar, or no third part: no date
        {u"2/29/2001", u'0', std::nullopt},
        {u"13/1/2004", u'0', std::nullopt},
        {u"0/1/2004", u'0', std::nullopt},
        {u"7/15", u'0', std::nullopt},
        {u"7'15", u'0', std::nullopt},
        {u"", u'0', std::nullopt},
        {u"-7/15/2004", u'0', std::nullopt},
        {u"7/15/-1", u'0', std::nullopt},
        {u"99999999999999999999999/99999999999999999999/99999999999999999999999999", u'0', std::nullopt},
        {u"1/1/10000", u'0', std::nullopt},
    };
    // The message narrows char16_t to char, which keeps the texts readable because they are all
    // ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(qifDateValue(c.text, c.order), c.day ? dateOf(*c.day) : 0) << std::string(c.text.begin(), c.text.end());
}

TEST(QifAmounts, TextDropsDigitGroupSeparators)
{
    struct Case {
        std::u16string value;
        char16_t separator;
        std::u16string text;
    };
    // A separator is dropped without a check for groups of three: 1,00 becomes 100. With '.', the
    // last one stays before one or two final digits (1.234.56) and goes before three (1.234.567).
    // The limit of 64 counts the characters kept, so the comma in the last case takes no place and
    // 63 zeros follow the 1.
    const Case cases[] = {
        {u"-1,234.56", u',', u"-1234.56"},
        {u"1,00", u',', u"100"},
        {u"1 234.50", u' ', u"1234.50"},
        // with "." as the separator, the writer's decimal point stays
        {u"-1234.56", u'.', u"-1234.56"},
        {u"1.234.567", u'.', u"1234567"},
        {u"1.234,56", u'.', u"1234,56"},
        {u"1.234.56", u'.', u"1234.56"},
        {u"0.5", u'.', u"0.5"},
        {std::u16string(100, u'9'), u',', std::u16string(64, u'9')},
        {u"1," + std::u16string(70, u'0'), u',', u"1" + std::u16string(63, u'0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qifAmountText(c.value, c.separator), c.text) << std::string(c.value.begin(), c.value.end());
}

TEST(QifAmounts, Values)
{
    EXPECT_DOUBLE_EQ(qifAmountValue(u"-1234.56"), -1234.56);
    EXPECT_DOUBLE_EQ(qifAmountValue(u"  30.00"), 30.0);
    // A text that does not begin as a number gives 0, which a caller cannot tell from a real zero.
    EXPECT_DOUBLE_EQ(qifAmountValue(u"=746.36"), 0);
    // Past the double range, about 1.8e308, the result is 0 and not infinity, for both signs.
    EXPECT_DOUBLE_EQ(qifAmountValue(u"1e999"), 0) << "too large for a double";
    EXPECT_DOUBLE_EQ(qifAmountValue(u"-1e999"), 0);
    EXPECT_DOUBLE_EQ(qifAmountValue(u"1e300"), 1e300);
}

TEST_F(QifDates, TheFileDecidesTheOrder)
{
    using qm::interchange::QifDateOrderChoice;
    using qm::interchange::qifDateParts;
    struct Case {
        std::vector<std::u16string> dates;
        char16_t device;
        char16_t chosen;
    };
    // In the first case 3/4'4 fits month first and day first, but 15 is no month, so 15/7'4 leaves
    // day first although the device says '0'. 13/1/5 could be 13 January 2005 or 5 January 2013,
    // and day first wins.
    const Case cases[] = {
        {{u"3/4'4", u"15/7'4"}, u'0', u'1'},
        {{u"3/4'4", u"5/6'4"}, u'1', u'1'},            // both fit: the device's
        {{u"3/4'4", u"5/6'4"}, u'7', u'0'},            // an unknown device order is month first
        {{u"7/15'4", u"15/7'4"}, u'1', u'1'},          // none fits: the device's
        {{u"13/1/5"}, u'0', u'1'},                     // day or year first: day first
        {{u"2004-01-31", u"20040201"}, u'0', u'2'},
        {{u"15/7'4", u"none", u"99/99/99"}, u'0', u'1'}, // dates no order reads do not count
        {{}, u'2', u'2'},
    };
    for (const Case& c : cases) {
        // New for each case, because it gathers what the noted dates allow.
        QifDateOrderChoice choice;
        for (const std::u16string& date : c.dates) {
            if (const auto parts = qifDateParts(date))
                choice.note(*parts);
        }
        // Asked after the last date, since each one can still rule out an order.
        EXPECT_EQ(choice.chosen(c.device), c.chosen) << c.dates.size() << " dates, device " << char(c.device);
    }
}
