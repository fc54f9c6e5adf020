#include "interchange/CsvRecords.h"

#include <unordered_map>

namespace qm::interchange {

namespace {

bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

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
    while (i < end && (recordLimit == 0 || records_.size() < recordLimit)) {
        if (isLineEnd(text[i])) {
            skipLineEnd();
            continue;
        }
        records_.push_back({fields_.size(), line});
        for (;;) {
            const std::size_t start = cells_.size();
            if (text[i] == u'"') {
                // Find the closing quote first: one that never comes makes the quote a character.
                std::size_t j = i + 1;
                std::size_t breaks = 0;
                bool closed = false;
                std::size_t k = j;
                while (k < end) {
                    if (text[k] == u'"') {
                        if (k + 1 < end && text[k + 1] == u'"') {
                            k += 2;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    if (text[k] == u'\n' || (text[k] == u'\r' && (k + 1 >= end || text[k + 1] != u'\n')))
                        ++breaks;
                    ++k;
                }
                if (closed) {
                    for (; j < k; ++j) {
                        cells_ += text[j];
                        if (text[j] == u'"')
                            ++j;
                    }
                    i = k + 1;
                    line += breaks;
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
