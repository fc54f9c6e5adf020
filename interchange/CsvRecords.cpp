#include "interchange/CsvRecords.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace qm::interchange {

namespace {

bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

// The quote that closes the field the quote at open opens: the next one not doubled, unless the
// field would run over a line end into text that goes on after that quote (`"A,1` on one row and
// `x,"B",2` on the next: a row lost its closing quote), so that one damaged row does not swallow
// the next. None when no quote closes it, and then the opening quote is a character.
//
// unclosedAfter is where a search last reached the end of the text: every quote after it is one
// of a doubled pair there, so a field opened by a later quote cannot close either (unless it is
// "" itself), and no search runs through the rest of the text twice.
std::optional<std::size_t> closingQuote(std::u16string_view text, std::size_t open, char16_t separator,
                                        std::size_t& unclosedAfter)
{
    const std::size_t end = text.size();
    const std::size_t first = open + 1;
    if (open > unclosedAfter) {
        if (first < end && text[first] == u'"' && (first + 1 >= end || text[first + 1] != u'"'))
            return first;
        return std::nullopt;
    }
    bool overLineEnd = false;
    for (std::size_t k = first; k < end; ++k) {
        if (text[k] != u'"') {
            overLineEnd = overLineEnd || isLineEnd(text[k]);
            continue;
        }
        if (k + 1 < end && text[k + 1] == u'"') {
            ++k;
            continue;
        }
        const bool endsField = k + 1 >= end || text[k + 1] == separator || isLineEnd(text[k + 1]);
        if (overLineEnd && !endsField)
            return std::nullopt;
        return k;
    }
    unclosedAfter = std::min(unclosedAfter, open);
    return std::nullopt;
}

} // namespace

CsvRecords::CsvRecords(std::u16string_view text, char16_t separator, std::size_t recordLimit)
{
    cells_.reserve(text.size());
    std::size_t i = 0;
    std::size_t line = 1;
    const std::size_t end = text.size();
    const auto skipLineEnd = [&] {
        if (text[i] == u'\r' && i + 1 < end && text[i + 1] == u'\n')
            ++i;
        ++i;
        ++line;
    };
    std::size_t unclosedAfter = end;
    while (i < end && (recordLimit == 0 || records_.size() < recordLimit)) {
        if (isLineEnd(text[i])) {
            skipLineEnd();
            continue;
        }
        records_.push_back({fields_.size(), line});
        for (;;) {
            const std::size_t start = cells_.size();
            if (text[i] == u'"') {
                const std::optional<std::size_t> closing = closingQuote(text, i, separator, unclosedAfter);
                if (closing) {
                    for (std::size_t j = i + 1; j < *closing; ++j) {
                        cells_ += text[j];
                        if (text[j] == u'"')
                            ++j;
                        else if (text[j] == u'\n' || (text[j] == u'\r' && (j + 1 >= end || text[j + 1] != u'\n')))
                            ++line;
                    }
                    i = *closing + 1;
                }
            }
            while (i < end && text[i] != separator && !isLineEnd(text[i]))
                cells_ += text[i++];
            fields_.push_back({start, cells_.size() - start});
            if (i < end && text[i] == separator) {
                cells_ += separator;
                ++i;
                if (i < end)
                    continue;
                fields_.push_back({cells_.size(), 0});
            }
            break;
        }
        const Record& record = records_.back();
        if (fields_.size() - record.firstField == 1 && fields_.back().length == 0)
            fields_.pop_back(), records_.pop_back();
        if (i < end)
            skipLineEnd();
    }
}

std::size_t CsvRecords::fieldCount(std::size_t record) const
{
    const std::size_t next = record + 1 < records_.size() ? records_[record + 1].firstField : fields_.size();
    return next - records_[record].firstField;
}

std::u16string_view CsvRecords::field(std::size_t record, std::size_t index) const
{
    if (index >= fieldCount(record))
        return {};
    const Span& span = fields_[records_[record].firstField + index];
    return std::u16string_view(cells_).substr(span.offset, span.length);
}

std::u16string_view CsvRecords::joinedFields(std::size_t record, std::size_t first, std::size_t last) const
{
    const Span& from = fields_[records_[record].firstField + first];
    const Span& to = fields_[records_[record].firstField + last];
    return std::u16string_view(cells_).substr(from.offset, to.offset + to.length - from.offset);
}

char16_t csvSeparator(std::u16string_view text)
{
    constexpr std::size_t sampleRecords = 400;
    char16_t best = 0;
    std::size_t bestScore = 0;
    for (const char16_t separator : {u',', u';', u'\t', u'|'}) {
        const CsvRecords records(text, separator, sampleRecords);
        std::unordered_map<std::size_t, std::size_t> recordsOfCount;
        for (std::size_t r = 0; r < records.size(); ++r)
            ++recordsOfCount[records.fieldCount(r)];
        // A decimal comma splits each row of a ";" file in two just as consistently: the
        // separator that gives the rows more fields wins.
        for (const auto& [count, n] : recordsOfCount) {
            const std::size_t score = n * (count - 1);
            if (count >= 2 && n >= 2 && n * 3 >= records.size() && score > bestScore) {
                best = separator;
                bestScore = score;
            }
        }
    }
    return best;
}

} // namespace qm::interchange
