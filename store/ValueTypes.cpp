#include "store/ValueTypes.h"

#include "platform/sys/AsciiText.h"
#include "platform/sys/Locale.h"
#include "platform/sys/TextConversion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

namespace qm {

namespace {

RegionalSettings settings;

struct CivilDay {
    std::int64_t year;
    int month; // 1..12
    int day;   // 1..31
};

// Days since 1970-01-01 of a proleptic Gregorian day, and back. Written out rather than taken from
// std::chrono because a CalendarDate reaches years far beyond chrono's year range (+-32767).
std::int64_t daysFromCivil(CivilDay date)
{
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (date.month > 2 ? date.month - 3 : date.month + 9) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDay civilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

const std::int64_t epoch1900 = daysFromCivil({1900, 1, 1});

CivilDay dayOf(CalendarDate date) { return civilFromDays(epoch1900 + date / 24); }

CalendarDate startOfDay(CivilDay day)
{
    return CalendarDate(std::uint64_t(daysFromCivil(day) - epoch1900) * 24);
}

// Months and quarters clamp the day by this table: February has 28 days, also in leap years.
constexpr int monthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

CalendarDate advanceMonths(CalendarDate date, int months)
{
    CivilDay day = dayOf(date);
    const int shifted = day.month - 1 + months;
    day.year += shifted / 12;
    day.month = shifted % 12 + 1;
    day.day = std::min(day.day, monthLength[day.month - 1]);
    return startOfDay(day);
}

char16_t firstOf(const std::u16string& text, char16_t fallback) { return text.empty() ? fallback : text.front(); }

void appendPadded(std::u16string& text, std::int64_t number)
{
    if (number < 10)
        text += u'0';
    text += sys::widen(std::to_string(number));
}

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The length of the number at the start of text by the grammar ParseAmount accepts.
std::size_t numberLength(std::u16string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && sys::isAsciiDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && sys::isAsciiDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0;
    // An exponent counts only with at least one digit; "1e" and "1e+" end before the "e".
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < text.size() && sys::isAsciiDigit(text[j])) {
            while (j < text.size() && sys::isAsciiDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// The value of a number of at most 15 digits without an exponent, the way almost every amount is
// written: its digits as an integer and the power of ten of its decimals are both doubles held
// exactly, so their quotient, rounded once, is the correctly rounded value strtod gives, at a
// fraction of strtod's cost. None for any other number.
std::optional<Amount> shortDecimalValue(std::u16string_view number)
{
    constexpr std::size_t mostDigits = 15; // below 2^53
    static constexpr std::array<double, mostDigits + 1> powersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negative = number[0] == u'-';
    if (number[0] == u'-' || number[0] == u'+')
        ++i;
    std::int64_t digits = 0;
    std::size_t count = 0;
    std::size_t decimals = 0;
    bool point = false;
    for (; i < number.size(); ++i) {
        const char16_t c = number[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (!sys::isAsciiDigit(c) || ++count > mostDigits)
            return std::nullopt; // an exponent, or too many digits
        digits = digits * 10 + (c - u'0');
        decimals += point ? 1 : 0;
    }
    const Amount value = double(digits) / powersOfTen[decimals];
    return negative ? -value : value;
}

} // namespace

const RegionalSettings& regionalSettings() { return settings; }

void ReadRegionalSettings()
{
    settings.thousandsSeparator = firstOf(sys::thousandsSeparator(), u',');
    settings.dateSeparator = firstOf(sys::dateSeparator(), u'/');
    settings.dateOrder = firstOf(sys::shortDateOrder(), u'0');
    settings.timeZone = sys::readTimeZone();
}

CalendarDate DateFromTime(TimeInstant time)
{
    const auto local = sys::toLocalTime(time);
    if (!local)
        return 0;
    // Counting whole days and adding the wall-clock hour keeps daylight-saving time out of the
    // count: every local midnight is a multiple of 24.
    const std::int64_t days = daysFromCivil({local->year, local->month, local->day}) - epoch1900;
    return CalendarDate(std::uint64_t(days * 24 + local->hour));
}

TimeInstant TimeFromDate(CalendarDate date)
{
    const CivilDay day = dayOf(date);
    return sys::fromLocalTime({.year = int(day.year), .month = day.month, .day = day.day, .hour = int(date % 24)});
}

CalendarDate Today() { return DateFromTime(sys::now()); }

CalendarDate AdvanceDate(CalendarDate date, char16_t unit)
{
    switch (unit) {
    case u'D':
        return date / 24 * 24 + 24;
    case u'W':
        return date / 24 * 24 + 168;
    case u'M':
        return advanceMonths(date, 1);
    case u'Q':
        return advanceMonths(date, 3);
    default:
        return date;
    }
}

std::u16string FormatShortDate(CalendarDate date)
{
    const CivilDay day = dayOf(date);
    const std::int64_t year = day.year < 2000 ? day.year - 1900 : day.year - 2000;
    std::array<std::int64_t, 3> fields{day.month, day.day, year};
    if (settings.dateOrder == u'1')
        fields = {day.day, day.month, year};
    else if (settings.dateOrder == u'2')
        fields = {year, day.month, day.day};
    std::u16string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += settings.dateSeparator;
        appendPadded(text, fields[i]);
    }
    return text;
}

std::string FormatIsoDate(CalendarDate date)
{
    const CivilDay day = dayOf(date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d", static_cast<long long>(day.year), day.month, day.day);
    return buffer;
}

std::u16string MonthAbbreviation(int month) { return sys::monthAbbreviation(month); }

std::u16string DayName(int weekday) { return sys::dayName(weekday); }

bool IsStorableAmount(Amount amount)
{
    return std::isfinite(amount) && std::fabs(amount) <= maxStorableAmount;
}

bool IsStorableDate(CalendarDate date)
{
    return date >= firstStorableDate && date <= lastStorableDate;
}

CalendarDate DateOfDay(int year, int month, int day)
{
    if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return 0;
    // Days since 1970-01-01 of the proleptic Gregorian calendar (H. Hinnant's days_from_civil).
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long since1970 = era * 146097LL + dayOfEra - 719468;
    constexpr long long days1900To1970 = 25567;
    const auto date = CalendarDate((since1970 + days1900To1970) * 24);
    return IsStorableDate(date) ? date : 0;
}

std::u16string FormatAmount(Amount amount)
{
    // Large enough for the longest double in fixed notation (309 digits, sign, point, decimals).
    char buffer[330];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 2);
    return sys::widen(std::string_view(buffer, ec == std::errc{} ? std::size_t(end - buffer) : 0));
}

Amount ParseAmount(std::u16string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const std::u16string_view number = text.substr(start, numberLength(text.substr(start)));
    if (number.empty())
        return 0;
    if (const std::optional<Amount> quick = shortDecimalValue(number))
        return *quick;
    // The span is plain ASCII by now; strtod_l in the C locale reads it with "." whatever the
    // user's locale, rounds correctly, and overflows to HUGE_VAL as the standard conversion does.
    // (glibc hands out its built-in C locale object for this request: nothing to allocate or fail.)
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string narrow(number.begin(), number.end());
    return strtod_l(narrow.c_str(), nullptr, cLocale);
}

} // namespace qm
