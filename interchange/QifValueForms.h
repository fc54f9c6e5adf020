#pragma once
// The text forms of values in QIF lines: the date in the device's date order with the apostrophe
// before two-digit years from 2000 on, and the amount text with the device's digit-group
// separators taken out. Both directions live here so that what the writer writes, the reader
// reads back.

#include "store/ValueTypes.h"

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

// The start of the day a QIF date names, read as desktop files need: "/" separates the parts, and
// so does an apostrophe when the text holds one; blanks inside the first two parts are ignored and
// the third part is read up to its first non-digit; years 0..50 mean 2000..2050 and 51..1899 mean
// 1951..3799. A text with fewer than two separators, or whose numbers are no day of the calendar
// in the years 1900 to 9999, gives 0, the date of a record without one.
CalendarDate qifDateValue(std::u16string_view text, char16_t dateOrder);

// The amount text to convert: every digit-group separator removed and at most
// maxAmountTextLength characters kept. With "." as the separator, a "." counts as one only when
// exactly three digits follow it, so that the decimal point of 1234.56 stays.
std::u16string qifAmountText(std::u16string_view value, char16_t thousandsSeparator);

// The amount at the start of the text (ParseAmount); 0 when there is none or it is too large
// for a double.
Amount qifAmountValue(std::u16string_view text);

} // namespace qm::interchange
