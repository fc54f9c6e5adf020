#pragma once
// The output of the command line's reports: a table of named columns whose cells are text, a date
// or an amount, written as one of three forms. Text is aligned for a terminal (amounts to the
// right, dates in the regional short form the screens show). CSV follows RFC 4180: a header row,
// fields quoted where they must be, CRLF line ends, ISO dates and amounts with a point and no digit
// groups, so a spreadsheet of any locale reads them. JSON is one document, an array of one object
// per row keyed by the columns' keys, amounts as decimal strings and ISO dates, an empty cell null.
//
// CSV and JSON rows are written as they are added, so a report of a million rows is never held
// whole; the text form needs every width first and writes at finish().

#include "store/ValueTypes.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qm::app {

enum class ReportFormat { Text, Csv, Json };

// The form a --format value names ("text", "csv", "json"), or nullopt.
std::optional<ReportFormat> reportFormatNamed(std::string_view name);

class ReportTable {
public:
    enum class Kind { Text, Date, Amount };
    struct Column {
        std::string heading; // the text form's and CSV's header
        std::string key;     // JSON's member name
        Kind kind;
    };
    // An empty cell, UTF-8 text, a date or an amount; a filled cell has its column's kind.
    using Cell = std::variant<std::monostate, std::string, CalendarDate, Amount>;

    ReportTable(std::ostream& out, ReportFormat format, std::vector<Column> columns);

    // One cell per column, each empty or of its column's kind (else std::logic_error).
    void addRow(const std::vector<Cell>& cells);
    // A line of its own, such as a group's name over its rows: in the text form written alone and
    // counted in no column's width; in CSV and JSON a row with only its first cell, whatever that
    // column's kind.
    void addHeading(const std::string& text);
    // Ends the document; gives whether everything reached the stream.
    bool finish();

private:
    struct TextLine {
        std::vector<std::string> cells;
        bool alone;
    };
    void writeRow(const std::vector<Cell>& cells);
    void writeCsv(const std::vector<Cell>& cells);
    void writeJson(const std::vector<Cell>& cells);

    std::ostream& out_;
    ReportFormat format_;
    std::vector<Column> columns_;
    std::vector<TextLine> textLines_;
    std::size_t jsonRows_ = 0;
};

} // namespace qm::app
