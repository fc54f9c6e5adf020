/*
 * Turns typed rows into text, CSV or JSON on the caller's stream. The constructor begins the
 * document, addRow checks a row and passes it to writeRow, and finish ends the document. Text
 * lines gather in textLines_, header first, because no line can be aligned until the widths are
 * known; the other two forms go straight to the stream. finish has to come last: without it the
 * text form writes nothing and a JSON array stays open.
 */
#include "app/ReportTable.h"

#include "platform/sys/TextConversion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace qm::app {

namespace {

std::size_t columnsOf(const std::string& utf8)
{
    // Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "é" is two bytes but one
    // column, so accented names still line up.
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t width, bool right)
{
    // Compared before subtracting because both sizes are unsigned: a text wider than the column
    // would otherwise wrap round to an enormous fill.
    const std::string fill(width > columnsOf(text) ? width - columnsOf(text) : 0, ' ');
    return right ? fill + text : text + fill;
}

// The cell as text: dates in the short form for a terminal, ISO for files.
std::string cellText(const ReportTable::Cell& cell, ReportFormat format)
{
    if (const auto* text = std::get_if<std::string>(&cell))
        return *text;
    if (const auto* date = std::get_if<CalendarDate>(&cell))
        return format == ReportFormat::Text ? sys::toUtf8(FormatShortDate(*date)) : FormatIsoDate(*date);
    if (const auto* amount = std::get_if<Amount>(&cell))
        return sys::toUtf8(FormatAmount(*amount));
    // Only an empty cell gets here; it becomes a blank in the text form and an empty field in CSV,
    // while writeJson handles it before calling cellText.
    return {};
}

// An empty cell matches no kind, so addRow tests for std::monostate before asking.
bool hasKind(const ReportTable::Cell& cell, ReportTable::Kind kind)
{
    switch (kind) {
    case ReportTable::Kind::Text:
        return std::holds_alternative<std::string>(cell);
    case ReportTable::Kind::Date:
        return std::holds_alternative<CalendarDate>(cell);
    case ReportTable::Kind::Amount:
        return std::holds_alternative<Amount>(cell);
    }
    return false;
}

void appendCsvField(std::string& line, const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        // A quote inside a quoted field is doubled: 5" pipe is written as "5"" pipe".
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

// Text that is not valid UTF-8 (a name typed in another code page) is written with replacement
// characters rather than stopping the report.
std::string dumped(const nlohmann::ordered_json& value, int indent)
{
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::optional<ReportFormat> reportFormatNamed(std::string_view name)
{
    if (name == "text")
        return ReportFormat::Text;
    if (name == "csv")
        return ReportFormat::Csv;
    if (name == "json")
        return ReportFormat::Json;
    return std::nullopt;
}

ReportTable::ReportTable(std::ostream& out, ReportFormat format, std::vector<Column> columns)
    : out_(out), format_(format), columns_(std::move(columns))
{
    switch (format_) {
    case ReportFormat::Text: {
        // The header is an ordinary line, not an alone one, so its headings count towards the
        // column widths.
        TextLine header{{}, false};
        for (const Column& column : columns_)
            header.cells.push_back(column.heading);
        textLines_.push_back(std::move(header));
        break;
    }
    case ReportFormat::Csv: {
        std::string line;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i > 0)
                line += ',';
            appendCsvField(line, columns_[i].heading);
        }
        out_ << line << "\r\n";
        break;
    }
    case ReportFormat::Json:
        out_ << '[';
        break;
    }
}

void ReportTable::addRow(const std::vector<Cell>& cells)
{
    // A row that does not fit its columns is the caller's slip; it would shift every later field.
    if (cells.size() != columns_.size())
        throw std::logic_error("a report row has " + std::to_string(cells.size()) + " cells for "
                               + std::to_string(columns_.size()) + " columns");
    // Every cell is checked before writeRow runs, so a rejected row leaves nothing half written.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!std::holds_alternative<std::monostate>(cells[i]) && !hasKind(cells[i], columns_[i].kind))
            throw std::logic_error("a report cell does not have the kind of its column " + columns_[i].heading);
    writeRow(cells);
}

void ReportTable::writeRow(const std::vector<Cell>& cells)
{
    switch (format_) {
    case ReportFormat::Text: {
        TextLine line{{}, false};
        for (const Cell& cell : cells)
            line.cells.push_back(cellText(cell, format_));
        textLines_.push_back(std::move(line));
        break;
    }
    case ReportFormat::Csv:
        writeCsv(cells);
        break;
    case ReportFormat::Json:
        writeJson(cells);
        break;
    }
}

void ReportTable::addHeading(const std::string& text)
{
    if (format_ == ReportFormat::Text) {
        textLines_.push_back({{text}, true});
        return;
    }
    // Goes to writeRow directly, since addRow would throw for a text cell when the first column
    // holds dates or amounts. The table needs at least one column for cells[0] to exist.
    std::vector<Cell> cells(columns_.size());
    cells[0] = text;
    writeRow(cells);
}

void ReportTable::writeCsv(const std::vector<Cell>& cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        appendCsvField(line, cellText(cells[i], format_));
    }
    out_ << line << "\r\n";
}

void ReportTable::writeJson(const std::vector<Cell>& cells)
{
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (std::holds_alternative<std::monostate>(cells[i]))
            row[columns_[i].key] = nullptr;
        else
            row[columns_[i].key] = cellText(cells[i], format_);
    }
    // The separator goes before a row rather than after it, so no comma trails the last one; the
    // count also tells finish whether the array is empty.
    out_ << (jsonRows_++ == 0 ? "\n  " : ",\n  ") << dumped(row, -1);
}

bool ReportTable::finish()
{
    switch (format_) {
    case ReportFormat::Text: {
        std::vector<std::size_t> widths(columns_.size(), 0);
        for (const TextLine& line : textLines_) {
            if (line.alone)
                continue;
            for (std::size_t i = 0; i < line.cells.size(); ++i)
                widths[i] = std::max(widths[i], columnsOf(line.cells[i]));
        }
        for (const TextLine& line : textLines_) {
            std::string text;
            if (line.alone) {
                text = line.cells[0];
            } else {
                for (std::size_t i = 0; i < line.cells.size(); ++i) {
                    if (i > 0)
                        text += "  ";
                    // Amounts are filled on the left: "12.50" in a column seven wide gets two
                    // spaces in front.
                    text += padded(line.cells[i], widths[i], columns_[i].kind == Kind::Amount);
                }
                // A last column of text is not padded out to the edge of the terminal.
                while (!text.empty() && text.back() == ' ')
                    text.pop_back();
            }
            out_ << text << '\n';
        }
        textLines_.clear();
        break;
    }
    case ReportFormat::Csv:
        break;
    case ReportFormat::Json:
        // Without rows the output is "[]" on one line; otherwise the bracket closes on a line of
        // its own.
        out_ << (jsonRows_ == 0 ? "]\n" : "\n]\n");
        break;
    }
    // Flushed before the state is read, so a failure on bytes still buffered counts. Stream error
    // flags stay set, so a row that failed earlier is reported here too.
    out_.flush();
    return bool(out_);
}

} // namespace qm::app
