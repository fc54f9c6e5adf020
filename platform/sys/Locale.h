#pragma once
// The user's regional conventions as the locale gives them (LC_NUMERIC and LC_TIME, from LC_ALL,
// the category variables or LANG), each separator and the date order overridable through the
// environment so that tests and scripts do not depend on the machine's locale. The locale is read
// on every call; the program keeps what it read at start-up (RegionalSettings). The process-wide C
// locale is never changed, so number formatting elsewhere keeps its "." decimal point.

#include <string>
#include <string_view>

namespace qm::sys {

// QUORVEL_MONEY_THOUSANDS_SEP, else the locale's digit-group separator, else "," (the C locale
// has none).
std::u16string thousandsSeparator();
// QUORVEL_MONEY_DATE_SEP, else the separator of the locale's short date format, else "/".
std::u16string dateSeparator();
// QUORVEL_MONEY_DATE_ORDER, else the order of the locale's short date format: "0" month-day-year,
// "1" day-month-year, "2" year-month-day.
std::u16string shortDateOrder();

// The locale's abbreviated month name for month 1..12; empty for any other number.
std::u16string monthAbbreviation(int month);
// The locale's full day name for weekday 0..6 (0 = Sunday); empty for any other number.
std::u16string dayName(int weekday);

struct ShortDateFormat {
    std::u16string separator; // the first character between the first field and the next; "/" when none
    std::u16string order;     // "0", "1" or "2" as shortDateOrder gives it
};

// What a strftime date format such as the locale's D_FMT ("%d.%m.%Y") says about the short date.
ShortDateFormat describeShortDate(std::u16string_view dateFormat);

} // namespace qm::sys
