#pragma once
// The text forms of values in QIF lines: the date in the device's date order with the apostrophe
// before two-digit years from 2000 on, and the amount text with the device's digit-group
// separators taken out. Both directions live here so that what the writer writes, the reader
// reads back.

#include "store/ValueTypes.h"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qm::interchange {

// Limits of the reader's working texts.
inline constexpr std::size_t maxDatePartLength = 32;
inline constexpr std::size_t maxAmountTextLength = 64;

// The date's local calendar day as "%d%c%d%c%d" in the date order ('0' or anything unknown:
// month-day-year, '1' day-month-year, '2' year-month-day). From 2000 on the year is printed as
// year - 2000 and, except in year-first order, preceded by an apostrophe: 15 July 2004 is 7/15'4,
// 31 December 1999 is 12/31/1999.
std::u16string qifDateText(CalendarDate date, char16_t dateOrder);

// The numbers of a QIF date text in the order they are written, before a date order gives them
// their meaning. "/", "'", "." and "-" separate the parts; blanks inside the first two parts are
// ignored and the third part is read up to its first non-digit. A text of eight digits without
// separators is a compact date, whose year has all its four digits.
struct QifDateParts {
    long long first = 0;
    long long second = 0;
    long long third = 0;
    bool compact = false; // first holds all eight digits
};
std::optional<QifDateParts> qifDateParts(std::u16string_view text);

// The date orders, one bit each, under which the parts name a day a record can carry (from
// 1900-01-02 to 2999-12-31, IsStorableDate). In separated forms years 0..50 mean 2000..2050,
// 51..999 mean 1951..2899 (old programs wrote 2000 as 100), four digits are the year itself, and
// three digits after an apostrophe are years from 2100 on (the program's own form, year - 2000);
// year first, three digits are the writer's years from 2100 on too.
unsigned qifDateOrdersFitting(const QifDateParts& parts);

// The start of the day the parts name in the date order ('1' day-month-year, '2' year-month-day,
// anything else month-day-year); 0, the date of a record without one, when they name no day.
CalendarDate qifDateValue(const QifDateParts& parts, char16_t dateOrder);
// The same for a date text; a text with too few parts gives 0.
CalendarDate qifDateValue(std::u16string_view text, char16_t dateOrder);

// The date order of one file, decided from all its dates: the order under which every one of them
// is a day (a date no order reads does not count); of several, the one whose dates span the
// fewest whole years (a file covers months or a few years, not the decades a year read in the
// wrong place spreads it over), and for a tie the device's order, then month-day-year,
// day-month-year, year-month-day;
// when none fits, the device's order.
class QifDateOrderChoice {
public:
    void note(const QifDateParts& parts);
    // '0', '1' or '2'.
    char16_t chosen(char16_t deviceOrder) const;

private:
    unsigned fitting_ = 0b111;
    // Per order (month-day-year, day-month-year, year-month-day): the first and the last day its
    // reading of the dates gives, in days from 1900-01-01.
    std::array<long, 3> first_{std::numeric_limits<long>::max(), std::numeric_limits<long>::max(),
                               std::numeric_limits<long>::max()};
    std::array<long, 3> last_{0, 0, 0};
};

// The amount text to convert: every digit-group separator removed and at most
// maxAmountTextLength characters kept. With "." as the separator, a "." counts as one only when
// exactly three digits follow it, so that the decimal point of 1234.56 stays.
std::u16string qifAmountText(std::u16string_view value, char16_t thousandsSeparator);

// The amount at the start of the text (ParseAmount); 0 when there is none or it is too large
// for a double.
Amount qifAmountValue(std::u16string_view text);

// Whether the text, after white space, starts with a number: an optional sign, then a digit or a
// point and a digit.
bool startsAsAmount(std::u16string_view text);
// Whether the text, after white space and a sign, is "inf", "infinity" or "nan" in any case: what
// an earlier version wrote for an amount no double holds, which ParseAmount does not read.
bool namesNonFiniteAmount(std::u16string_view text);

} // namespace qm::interchange
