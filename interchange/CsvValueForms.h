#pragma once
// The text forms of a bank CSV file's values, decided once per file from all of them: the
// decimal mark of its amounts ("1.234,56", "1,234.56", "11'373.94", signs before or after,
// "(52.00)", currency signs and codes, "CR" and "DR"), the order of its dates (numeric forms as
// the QIF reader reads them, month names in the languages banks write them, "2019.04.19.",
// ISO date-times). Amounts go from the digits to integer cents, never through a double.

#include "interchange/QifValueForms.h"
#include "store/ValueTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::interchange {

// Lower case, the accents of Latin letters taken off, every run of other characters than letters
// and digits one blank, none at the ends: "Zahlungsempfänger*in" -> "zahlungsempfanger in".
std::u16string foldedName(std::u16string_view text);

// Votes for the decimal mark from the amounts of one file.
class CsvDecimalChoice {
public:
    void note(std::u16string_view amount);
    // u',' or u'.'; fallback where no amount tells them apart (all like "1.234" or "12").
    char16_t chosen(char16_t fallback) const;

private:
    std::size_t comma_ = 0;
    std::size_t point_ = 0;
};

struct CsvAmount {
    enum class Kind : std::uint8_t { none, cents, beyondBound } kind = Kind::none;
    std::int64_t cents = 0; // signed as the text signs it
};

// The text as an amount with that decimal mark: digits with digit groups, a sign before or after
// (also "+ $73.01"), parentheses for a negative amount, currency signs and three-letter codes,
// "CR" (positive) and "DR" (negative). Digit groups end in three digits ("1,23,456.00" too). More
// than two decimals are rounded half up. None when the text holds no digits, or anything else.
CsvAmount csvAmount(std::u16string_view text, char16_t decimalMark);

// A date text's numbers in the order written, and where a month name stood.
struct CsvDateParts {
    QifDateParts parts;
    unsigned orders = 0; // the date orders ('0', '1', '2' as bits 1, 2, 4) under which it is a day
};
std::optional<CsvDateParts> csvDateParts(std::u16string_view text);

inline constexpr unsigned monthDayYear = 1, dayMonthYear = 2, yearMonthDay = 4;
char16_t dateOrderOfBit(unsigned bit);
unsigned bitOfDateOrder(char16_t order);

} // namespace qm::interchange
