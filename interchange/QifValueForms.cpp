// Dates are parsed into plain numbers first and checked against the calendar afterwards, so that
// no text, however long or odd, can overflow a field.

#include "interchange/QifValueForms.h"

#include "platform/sys/AsciiText.h"
#include "platform/sys/LocalTime.h"
#include "store/TextCompare.h"

#include <array>
#include <chrono>
#include <cmath>
#include <optional>

namespace qm::interchange {

namespace {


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
    for (; i < text.size() && sys::isAsciiDigit(text[i]); ++i) {
        if (value < saturation)
            value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

// The number of digits the whole number at the start of text has, after white space.
std::size_t digitsAtStart(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && sys::isAsciiSpace(text[i]))
        ++i;
    std::size_t digits = 0;
    while (i + digits < text.size() && sys::isAsciiDigit(text[i + digits]))
        ++digits;
    return digits;
}

// Blanks are dropped wherever they stand, so "1 2" reads as 12. A part without digits gives 0,
// which dayOf refuses as a month or day but takes as the year 2000.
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

// The month must already be known to lie in 1..12, since it indexes the array.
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

// Numbers are not padded: 5 March 2024 becomes 3/5'24, 5/3'24 or 24/3/5 in the orders '0', '1' and
// '2', and the year 2000 is written as 0.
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

bool isDateSeparator(char16_t c)
{
    return c == u'/' || c == u'\'' || c == u'.' || c == u'-';
}

// The orders, in the order the choice prefers them after the device's own.
constexpr char16_t dateOrders[] = {u'0', u'1', u'2'};

// The three bits together make the 0b111 that QifDateOrderChoice starts from. An unknown order
// shares the bit of month-day-year.
unsigned orderBit(char16_t dateOrder)
{
    return dateOrder == u'1' ? 2u : dateOrder == u'2' ? 4u : 1u;
}

// Two-digit years (and those of old programs that wrote the years from 2000 as 100, 101, ...)
// are completed; a year of four digits is taken as written.
long long completedYear(long long year)
{
    if (year >= 0 && year <= 50)
        return year + 2000;
    if (year > 50 && year < 1000)
        return year + 1900;
    return year;
}

// The day the parts name in the order, in days from 1900-01-01; none outside the storable dates.
std::optional<long> dayOf(const QifDateParts& parts, char16_t dateOrder)
{
    long long year = 0, month = 0, day = 0;
    if (parts.compact) {
        const long long n = parts.first;
        if (dateOrder == u'2')
            year = n / 10000, month = n / 100 % 100, day = n % 100;
        else if (dateOrder == u'1')
            day = n / 1000000, month = n / 10000 % 100, year = n % 10000;
        else
            month = n / 1000000, day = n / 10000 % 100, year = n % 10000;
    } else if (dateOrder == u'2') {
        // The writer puts a year from 2000 on first as year - 2000, in as many digits as it takes.
        year = parts.first >= 100 && parts.first < 1000 ? parts.first + 2000 : completedYear(parts.first);
        month = parts.second, day = parts.third;
    } else {
        year = completedYear(parts.third);
        month = dateOrder == u'1' ? parts.second : parts.first;
        day = dateOrder == u'1' ? parts.first : parts.second;
    }
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    using namespace std::chrono;
    const long days = (sys_days{::std::chrono::year(int(year)) / int(month) / int(day)} - sys_days{1900y / 1 / 1}).count();
    if (!IsStorableDate(CalendarDate(days) * 24))
        return std::nullopt;
    return days;
}

} // namespace

std::optional<QifDateParts> qifDateParts(std::u16string_view text)
{
    const auto nextSeparator = [&](std::size_t from) {
        for (std::size_t i = from; i < text.size(); ++i) {
            if (isDateSeparator(text[i]))
                return i;
        }
        return std::u16string_view::npos;
    };
    const std::size_t first = nextSeparator(0);
    if (first == std::u16string_view::npos) {
        if (digitsAtStart(text) != 8)
            return std::nullopt;
        return QifDateParts{.first = readWholeNumber(text), .compact = true};
    }
    const std::size_t second = nextSeparator(first + 1);
    if (second == std::u16string_view::npos)
        return std::nullopt;
    QifDateParts parts{.first = readDatePart(text.substr(0, first)),
                       .second = readDatePart(text.substr(first + 1, second - first - 1)),
                       .third = readWholeNumber(text.substr(second + 1))};
    // The program's own form writes a year from 2000 on as year - 2000 after an apostrophe: three
    // digits are years from 2100 on, while two keep the rule of other programs ('99) and four
    // are the year as written ('2020).
    if (text[second] == u'\'' && digitsAtStart(text.substr(second + 1)) == 3)
        parts.third += 2000;
    return parts;
}

// 3/4'5 fits all three orders and gives 7; 25/12/1999 fits only day-month-year and gives 2.
unsigned qifDateOrdersFitting(const QifDateParts& parts)
{
    unsigned fitting = 0;
    for (const char16_t order : dateOrders) {
        if (dayOf(parts, order))
            fitting |= orderBit(order);
    }
    return fitting;
}

CalendarDate qifDateValue(const QifDateParts& parts, char16_t dateOrder)
{
    const std::optional<long> day = dayOf(parts, dateOrder);
    return day ? CalendarDate(*day) * 24 : 0;
}

CalendarDate qifDateValue(std::u16string_view text, char16_t dateOrder)
{
    const std::optional<QifDateParts> parts = qifDateParts(text);
    return parts ? qifDateValue(*parts, dateOrder) : 0;
}

void QifDateOrderChoice::note(const QifDateParts& parts)
{
    std::array<std::optional<long>, 3> days;
    unsigned fitting = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        days[i] = dayOf(parts, dateOrders[i]);
        if (days[i])
            fitting |= orderBit(dateOrders[i]);
    }
    if (fitting == 0)
        return;
    fitting_ &= fitting;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!days[i])
            continue;
        first_[i] = std::min(first_[i], *days[i]);
        last_[i] = std::max(last_[i], *days[i]);
    }
}

char16_t QifDateOrderChoice::chosen(char16_t deviceOrder) const
{
    const char16_t device = deviceOrder == u'1' || deviceOrder == u'2' ? deviceOrder : u'0';
    if (fitting_ == 0)
        return device;
    // The device's order first, so that it wins a tie. Spans are compared in whole years: reading
    // day and month the other way round moves no date by a year, so that choice stays with the
    // preference, while a year read in the wrong place spreads the dates over years.
    const std::array<char16_t, 4> preference{device, u'0', u'1', u'2'};
    std::optional<char16_t> best;
    long bestSpan = 0;
    for (const char16_t order : preference) {
        if ((fitting_ & orderBit(order)) == 0)
            continue;
        const std::size_t i = std::size_t(order - u'0');
        const long span = (last_[i] - first_[i]) / 365;
        if (!best || span < bestSpan) {
            best = order;
            bestSpan = span;
        }
    }
    return best.value_or(device);
}

std::u16string qifDateText(CalendarDate date, char16_t dateOrder)
{
    // A date without a local calendar day gives an empty text.
    const std::optional<sys::LocalTime> local = sys::toLocalTime(TimeFromDate(date));
    return local ? formatQifDate(*local, dateOrder) : std::u16string();
}

std::u16string qifAmountText(std::u16string_view value, char16_t thousandsSeparator)
{
    const auto isGroupPoint = [&](std::size_t i) {
        std::size_t digits = 0;
        while (i + 1 + digits < value.size() && sys::isAsciiDigit(value[i + 1 + digits]))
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

bool startsAsAmount(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && sys::isAsciiSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i < text.size() && text[i] == u'.')
        ++i;
    return i < text.size() && sys::isAsciiDigit(text[i]);
}

bool namesNonFiniteAmount(std::u16string_view text)
{
    std::u16string_view rest = sys::trimAsciiSpace(text);
    if (!rest.empty() && (rest.front() == u'-' || rest.front() == u'+'))
        rest.remove_prefix(1);
    return equalNoCase(rest, u"inf") || equalNoCase(rest, u"infinity") || equalNoCase(rest, u"nan");
}

Amount qifAmountValue(std::u16string_view text)
{
    const Amount amount = ParseAmount(text);
    return std::isfinite(amount) ? amount : 0;
}

} // namespace qm::interchange
