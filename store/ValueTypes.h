#pragma once
// The scalar conventions every record, screen and file shares: a calendar date counting local
// wall-clock hours from 1900-01-01 00:00, a money amount held as a double, and the regional
// settings read once at start-up; their conversions, period stepping and text forms.

#include "platform/sys/Clock.h"
#include "platform/sys/LocalTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// Whole hours of local wall-clock time since 1900-01-01 00:00; the day is the value / 24.
using CalendarDate = std::uint32_t;

// A signed amount of money; positive raises the balance of its account.
using Amount = double;

// Two amounts count as equal when they differ by less than this.
inline constexpr Amount amountTolerance = 0.01;

// The largest amount, in size, that the program stores: every figure, total and file keeps an
// amount up to it exactly to the cent. An amount beyond it (or infinite, or not a number) is
// refused at entry and held back at import.
inline constexpr Amount maxStorableAmount = 999'999'999.99;
// The same bound in cents, for the readers that take amounts from their digits straight to cents.
inline constexpr std::int64_t maxStorableCents = 99'999'999'999;
static_assert(maxStorableCents == std::int64_t(maxStorableAmount * 100 + 0.5));
bool IsStorableAmount(Amount amount);

// The dates a record can carry: 1900-01-02 00:00 through 2999-12-31 23:00. Date 0 (1900-01-01)
// means "no date"; a date outside the range is refused at entry and held back at import.
inline constexpr CalendarDate firstStorableDate = 24;
inline constexpr CalendarDate lastStorableDate = 401766u * 24u + 23u;
bool IsStorableDate(CalendarDate date);

// A platform time instant: whole seconds since 1970-01-01 00:00 UTC.
using TimeInstant = sys::TimeInstant;

struct RegionalSettings {
    char16_t thousandsSeparator = u','; // only the QIF reader uses it, to drop digit groups
    char16_t dateSeparator = u'/';
    char16_t dateOrder = u'0';          // "0" month-day-year, "1" day-month-year, "2" year-month-day
    sys::TimeZone timeZone;             // as it was at start-up
};

// The program-wide settings; they keep their defaults until ReadRegionalSettings runs.
const RegionalSettings& regionalSettings();

// Fills the program-wide settings from the user's locale and the time zone (TZ). Runs once at
// start-up, before any date is converted or formatted.
void ReadRegionalSettings();

// The date of the instant's local hour; 0 (no date) for an instant whose year the C library
// cannot break down. Dates before 1900 wrap around as unsigned 32-bit values.
CalendarDate DateFromTime(TimeInstant time);
// The instant of local 1900-01-01 00:00 plus that many wall-clock hours. A local hour skipped by
// the change to summer time gives the instant one hour later.
TimeInstant TimeFromDate(CalendarDate date);
// The start of a calendar day as files write it (year, month 1..12, day 1..31), by arithmetic
// alone: dates count wall-clock hours, so a day starts at its number times 24 whatever the time
// zone. 0 (no date) for a day that does not exist or lies outside the storable range.
CalendarDate DateOfDay(int year, int month, int day);
// DateFromTime of the current time, with its hour.
CalendarDate Today();

// One period later by unit "D", "W", "M" or "Q" (a known unit gives the start of a day; months
// and quarters clamp the day to a February of 28 days); any other unit leaves the date as it is.
CalendarDate AdvanceDate(CalendarDate date, char16_t unit);

// The short date in the settings' order with their separator, two-digit years ("07/05/04");
// from 2100 on the year has three digits and more.
std::u16string FormatShortDate(CalendarDate date);

// The date as an ISO 8601 calendar day ("2024-01-31"), its hour dropped; the form files and
// scripts read whatever the regional settings.
std::string FormatIsoDate(CalendarDate date);

// The locale's abbreviated month name of month 1..12, or empty.
std::u16string MonthAbbreviation(int month);
// The locale's full day name of weekday 0..6 (0 = Sunday), or empty.
std::u16string DayName(int weekday);

// "%.2f" whatever the locale: optional "-", digits, ".", two digits.
std::u16string FormatAmount(Amount amount);
// The longest leading number: blanks skipped, optional sign, digits with "." as decimal point,
// optional exponent; 0 when there is none. Group separators end the number, and so do "inf",
// "nan" and hexadecimal forms, which are not amounts. Reads nothing beyond the view.
Amount ParseAmount(std::u16string_view text);

} // namespace qm
