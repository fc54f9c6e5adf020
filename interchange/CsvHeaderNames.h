#pragma once
// The words banks write in their CSV files, in English, German, French, Dutch, Spanish, Italian
// and Portuguese (and a few of their neighbours'): the header names that tell a column's role,
// the debit/credit and in/out words of a direction column, and the words of summary rows.

#include "interchange/CsvStatementReader.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::interchange {

// What a header name tells: its role, and how well the name fits it. Where several columns fit
// one role, the one of the lower rank wins, then the one whose name the rule's words fill most.
struct CsvNameFit {
    CsvRole role = CsvRole::ignored;
    // An account number names the file's own account only where it is one for all rows; where it
    // changes from row to row it is the other party's.
    bool oneValue = false;
    std::size_t rank = std::size_t(-1);
    double fill = 0;
};
CsvNameFit csvNameFit(std::u16string_view header);

// The folded name without a trailing number ("Omschrijving-2" -> "omschrijving"); empty when it
// has none. Numbered columns of one name are one text the bank split.
std::u16string numberedBase(std::u16string_view header);

// A folded word of a direction column: -1 for money out ("debit", "Af", "S"), +1 for money in
// ("credit", "Bij", "H"), 0 for any other.
int directionOfWord(std::u16string_view folded);

// Whether the text in a row's date column says the row sums the others up ("Total", "Saldo").
bool namesASummary(std::u16string_view text);

} // namespace qm::interchange
