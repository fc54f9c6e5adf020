// Dates are parsed into plain numbers first and checked against the calendar afterwards, so that
// no text, however long or odd, can overflow a field.

#include "interchange/QifValueForms.h"

#include "platform/sys/AsciiText.h"
#include "platform/sys/LocalTime.h"

#include <array>
#include <cmath>
#include <optional>

namespace qm::interchange {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A decimal whole number after optional white space and sign, saturating far outside any date.
long long readWholeNumber(std::u16string_view text)
{
    constexpr long long saturation = 1'000'000'000'000LL;
    std::size_t i = 0;
    while (i < text.size() && sys::isAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (value < saturation)
            value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

long long readDatePart(std::u16string_view part)
{
    std::u16string kept;
    for (const char16_t c : part) {
        if (c != u' ' && kept.size() < maxDatePartLength)
            kept += c;
    }
    return readWholeNumber(kept);
}

bool isLeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(long long year, long long month)
{
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

void appendNumber(std::u16string& out, int value)
{
    for (const char c : std::to_string(value))
        out += char16_t(c);
}

std::u16string formatQifDate(const sys::LocalTime& day, char16_t dateOrder)
{
    const bool twoDigitYear = day.year >= 2000;
    const int year = twoDigitYear ? day.year - 2000 : day.year;
    const char16_t yearSeparator = twoDigitYear ? u'\'' : u'/';
    std::u16string text;
    const auto put = [&](int first, char16_t separator1, int second, char16_t separator2, int third) {
        appendNumber(text, first);
        text += separator1;
        appendNumber(text, second);
        text += separator2;
        appendNumber(text, third);
    };
    if (dateOrder == u'1')
        put(day.day, u'/', day.month, yearSeparator, year);
    else if (dateOrder == u'2')
        put(year, u'/', day.month, u'/', day.day);
    else
        put(day.month, u'/', day.day, yearSeparator, year);
    return text;
}

std::optional<sys::LocalTime> parseQifDate(std::u16string_view text, char16_t dateOrder)
{
    const bool apostrophes = text.find(u'\'') != std::u16string_view::npos;
    const auto nextSeparator = [&](std::size_t from) {
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] == u'/' || (apostrophes && text[i] == u'\''))
                return i;
        }
        return std::u16string_view::npos;
    };
    const std::size_t first = nextSeparator(0);
    if (first == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t second = nextSeparator(first + 1);
    if (second == std::u16string_view::npos)
        return std::nullopt;

    const long long a = readDatePart(text.substr(0, first));
    const long long b = readDatePart(text.substr(first + 1, second - first - 1));
    const long long c = readWholeNumber(text.substr(second + 1));
    long long year = c, month = a, day = b;
    if (dateOrder == u'1')
        month = b, day = a;
    else if (dateOrder == u'2')
        year = a, month = b, day = c;

    if (year >= 0 && year <= 50)
        year += 2000;
    else if (year > 50 && year < 1900)
        year += 1900;
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return sys::LocalTime{.year = int(year), .month = int(month), .day = int(day)};
}

} // namespace


std::u16string qifDateText(CalendarDate date, char16_t dateOrder)
{
    const std::optional<sys::LocalTime> local = sys::toLocalTime(TimeFromDate(date));
    return local ? formatQifDate(*local, dateOrder) : std::u16string();
}

CalendarDate qifDateValue(std::u16string_view text, char16_t dateOrder)
{
    const std::optional<sys::LocalTime> day = parseQifDate(text, dateOrder);
    return day ? DateFromTime(sys::fromLocalTime(*day)) : 0;
}

std::u16string qifAmountText(std::u16string_view value, char16_t thousandsSeparator)
{
    const auto isGroupPoint = [&](std::size_t i) {
        std::size_t digits = 0;
        while (i + 1 + digits < value.size() && isDigit(value[i + 1 + digits]))
            ++digits;
        return digits == 3;
    };
    std::u16string text;
    for (std::size_t i = 0; i < value.size() && text.size() < maxAmountTextLength; ++i) {
        if (value[i] == thousandsSeparator && (thousandsSeparator != u'.' || isGroupPoint(i)))
            continue;
        text += value[i];
    }
    return text;
}

Amount qifAmountValue(std::u16string_view text)
{
    const Amount amount = ParseAmount(text);
    return std::isfinite(amount) ? amount : 0;
}

} // namespace qm::interchange
