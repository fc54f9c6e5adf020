// The read runs in passes over the rows below the header: the layout (named, remembered or found
// from the header's names, then sharpened by the values under them), the forms of dates and
// amounts decided from all of them, the transactions, and last the balance check per account.

#include "interchange/CsvStatementReader.h"

#include "interchange/BankText.h"
#include "interchange/CsvBalanceCheck.h"
#include "interchange/CsvHeaderNames.h"
#include "interchange/CsvLayoutMemory.h"
#include "interchange/CsvRecords.h"
#include "interchange/CsvValueForms.h"
#include "platform/sys/AsciiText.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextConversion.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>

namespace qm::interchange {

namespace {

constexpr std::u16string_view howToName =
    u"Name them on the command line: import FILE --columns date,payee,amount,... --date-format DD.MM.YYYY "
    u"--decimal ,";

// How far below the top the header is looked for.
constexpr std::size_t headerSearchRecords = 60;

struct Layout {
    std::vector<CsvRole> roles;
    bool has(CsvRole role) const { return std::find(roles.begin(), roles.end(), role) != roles.end(); }
    std::optional<std::size_t> column(CsvRole role) const
    {
        const auto at = std::find(roles.begin(), roles.end(), role);
        return at == roles.end() ? std::nullopt : std::optional(std::size_t(at - roles.begin()));
    }
    bool readsRows() const
    {
        return (has(CsvRole::date) || has(CsvRole::valueDate))
               && (has(CsvRole::amount) || has(CsvRole::debit) || has(CsvRole::credit));
    }
};

// The columns that hold the same text in every dated row below the header (the account's name,
// an empty column); none when fewer than three rows tell.
std::vector<bool> sameInEveryRow(const CsvRecords& records, std::size_t header)
{
    constexpr std::size_t rowsLooked = 500;
    const std::size_t count = records.fieldCount(header);
    std::vector<bool> same(count, true);
    std::optional<std::size_t> first;
    std::size_t dated = 0;
    for (std::size_t r = header + 1; r < records.size() && dated < rowsLooked; ++r) {
        if (records.fieldCount(r) < count)
            continue;
        bool hasDate = false;
        for (std::size_t c = 0; c < count && !hasDate; ++c)
            hasDate = csvDateParts(sys::trimAsciiSpace(records.field(r, c))).has_value();
        if (!hasDate)
            continue;
        ++dated;
        if (!first) {
            first = r;
            continue;
        }
        for (std::size_t c = 0; c < count; ++c)
            same[c] = same[c] && records.field(r, c) == records.field(*first, c);
    }
    if (dated < 3)
        same.assign(count, false);
    return same;
}

// The roles the header's names give: one column for each role but payee and memo, where numbered
// columns of one name (Omschrijving-1, -2, -3) are one text the bank split.
Layout layoutOfHeader(const CsvRecords& records, std::size_t header)
{
    const std::size_t count = records.fieldCount(header);
    std::vector<CsvNameFit> fitsOf(count);
    for (std::size_t c = 0; c < count; ++c)
        fitsOf[c] = csvNameFit(records.field(header, c));
    const auto named = [&](std::initializer_list<CsvRole> roles) {
        return std::any_of(fitsOf.begin(), fitsOf.end(), [&](const CsvNameFit& fit) {
            return std::find(roles.begin(), roles.end(), fit.role) != roles.end();
        });
    };
    if (!named({CsvRole::date, CsvRole::valueDate}) || !named({CsvRole::amount, CsvRole::debit, CsvRole::credit}))
        return {};
    // A column that says the same in every row tells no payee or memo, and is no running balance
    // (the balance of the day the file was made, written on each row); an account number has to.
    const std::vector<bool> same = sameInEveryRow(records, header);
    for (std::size_t c = 0; c < count; ++c) {
        const CsvRole role = fitsOf[c].role;
        const bool saysNothing = role == CsvRole::payee || role == CsvRole::memo || role == CsvRole::balance;
        if ((saysNothing && same[c]) || (fitsOf[c].oneValue && !same[c]))
            fitsOf[c] = {};
    }
    Layout layout{std::vector<CsvRole>(count, CsvRole::ignored)};
    for (const CsvRole role : {CsvRole::date, CsvRole::valueDate, CsvRole::payee, CsvRole::memo, CsvRole::amount,
                               CsvRole::debit, CsvRole::credit, CsvRole::direction, CsvRole::reference,
                               CsvRole::balance, CsvRole::account}) {
        std::optional<std::size_t> best;
        for (std::size_t c = 0; c < count; ++c) {
            if (fitsOf[c].role != role)
                continue;
            if (!best || fitsOf[c].rank < fitsOf[*best].rank
                || (fitsOf[c].rank == fitsOf[*best].rank && fitsOf[c].fill > fitsOf[*best].fill))
                best = c;
        }
        // Without a memo column, a second description ("Original Description") is the memo.
        for (std::size_t c = 0; c < count && role == CsvRole::memo && !best; ++c) {
            if (fitsOf[c].role == CsvRole::payee && layout.roles[c] == CsvRole::ignored)
                best = c;
        }
        if (!best)
            continue;
        layout.roles[*best] = role;
        if (role != CsvRole::payee && role != CsvRole::memo)
            continue;
        const std::u16string base = numberedBase(records.field(header, *best));
        std::vector<std::size_t> group;
        for (std::size_t c = 0; c < count && !base.empty(); ++c) {
            if (fitsOf[c].role == role && numberedBase(records.field(header, c)) == base) {
                layout.roles[c] = role;
                group.push_back(c);
            }
        }
        // A description split over three columns or more names the payee in its first parts and
        // gives the details (an address, a communication) in its last.
        if (role == CsvRole::payee && group.size() >= 3
            && std::none_of(fitsOf.begin(), fitsOf.end(), [](const CsvNameFit& fit) { return fit.role == CsvRole::memo; }))
            layout.roles[group.back()] = CsvRole::memo;
    }
    if (!layout.has(CsvRole::date) && layout.has(CsvRole::valueDate))
        layout.roles[*layout.column(CsvRole::valueDate)] = CsvRole::date;
    if (layout.has(CsvRole::amount)) {
        for (CsvRole& role : layout.roles) {
            if (role == CsvRole::debit || role == CsvRole::credit)
                role = CsvRole::ignored;
        }
    }
    return layout;
}

// A data row: its record, and for a row short of fields, where the missing ones were left out;
// for a row with more fields than columns, the column whose text a separator the bank left
// unquoted split into several fields.
struct Row {
    std::size_t record;
    std::size_t gapAt = 0;
    std::size_t gap = 0;
    std::size_t joinedAt = 0;
    std::size_t joined = 0; // fields more than the column has
};

class RowCells {
public:
    RowCells(const CsvRecords& records, const Row& row) : records_(records), row_(row) {}
    std::u16string_view operator[](std::size_t column) const
    {
        if (row_.joined != 0) {
            if (column == row_.joinedAt)
                return sys::trimAsciiSpace(records_.joinedFields(row_.record, column, column + row_.joined));
            return sys::trimAsciiSpace(records_.field(row_.record, column < row_.joinedAt ? column : column + row_.joined));
        }
        if (column < row_.gapAt)
            return sys::trimAsciiSpace(records_.field(row_.record, column));
        if (column < row_.gapAt + row_.gap)
            return {};
        return sys::trimAsciiSpace(records_.field(row_.record, column - row_.gap));
    }

private:
    const CsvRecords& records_;
    const Row& row_;
};

enum class Kind : std::uint8_t { empty, date, number, text };

Kind kindOf(std::u16string_view cell)
{
    if (cell.empty())
        return Kind::empty;
    if (csvDateParts(cell))
        return Kind::date;
    if (csvAmount(cell, u'.').kind != CsvAmount::Kind::none || csvAmount(cell, u',').kind != CsvAmount::Kind::none)
        return Kind::number;
    return Kind::text;
}

// What most of the first whole rows hold in each column.
std::vector<Kind> kindsOfColumns(const CsvRecords& records, std::size_t firstRecord, std::size_t columns)
{
    constexpr std::size_t rowsLooked = 1000;
    std::vector<std::array<std::size_t, 4>> votes(columns, std::array<std::size_t, 4>{});
    std::size_t looked = 0;
    for (std::size_t r = firstRecord; r < records.size() && looked < rowsLooked; ++r) {
        if (records.fieldCount(r) < columns)
            continue;
        ++looked;
        for (std::size_t c = 0; c < columns; ++c)
            ++votes[c][std::size_t(kindOf(sys::trimAsciiSpace(records.field(r, c))))];
    }
    std::vector<Kind> kinds(columns, Kind::empty);
    for (std::size_t c = 0; c < columns; ++c) {
        const auto& v = votes[c];
        const std::size_t most = std::size_t(std::max_element(v.begin() + 1, v.end()) - v.begin());
        kinds[c] = v[most] > 0 ? Kind(most) : Kind::empty;
    }
    return kinds;
}

// How many of a row's cells, as placed, stand under a column of their kind (text takes anything).
std::size_t cellsUnderTheirKind(const RowCells& cells, const std::vector<Kind>& columnKinds)
{
    std::size_t fitting = 0;
    for (std::size_t c = 0; c < columnKinds.size(); ++c) {
        const Kind kind = kindOf(cells[c]);
        const Kind wanted = columnKinds[c];
        if (kind == Kind::empty || wanted == Kind::empty || wanted == Kind::text || kind == wanted)
            ++fitting;
    }
    return fitting;
}

// Where the fields a short row lacks were left out: the place that puts the most of its fields
// under columns of their kind (dates under dates, numbers under numbers; text takes anything); of
// equals, the one whose gap lies most under columns the read does not use, so that no text slides
// into the payee, then the latest, as banks most often drop empty fields at the end.
void placeGap(const CsvRecords& records, Row& row, const std::vector<Kind>& columnKinds,
              const std::vector<CsvRole>& roles)
{
    const std::size_t columns = roles.size();
    const std::size_t have = records.fieldCount(row.record);
    row.gap = columns - have;
    std::size_t bestScore = 0;
    std::size_t bestAt = have;
    for (std::size_t at = have + 1; at-- > 0;) {
        row.gapAt = at;
        // A cell of its kind outweighs every tie-break below it.
        std::size_t score = cellsUnderTheirKind(RowCells(records, row), columnKinds) * (columns + 1);
        for (std::size_t c = at; c < at + row.gap; ++c)
            score += roles[c] == CsvRole::ignored ? 1 : 0;
        if (score > bestScore) {
            bestScore = score;
            bestAt = at;
        }
    }
    row.gapAt = bestAt;
}

// Which column of a row with too many fields holds the fields a separator split: the one that
// puts the most fields under columns of their kind; of equals, an amount column that the join
// makes a number with a decimal comma (a ","-separated file that left "-12,50" unquoted), else a
// text column.
void placeJoin(const CsvRecords& records, Row& row, const std::vector<Kind>& columnKinds,
               const std::vector<CsvRole>& roles, char16_t separator)
{
    const std::size_t columns = roles.size();
    row.joined = records.fieldCount(row.record) - columns;
    std::size_t bestScore = 0;
    std::size_t bestAt = 0;
    for (std::size_t at = 0; at < columns; ++at) {
        row.joinedAt = at;
        const RowCells cells(records, row);
        std::size_t score = cellsUnderTheirKind(cells, columnKinds) * 3;
        const CsvRole role = roles[at];
        const bool amountColumn = role == CsvRole::amount || role == CsvRole::debit || role == CsvRole::credit
                                  || role == CsvRole::balance;
        if (amountColumn && separator == u',' && csvAmount(cells[at], u',').kind != CsvAmount::Kind::none)
            score += 2;
        else if (role == CsvRole::payee || role == CsvRole::memo || role == CsvRole::ignored)
            score += 1;
        if (score > bestScore) {
            bestScore = score;
            bestAt = at;
        }
    }
    row.joinedAt = bestAt;
}

std::u16string headerKey(const CsvRecords& records, std::size_t record, char16_t separator)
{
    std::u16string key;
    for (std::size_t c = 0; c < records.fieldCount(record); ++c) {
        if (c > 0)
            key += separator;
        for (const char16_t ch : records.field(record, c))
            key += ch == u'\n' || ch == u'\r' ? u' ' : ch;
    }
    return key;
}

bool sameFields(const CsvRecords& records, std::size_t a, std::size_t b)
{
    if (records.fieldCount(a) != records.fieldCount(b))
        return false;
    for (std::size_t c = 0; c < records.fieldCount(a); ++c) {
        if (records.field(a, c) != records.field(b, c))
            return false;
    }
    return true;
}

void appendText(std::u16string& to, std::u16string_view text)
{
    if (text.empty())
        return;
    if (!to.empty())
        to += u' ';
    to += text;
}

std::u16string numberText(std::size_t n)
{
    return sys::fromUtf8(std::to_string(n));
}

// The number of fields most records have.
std::size_t commonFieldCount(const CsvRecords& records)
{
    std::unordered_map<std::size_t, std::size_t> recordsOfCount;
    std::size_t common = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::size_t n = ++recordsOfCount[records.fieldCount(r)];
        if (n > recordsOfCount[common] || common == 0)
            common = records.fieldCount(r);
    }
    return common;
}

struct DirectionColumn {
    std::optional<std::size_t> column;
    int whenEmpty = 0; // the side of an empty cell, where the column names only the other
};

// One read, in the order its passes run.
class StatementReading {
public:
    StatementReading(std::u16string_view text, char16_t separator, const CsvOptions& options)
        : options_(options), separator_(separator), records_(text, separator)
    {
        if (!options.layoutFolder.empty())
            memory_.emplace(options.layoutFolder);
    }

    BankFileRead read()
    {
        if (!findLayout())
            return std::move(read_);
        collectRows();
        sharpenLayout();
        decideForms();
        readTransactions();
        if (checkBalances())
            rememberLayout();
        return std::move(read_);
    }

private:
    // The layout: named, remembered for a header near the top, or found from a header's names.
    bool findLayout()
    {
        const std::size_t searched = std::min(records_.size(), headerSearchRecords);
        for (std::size_t r = 0; memory_ && r < searched && !remembered_; ++r) {
            if ((remembered_ = memory_->find(headerKey(records_, r, separator_))))
                header_ = r;
        }
        if (!options_.columns.empty()) {
            layout_.roles = options_.columns;
        } else if (remembered_) {
            layout_.roles = remembered_->columns;
        } else {
            found_ = true;
            for (std::size_t r = 0; r < searched && !header_; ++r) {
                Layout candidate = layoutOfHeader(records_, r);
                if (candidate.readsRows()) {
                    header_ = r;
                    layout_ = std::move(candidate);
                }
            }
            if (!header_) {
                read_.refusal = u"The columns of this file could not be told: no line above its rows names a date "
                                u"column and an amount column (or debit and credit). Its rows have "
                                + numberText(commonFieldCount(records_)) + u" fields, each to be named in order (- "
                                u"for one to leave out). " + std::u16string(howToName);
                return false;
            }
        }
        return true;
    }

    // The rows: what lies below the header, or for named columns everything from the first row
    // whose date reads; a short row gets its gap placed where its fields fit best, and a row with
    // more fields than its header names has the fields a separator split joined again (named
    // columns may leave a tail unnamed).
    void collectRows()
    {
        const std::size_t columns = layout_.roles.size();
        std::size_t firstRecord = header_ ? *header_ + 1 : 0;
        if (!header_) {
            const std::size_t dateColumn = layout_.column(CsvRole::date).value_or(0);
            for (std::size_t r = 0; r < records_.size(); ++r) {
                if (csvDateParts(sys::trimAsciiSpace(records_.field(r, dateColumn)))) {
                    firstRecord = r;
                    break;
                }
            }
            if (firstRecord > 0 && records_.fieldCount(firstRecord - 1) >= columns)
                header_ = firstRecord - 1;
        }
        std::vector<Kind> columnKinds; // looked at only once a row needs them
        rows_.reserve(records_.size() - std::min(records_.size(), firstRecord));
        for (std::size_t r = firstRecord; r < records_.size(); ++r) {
            if (header_ && sameFields(records_, r, *header_))
                continue; // the header written again at the end
            Row row{r};
            const std::size_t have = records_.fieldCount(r);
            const auto extraFieldsHoldText = [&] {
                for (std::size_t c = columns; c < have; ++c) {
                    if (!sys::trimAsciiSpace(records_.field(r, c)).empty())
                        return true;
                }
                return false;
            };
            const bool shortRow = have < columns && have * 2 >= columns;
            const bool longRow = have > columns && options_.columns.empty() && extraFieldsHoldText();
            if (shortRow || longRow) {
                if (columnKinds.empty())
                    columnKinds = kindsOfColumns(records_, firstRecord, columns);
                if (shortRow)
                    placeGap(records_, row, columnKinds, layout_.roles);
                else
                    placeJoin(records_, row, columnKinds, layout_.roles, separator_);
            }
            row.gapAt = row.gap == 0 ? columns : row.gapAt;
            rows_.push_back(row);
        }
    }

    // What the values under a found header tell: a column of debit/credit words beside an
    // unsigned amount; without a payee column, the memo stands for it.
    void sharpenLayout()
    {
        if (!found_) {
            if (const auto column = layout_.column(CsvRole::direction))
                direction_ = {column, sideOfEmptyCells(*column)};
            return;
        }
        for (std::size_t c = 0; c < layout_.roles.size(); ++c) {
            CsvRole& role = layout_.roles[c];
            if (role != CsvRole::ignored && role != CsvRole::direction)
                continue;
            if (!direction_.column && layout_.has(CsvRole::amount) && holdsOnlyDirectionWords(c)) {
                role = CsvRole::direction;
                direction_ = {c, sideOfEmptyCells(c)};
            } else {
                role = CsvRole::ignored;
            }
        }
        if (!layout_.has(CsvRole::payee))
            std::replace(layout_.roles.begin(), layout_.roles.end(), CsvRole::memo, CsvRole::payee);
    }

    bool holdsOnlyDirectionWords(std::size_t column) const
    {
        bool any = false;
        for (const Row& row : rows_) {
            const std::u16string_view cell = RowCells(records_, row)[column];
            if (cell.empty())
                continue;
            if (directionOfWord(foldedName(cell)) == 0)
                return false;
            any = true;
        }
        return any;
    }

    // A column that names only credits leaves the debits empty, and the other way round.
    int sideOfEmptyCells(std::size_t column) const
    {
        bool in = false, out = false;
        for (const Row& row : rows_) {
            const int side = directionOfWord(foldedName(RowCells(records_, row)[column]));
            in = in || side > 0;
            out = out || side < 0;
        }
        return in && !out ? -1 : out && !in ? 1 : 0;
    }

    // The forms of the file's dates and amounts, each decided once from all of them.
    void decideForms()
    {
        const std::optional<std::size_t> dateColumn = layout_.column(CsvRole::date);
        const std::optional<std::size_t> valueDateColumn = layout_.column(CsvRole::valueDate);
        dates_.resize(rows_.size());
        CsvDecimalChoice decimalChoice;
        unsigned orders = monthDayYear | dayMonthYear | yearMonthDay;
        bool dottedDates = false;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const RowCells cells(records_, rows_[i]);
            std::u16string_view date = dateColumn ? cells[*dateColumn] : std::u16string_view();
            if (date.empty() && valueDateColumn)
                date = cells[*valueDateColumn];
            if ((dates_[i] = csvDateParts(date))) {
                if ((orders & dates_[i]->orders) != 0)
                    orders &= dates_[i]->orders;
                dottedDates = dottedDates || date.find(u'.') != std::u16string_view::npos;
            }
            for (const CsvRole role : {CsvRole::amount, CsvRole::debit, CsvRole::credit, CsvRole::balance}) {
                if (const auto column = layout_.column(role))
                    decimalChoice.note(cells[*column]);
            }
        }
        const char16_t fallbackDecimal = remembered_ && remembered_->decimalMark ? remembered_->decimalMark
                                         : separator_ == u';'                    ? u','
                                                                                 : u'.';
        decimal_ = options_.decimalMark ? options_.decimalMark : decimalChoice.chosen(fallbackDecimal);
        amountColumn_ = layout_.column(CsvRole::amount);
        debitColumn_ = layout_.column(CsvRole::debit);
        creditColumn_ = layout_.column(CsvRole::credit);
        dateOrder_ = options_.dateOrder;
        if (dateOrder_ != 0)
            return;
        // Where day and month could be either way round, a file written the European way (decimal
        // comma, ";" between fields, dates with dots) means day first.
        const char16_t device = regionalSettings().dateOrder;
        if (remembered_ && remembered_->dateOrder && (orders & bitOfDateOrder(remembered_->dateOrder)))
            dateOrder_ = remembered_->dateOrder;
        else if ((orders & dayMonthYear) && (orders & monthDayYear))
            dateOrder_ = decimal_ == u',' || separator_ == u';' || dottedDates ? u'1'
                         : (orders & bitOfDateOrder(device))                 ? device
                                                                             : u'0';
        else
            dateOrder_ = orders & monthDayYear ? u'0' : orders & dayMonthYear ? u'1' : u'2';
    }

    // The calendar's conversion asks the time zone each time; a statement has few distinct days.
    CalendarDate dayOf(const std::optional<CsvDateParts>& date)
    {
        if (!date || (date->orders & bitOfDateOrder(dateOrder_)) == 0)
            return 0;
        const QifDateParts& parts = date->parts;
        const std::int64_t key = (parts.first * 100'000'000LL + parts.second * 10'000LL + parts.third) * 2
                                 + (parts.compact ? 1 : 0);
        const auto [at, added] = days_.try_emplace(key, 0);
        if (added)
            at->second = qifDateValue(parts, dateOrder_);
        return at->second;
    }

    CsvAmount amountOf(const RowCells& cells) const
    {
        if (amountColumn_) {
            CsvAmount amount = csvAmount(cells[*amountColumn_], decimal_);
            if (direction_.column && amount.kind != CsvAmount::Kind::none) {
                const std::u16string_view word = cells[*direction_.column];
                const int side = word.empty() ? direction_.whenEmpty : directionOfWord(foldedName(word));
                if (side != 0)
                    amount.cents = side * std::abs(amount.cents);
            }
            return amount;
        }
        const CsvAmount out = debitColumn_ ? csvAmount(cells[*debitColumn_], decimal_) : CsvAmount{};
        const CsvAmount in = creditColumn_ ? csvAmount(cells[*creditColumn_], decimal_) : CsvAmount{};
        if (out.kind == CsvAmount::Kind::beyondBound || in.kind == CsvAmount::Kind::beyondBound)
            return {CsvAmount::Kind::beyondBound};
        if (out.kind == CsvAmount::Kind::none && in.kind == CsvAmount::Kind::none)
            return {};
        return {CsvAmount::Kind::cents, std::abs(in.cents) - std::abs(out.cents)};
    }

    std::size_t statementFor(std::u16string_view account)
    {
        const auto [at, added] = statementOf_.try_emplace(std::u16string(account), read_.statements.size());
        if (added) {
            read_.statements.push_back({});
            read_.statements.back().account.accountId = std::u16string(account);
            balances_.emplace_back();
        }
        return at->second;
    }

    // The transactions, one statement per account.
    void readTransactions()
    {
        const std::optional<std::size_t> dateColumn = layout_.column(CsvRole::date);
        const std::optional<std::size_t> balanceColumn = layout_.column(CsvRole::balance);
        const std::optional<std::size_t> referenceColumn = layout_.column(CsvRole::reference);
        const std::optional<std::size_t> accountColumn = layout_.column(CsvRole::account);
        constexpr std::size_t noStatement = std::size_t(-1);
        std::size_t lastStatement = noStatement;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const RowCells cells(records_, rows_[i]);
            const CalendarDate date = dayOf(dates_[i]);
            std::u16string payee, memo;
            for (std::size_t c = 0; c < layout_.roles.size(); ++c) {
                if (layout_.roles[c] == CsvRole::payee)
                    appendText(payee, cells[c]);
                else if (layout_.roles[c] == CsvRole::memo)
                    appendText(memo, cells[c]);
            }
            const CsvAmount amount = amountOf(cells);
            if (date == 0 && amount.kind == CsvAmount::Kind::none) {
                // A line that goes on with the text of the row above it, or a summary line.
                if (lastStatement != noStatement && rows_[i - 1].record + 1 == rows_[i].record) {
                    StatementTransaction& previous = read_.statements[lastStatement].transactions.back();
                    appendText(previous.memo, payee);
                    appendText(previous.memo, memo);
                }
                continue;
            }
            lastStatement = noStatement;
            if (date == 0 && ((payee.empty() && memo.empty()) || namesASummary(dateColumn ? cells[*dateColumn] : u"")))
                continue; // a summary line: "Balance at start of period,,,,+30000,77", "Total;all;-12,00"
            const CsvAmount balance = balanceColumn ? csvAmount(cells[*balanceColumn], decimal_) : CsvAmount{};
            if (amount.kind == CsvAmount::Kind::none && balance.kind != CsvAmount::Kind::none)
                continue; // a dated balance line: "01/01/2024,Beginning balance,,1234.56"
            if (amount.kind != CsvAmount::Kind::cents) {
                ++(amount.kind == CsvAmount::Kind::none ? read_.leftOutWithoutAmount : read_.leftOutBeyondBound);
                continue;
            }
            const std::size_t s = statementFor(accountColumn ? cells[*accountColumn] : std::u16string_view());
            std::vector<StatementTransaction>& transactions = read_.statements[s].transactions;
            transactions.push_back({.date = date,
                                    .cents = amount.cents,
                                    .payee = std::move(payee),
                                    .memo = std::move(memo),
                                    .reference = referenceColumn ? std::u16string(cells[*referenceColumn])
                                                                 : std::u16string(),
                                    .fitid = {},
                                    .line = records_.line(rows_[i].record)});
            lastStatement = s;
            if (balance.kind == CsvAmount::Kind::cents)
                balances_[s].push_back({transactions.size() - 1, balance.cents});
        }
    }

    // The balance column, per account; false when the read is refused for it.
    bool checkBalances()
    {
        for (std::size_t s = 0; s < read_.statements.size(); ++s) {
            const CsvBalanceCheck check = checkCsvBalance(read_.statements[s], balances_[s]);
            if (check.flipped)
                read_.remarks.push_back(u"The amounts' signs were turned around: only so do they reproduce the "
                                        u"file's balance column.");
            if (check.disagreeingLine == 0)
                continue;
            const std::u16string where = u"the row on line " + numberText(check.disagreeingLine);
            if (!options_.ignoreBalance) {
                read_ = {};
                read_.refusal = u"The amounts of this file do not reproduce its balance column: " + where
                                + u" is the first that disagrees. Name its columns (import FILE --columns "
                                  u"date,payee,amount,... --date-format DD.MM.YYYY --decimal ,), or read it anyway: "
                                  u"import FILE --ignore-balance";
                return false;
            }
            read_.remarks.push_back(u"The amounts do not reproduce the file's balance column from " + where
                                    + u" on; read anyway, as --ignore-balance asks.");
        }
        return true;
    }

    void rememberLayout()
    {
        if (!options_.rememberLayout || !memory_ || !header_)
            return;
        // Named columns may leave a tail unnamed; the layout names every column of its header.
        std::vector<CsvRole> roles = layout_.roles;
        roles.resize(std::max(roles.size(), records_.fieldCount(*header_)), CsvRole::ignored);
        const std::error_code error =
            memory_->remember({headerKey(records_, *header_, separator_), std::move(roles), dateOrder_, decimal_});
        if (error)
            read_.remarks.push_back(u"The layout of this file could not be remembered: "
                                    + sys::fromUtf8(error.message()) + u".");
    }

    const CsvOptions& options_;
    const char16_t separator_;
    const CsvRecords records_;
    std::optional<CsvLayoutMemory> memory_;
    std::optional<std::size_t> header_;
    std::optional<CsvLayout> remembered_;
    bool found_ = false; // the layout came from the header's names
    Layout layout_;
    std::vector<Row> rows_;
    DirectionColumn direction_;
    std::optional<std::size_t> amountColumn_, debitColumn_, creditColumn_;
    std::vector<std::optional<CsvDateParts>> dates_;
    char16_t decimal_ = u'.';
    char16_t dateOrder_ = u'0';
    std::unordered_map<std::int64_t, CalendarDate> days_;
    std::map<std::u16string, std::size_t> statementOf_;
    std::vector<std::vector<CsvBalance>> balances_;
    BankFileRead read_;
};

} // namespace

std::filesystem::path csvLayoutFolder() { return sys::configFolder(); }

std::string takeCsvColumns(std::string_view text, CsvOptions& options)
{
    std::vector<CsvRole> roles;
    while (true) {
        const std::size_t comma = text.find(',');
        std::string word(text.substr(0, comma));
        std::erase_if(word, [](char c) { return c == ' '; });
        for (char& c : word)
            c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const std::optional<CsvRole> role = csvRoleNamed(word);
        if (!role)
            return "--columns: \"" + word + "\" is no column role; use date, value-date, payee, memo, amount, "
                   "debit, credit, direction, reference, balance, account, or - for a column to leave out";
        roles.push_back(*role);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    const Layout layout{roles};
    if (!layout.readsRows())
        return "--columns: name a date column and an amount column (or debit and credit)";
    options.columns = std::move(roles);
    return {};
}

std::string takeCsvDateFormat(std::string_view text, CsvOptions& options)
{
    std::string order;
    for (const char c : text) {
        const char upper = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if ((upper == 'D' || upper == 'M' || upper == 'Y') && order.find(upper) == std::string::npos)
            order += upper;
    }
    if (order == "MDY" || order == "DMY" || order == "YMD") {
        options.dateOrder = order == "MDY" ? u'0' : order == "DMY" ? u'1' : u'2';
        return {};
    }
    return "--date-format: \"" + std::string(text) + "\" does not tell the order of day, month and year; write "
           "it as the file does, such as DD.MM.YYYY, MM/DD/YY, YYYY-MM-DD or DD MMM YYYY";
}

std::string takeCsvDecimal(std::string_view text, CsvOptions& options)
{
    if (text == "," || text == ".") {
        options.decimalMark = char16_t(text[0]);
        return {};
    }
    return "--decimal: \"" + std::string(text) + "\" is no decimal mark; use , or .";
}

bool looksLikeCsv(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return false;
    // The separators are ASCII in every encoding a bank writes, so the bytes serve as characters.
    constexpr std::size_t sample = 64 * 1024;
    std::u16string wide;
    const std::string_view head = text.substr(0, sample);
    wide.reserve(head.size());
    for (const char c : head)
        wide += char16_t(static_cast<unsigned char>(c));
    return csvSeparator(wide) != 0;
}

BankFileRead readCsvStatement(std::string_view bytes, const CsvOptions& options)
{
    const std::u16string text = decodeBankText(bytes).text;
    const char16_t separator = csvSeparator(text);
    if (separator == 0) {
        BankFileRead refused;
        refused.refusal = u"The columns of this file could not be told: its lines do not split into the same number "
                          u"of fields by one separator (, ; tab or |).";
        return refused;
    }
    return StatementReading(text, separator, options).read();
}

} // namespace qm::interchange
