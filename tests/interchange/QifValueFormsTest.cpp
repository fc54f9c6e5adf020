// Date and amount texts of QIF lines, in both directions.

#include "interchange/QifValueForms.h"

#include <gtest/gtest.h>

using qm::interchange::CalendarDay;
using qm::interchange::formatQifDate;
using qm::interchange::parseQifDate;
using qm::interchange::qifAmountText;

TEST(QifValueForms, DatesAreWrittenInTheDeviceOrder)
{
    struct Case {
        CalendarDay day;
        char16_t order;
        std::u16string text;
    };
    const Case cases[] = {
        {{2004, 7, 15}, u'0', u"7/15'4"},
        {{2004, 7, 15}, u'1', u"15/7'4"},
        {{2004, 7, 15}, u'2', u"4/7/15"},
        {{1999, 12, 31}, u'0', u"12/31/1999"},
        {{1999, 12, 31}, u'1', u"31/12/1999"},
        {{1999, 12, 31}, u'2', u"1999/12/31"},
        {{2000, 1, 1}, u'0', u"1/1'0"},
        {{2023, 11, 5}, u'9', u"11/5'23"}, // an unknown order writes month first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatQifDate(c.day, c.order), c.text) << c.day.year << '-' << c.day.month << " order " << char(c.order);
        EXPECT_EQ(parseQifDate(c.text, c.order), c.day) << "read back, order " << char(c.order);
    }
}

TEST(QifValueForms, DatesFromDesktopFiles)
{
    struct Case {
        std::u16string text;
        char16_t order;
        std::optional<CalendarDay> day;
    };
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
    for (const auto& c : cases)
        EXPECT_EQ(parseQifDate(c.text, c.order), c.day) << std::string(c.text.begin(), c.text.end());
}

TEST(QifValueForms, AmountTextDropsDigitGroupSeparators)
{
    struct Case {
        std::u16string value;
        char16_t separator;
        std::u16string text;
    };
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
