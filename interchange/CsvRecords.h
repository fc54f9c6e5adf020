#pragma once
// The records of a CSV text as RFC 4180 has them, and as banks damage them: a field in double
// quotes may hold separators, line breaks and doubled quotes; a quote inside an unquoted field,
// or after a closing quote, is kept as a character (a row that lost an opening quote still splits
// right); a quote that never closes before the end of the text, or that would close only past a
// line end in the middle of the next row's text, is taken as a character too, so that one
// damaged field does not swallow the rest of the file. Lines end in CR LF, LF or CR alone; blank
// lines give no record.
//
// All field texts lie in one buffer, each after the separator, so a file of many rows costs few
// allocations and neighbouring fields can be seen as the one text they were before a separator
// the bank left unquoted split them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm::interchange {

class CsvRecords {
public:
    // Splits text by separator; with recordLimit, stops after that many records.
    CsvRecords(std::u16string_view text, char16_t separator, std::size_t recordLimit = 0);

    std::size_t size() const { return records_.size(); }
    std::size_t fieldCount(std::size_t record) const;
    // Empty for a field the record does not have.
    std::u16string_view field(std::size_t record, std::size_t index) const;
    // Fields first to last of the record with the separators between them; both must exist.
    std::u16string_view joinedFields(std::size_t record, std::size_t first, std::size_t last) const;
    // The text's line the record starts on, from 1.
    std::size_t line(std::size_t record) const { return records_[record].line; }

private:
    struct Span {
        std::size_t offset;
        std::size_t length;
    };
    struct Record {
        std::size_t firstField;
        std::size_t line;
    };
    std::u16string cells_;
    std::vector<Span> fields_;
    std::vector<Record> records_;
};

// The separator the text's records split by most consistently (, ; tab |): the one under which
// many records share one field count of two or more, and the more fields the better; 0 when none
// gives at least two such records making a third of the records (titles, balances and
// continuation lines make the rest).
char16_t csvSeparator(std::u16string_view text);

} // namespace qm::interchange
