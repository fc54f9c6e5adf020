#pragma once
// Reads a CSV document back into rows of fields with libcsv, strictly (RFC 4180 quoting), so that
// a test checks what a spreadsheet would read rather than the text the writer meant to write.

#include <csv.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qm::testing {

inline std::vector<std::vector<std::string>> readCsv(const std::string& document)
{
    struct Reading {
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> row;
    } reading;
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
        throw std::runtime_error("csv_init failed");
    const auto field = [](void* text, std::size_t, void* data) {
        static_cast<Reading*>(data)->row.emplace_back(static_cast<const char*>(text));
    };
    const auto rowEnd = [](int, void* data) {
        auto* r = static_cast<Reading*>(data);
        r->rows.push_back(std::move(r->row));
        r->row.clear();
    };
    const bool read = csv_parse(&parser, document.data(), document.size(), field, rowEnd, &reading) == document.size()
                      && csv_fini(&parser, field, rowEnd, &reading) == 0;
    const std::string error = read ? "" : csv_strerror(csv_error(&parser));
    csv_free(&parser);
    if (!read)
        throw std::runtime_error("not CSV: " + error);
    return reading.rows;
}

} // namespace qm::testing
