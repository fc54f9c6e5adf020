#pragma once
// The layouts bank CSV files got, remembered by their header line so that the next file of the
// same bank needs nothing named: the role of each column, the date order and the decimal mark.
// They are kept in one readable text file in the user's configuration folder, which the user may
// edit or delete (a header not in it is looked at afresh):
//
//   header: Buchungstag;Wertstellungstag;Verwendungszweck;Umsatz;Währung
//   columns: date,value-date,payee,amount,-
//   date-format: DMY
//   decimal: ,
//
// one block per header, blocks apart by a blank line, "#" lines are comments. The file is
// replaced whole, private to the user (0600), never written through a link.

#include "interchange/CsvStatementReader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace qm::interchange {

struct CsvLayout {
    std::u16string header; // the header's fields joined by the file's separator
    std::vector<CsvRole> columns;
    char16_t dateOrder = 0;   // '0', '1', '2'; 0 when not known
    char16_t decimalMark = 0; // u',' or u'.'; 0 when not known
};

// The role a --columns word names ("-" and "skip" leave a column out), or none.
std::optional<CsvRole> csvRoleNamed(std::string_view word);
std::string_view csvRoleName(CsvRole role);

class CsvLayoutMemory {
public:
    // Reads the file once; an absent or unreadable file remembers nothing.
    explicit CsvLayoutMemory(std::filesystem::path folder);

    // The layout remembered for that header; none when the file does not have it (a block that
    // does not read is passed over).
    std::optional<CsvLayout> find(std::u16string_view header) const;
    // Puts the layout in the file, replacing the block of its header; what the system said when
    // the file could not be written.
    std::error_code remember(const CsvLayout& layout) const;

private:
    std::vector<CsvLayout> readAll() const;
    std::filesystem::path file_;
    std::vector<CsvLayout> layouts_;
};

} // namespace qm::interchange
