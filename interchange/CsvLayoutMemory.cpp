/*
 * Turns remembered CSV layouts into text and back. The constructor parses the whole file into a
 * list, and lookups are answered from that list. Saving parses the file again, swaps in the one
 * layout and writes all blocks out anew. Values are read by the same functions that take the
 * command line's options, so whatever is written here must stay readable to them.
 */
#include "interchange/CsvLayoutMemory.h"

#include "platform/sys/ReplacementFile.h"
#include "platform/sys/TextConversion.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

namespace qm::interchange {

namespace {

constexpr std::string_view layoutFileName = "csv-layouts";

// Both directions use this table: a word changed here no longer matches in files already written,
// and a block holding the old word is dropped on reading.
constexpr std::array<std::pair<CsvRole, std::string_view>, 12> roleNames{{
    {CsvRole::ignored, "-"},
    {CsvRole::date, "date"},
    {CsvRole::valueDate, "value-date"},
    {CsvRole::payee, "payee"},
    {CsvRole::memo, "memo"},
    {CsvRole::amount, "amount"},
    {CsvRole::debit, "debit"},
    {CsvRole::credit, "credit"},
    {CsvRole::direction, "direction"},
    {CsvRole::reference, "reference"},
    {CsvRole::balance, "balance"},
    {CsvRole::account, "account"},
}};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The file is opened in binary, so a line ending in CR LF still carries its CR here.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string dateFormatText(char16_t order)
{
    return order == u'1' ? "DMY" : order == u'2' ? "YMD" : "MDY";
}

} // namespace

// "skip" and "ref" are understood on reading only; csvRoleName writes "-" and "reference" for
// them. The match is exact, so takeCsvColumns lowers the case and removes spaces first.
std::optional<CsvRole> csvRoleNamed(std::string_view word)
{
    if (word == "skip")
        return CsvRole::ignored;
    if (word == "ref")
        return CsvRole::reference;
    for (const auto& [role, name] : roleNames) {
        if (word == name)
            return role;
    }
    return std::nullopt;
}

std::string_view csvRoleName(CsvRole role)
{
    for (const auto& [each, name] : roleNames) {
        if (each == role)
            return name;
    }
    return "-";
}

// file_ must stay declared before layouts_ in the class, because readAll opens file_ while
// layouts_ is being initialised.
CsvLayoutMemory::CsvLayoutMemory(std::filesystem::path folder)
    : file_(std::move(folder) / layoutFileName), layouts_(readAll())
{
}

std::vector<CsvLayout> CsvLayoutMemory::readAll() const
{
    std::vector<CsvLayout> layouts;
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    bool usable = false;
    while (std::getline(in, line)) {
        const std::string_view text = trimmed(line);
        // Only the first colon splits, so a header may hold colons: "header: Datum: Tag;Betrag"
        // gives the value "Datum: Tag;Betrag".
        const std::size_t colon = text.find(':');
        if (text.empty() || text.front() == '#' || colon == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(text.substr(0, colon));
        const std::string_view value = trimmed(text.substr(colon + 1));
        if (key == "header") {
            layouts.push_back({sys::fromUtf8(value), {}, 0, 0});
            usable = true;
            continue;
        }
        if (!usable)
            continue;
        CsvOptions options;
        const std::string error = key == "columns"       ? takeCsvColumns(value, options)
                                  : key == "date-format" ? takeCsvDateFormat(value, options)
                                  : key == "decimal"     ? takeCsvDecimal(value, options)
                                                         : std::string("unknown");
        // One bad value or unknown key drops the whole block, and its remaining lines are skipped
        // until the next "header" line. A usable block is always the last in the list, so pop_back
        // removes the right one.
        if (!error.empty()) {
            layouts.pop_back();
            usable = false;
            continue;
        }
        CsvLayout& layout = layouts.back();
        if (key == "columns")
            layout.columns = options.columns;
        else if (key == "date-format")
            layout.dateOrder = options.dateOrder;
        else
            layout.decimalMark = options.decimalMark;
    }
    return layouts;
}

std::optional<CsvLayout> CsvLayoutMemory::find(std::u16string_view header) const
{
    for (const CsvLayout& layout : layouts_) {
        if (layout.header == header && !layout.columns.empty())
            return layout;
    }
    return std::nullopt;
}

// layouts_ is left as it was, so find on this object keeps answering from what the constructor
// read.
std::error_code CsvLayoutMemory::remember(const CsvLayout& layout) const
{
    // Read again, so that what the user edited since this memory was made is kept.
    std::vector<CsvLayout> layouts = readAll();
    std::erase_if(layouts, [&](const CsvLayout& each) { return each.header == layout.header; });
    layouts.push_back(layout);
    std::ostringstream text;
    text << "# How the columns of bank CSV files are read, one block per header line. Written when a\n"
            "# file is imported; edit a block, or delete it or this file, and the next file of that\n"
            "# header is looked at afresh.\n";
    for (const CsvLayout& each : layouts) {
        text << "\nheader: " << sys::toUtf8(each.header) << "\ncolumns: ";
        for (std::size_t i = 0; i < each.columns.size(); ++i)
            text << (i ? "," : "") << csvRoleName(each.columns[i]);
        text << '\n';
        // A form that is not known gets no line, and reading the block back leaves it 0 again.
        if (each.dateOrder != 0)
            text << "date-format: " << dateFormatText(each.dateOrder) << '\n';
        if (each.decimalMark != 0)
            text << "decimal: " << char(each.decimalMark) << '\n';
    }
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        return error;
    const std::string bytes = text.str();
    return sys::writeFileWhole(file_, [&](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}

} // namespace qm::interchange
