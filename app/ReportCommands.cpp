// The command line's reports: balances, register, totals and trend. Each one reads its choices
// before the store is opened (a choice that does not read is a wrong line, exit 2, and nothing is
// written), then takes its figures from the code the screens fill themselves with: the account
// summary's, the register's rows and running balances, the pie's entity totals and the chart's
// period series; and writes them through a report table in the form --format asks for.

#include "app/CommandTable.h"
#include "app/ReportTable.h"
#include "graphs/ChartKinds.h"
#include "graphs/GraphData.h"
#include "graphs/GraphSeries.h"
#include "interchange/QifValueForms.h"
#include "platform/gfx/TextLayout.h"
#include "platform/sys/TextConversion.h"
#include "store/AccountSummary.h"
#include "store/RegisterRows.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <iostream>
#include <optional>

namespace qm::app {

namespace {

using Kind = ReportTable::Kind;
using Cell = ReportTable::Cell;

constexpr CalendarDate day = 24;

std::string utf8(std::u16string_view text) { return sys::toUtf8(text); }

// The screen's texts as the screen shows them ("&&" as "&"), and its sub-total and total labels
// without the space that keeps them off the cell's edge.
std::string shown(std::u16string_view text)
{
    std::string shownText = sys::toUtf8(sys::fromUtf32(gfx::displayText(text)));
    while (!shownText.empty() && shownText.back() == ' ')
        shownText.pop_back();
    return shownText;
}

// A date as the command line takes it: ISO (2024-01-31) always, or the short form the screens
// show (07/05/04 with the regional order and separator); the start of that day. Nothing for a
// text that names no storable day.
std::optional<CalendarDate> commandDate(const std::string& text)
{
    const auto digitsAt = [&](std::initializer_list<std::size_t> places) {
        return std::all_of(places.begin(), places.end(), [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; });
    };
    const bool iso = text.size() == 10 && text[4] == '-' && text[7] == '-' && digitsAt({0, 1, 2, 3, 5, 6, 8, 9});
    const char16_t separator = regionalSettings().dateSeparator;
    const bool shortForm = !text.empty()
        && std::all_of(text.begin(), text.end(), [&](char c) { return (c >= '0' && c <= '9') || c == separator; })
        && std::count(text.begin(), text.end(), separator) == 2;
    if (!iso && !shortForm)
        return std::nullopt;
    const CalendarDate date = interchange::qifDateValue(sys::fromUtf8(text), iso ? u'2' : regionalSettings().dateOrder);
    if (!IsStorableDate(date))
        return std::nullopt;
    return date;
}

// The choices every report reads before the store is opened; what is wrong with them otherwise.
struct Choices {
    ReportFormat format = ReportFormat::Text;
    std::optional<CalendarDate> from;
    std::optional<CalendarDate> to; // the last day counted
    std::string error;
};

Choices readChoices(const Arguments& args)
{
    Choices choices;
    const std::string format = args.option("--format", "text");
    if (const auto named = reportFormatNamed(format))
        choices.format = *named;
    else
        choices.error = "--format takes text, csv or json, not " + quoted(format);
    for (const auto& [option, date] : {std::pair{"--from", &choices.from}, std::pair{"--to", &choices.to}}) {
        if (!args.has(option) || !choices.error.empty())
            continue;
        const std::string text = args.option(option, {});
        *date = commandDate(text);
        if (!*date)
            choices.error = std::string(option) + " takes a date such as 2024-01-31 or "
                            + utf8(FormatShortDate(Today())) + ", not " + quoted(text);
    }
    if (choices.error.empty() && choices.from && choices.to && *choices.from > *choices.to)
        choices.error = "--from " + args.option("--from", {}) + " lies after --to " + args.option("--to", {});
    return choices;
}

// The account --account names: allAccountsId without the option; nothing, after saying so, for a
// name that is not an account's.
std::optional<RecordId> chosenAccount(RecordStore& store, const Arguments& args)
{
    if (!args.has("--account"))
        return allAccountsId;
    const std::string name = args.option("--account", {});
    const Account* found = store.accounts().FindByName(sys::fromUtf8(name));
    if (!found) {
        fail("there is no account named " + quoted(name) + ".");
        return std::nullopt;
    }
    return found->id;
}

// A report's choices, its store and the account --account names, once the choices read; when they do not, or
// the store or the account is not there, the exit code after saying why.
struct OpenReport {
    Choices choices;
    std::unique_ptr<OpenStore> open;
    RecordId account = allAccountsId;
    int exitCode = done;
};

OpenReport openReport(const Arguments& args)
{
    OpenReport report;
    report.choices = readChoices(args);
    if (!report.choices.error.empty()) {
        report.exitCode = wrongCommandLine(report.choices.error);
        return report;
    }
    report.open = OpenStore::open();
    // A log the start read through is put into the store file before anything is said.
    if (report.open && !report.open->writtenBack())
        report.open.reset();
    const std::optional<RecordId> account = report.open ? chosenAccount(report.open->store(), args) : std::nullopt;
    if (!account) {
        report.open.reset();
        report.exitCode = failed;
        return report;
    }
    report.account = *account;
    return report;
}

int finished(ReportTable& table, const char* what)
{
    return table.finish() ? done : fail(std::string("cannot write the ") + what + ".");
}

// --- balances --------------------------------------------------------------------------------

int balances(const Arguments& args)
{
    static const std::map<std::string, std::uint32_t, std::less<>> modes = {
        {"name", sortByName}, {"type", sortByType}, {"group", sortByGroup}};
    const auto mode = modes.find(args.option("--group", "group"));
    if (mode == modes.end())
        return wrongCommandLine("--group takes name, type or group");
    const Choices choices = readChoices(args);
    if (!choices.error.empty())
        return wrongCommandLine(choices.error);
    const std::unique_ptr<OpenStore> open = OpenStore::open();
    if (!open || !open->writtenBack())
        return failed;
    const AccountSummary summary = summarizeAccounts(open->store().accounts(), mode->second);
    // The text form indents a group's accounts under its name; the files keep the names as they are.
    const std::string indent = mode->second != sortByName && choices.format == ReportFormat::Text ? "  " : "";

    ReportTable table(std::cout, choices.format,
                      {{"Name", "name", Kind::Text}, {"Type", "type", Kind::Text},
                       {"Current Balance", "balance", Kind::Amount}});
    for (const AccountSummaryRow& row : summary.rows) {
        switch (row.kind) {
        case AccountSummaryRow::Kind::Group:
            table.addHeading(shown(row.text));
            break;
        case AccountSummaryRow::Kind::Account:
            table.addRow({indent + shown(row.text), shown(row.typeName), row.amount});
            break;
        case AccountSummaryRow::Kind::SubTotal:
            table.addRow({indent + shown(row.text), {}, row.amount});
            break;
        }
    }
    table.addRow({shown(u"Total "), {}, summary.total});
    return finished(table, "balances");
}

// --- register --------------------------------------------------------------------------------

int registerRows(const Arguments& args)
{
    const OpenReport report = openReport(args);
    const Choices& choices = report.choices;
    if (!report.open)
        return report.exitCode;
    RecordStore& store = report.open->store();
    const bool everyAccount = report.account == allAccountsId;
    const bool held = args.has("--held");
    const bool splits = args.has("--splits");

    std::vector<ReportTable::Column> columns;
    if (everyAccount)
        columns.push_back({"Account", "account", Kind::Text});
    columns.insert(columns.end(), {{"Date", "date", Kind::Date}, {"Reference", "reference", Kind::Text},
                                   {"Payee", "payee", Kind::Text}, {"Category", "category", Kind::Text},
                                   {"Status", "status", Kind::Text}, {"Amount", "amount", Kind::Amount},
                                   {"Balance", "balance", Kind::Amount}});
    if (held)
        columns.push_back({"Duplicate", "duplicate", Kind::Text});
    ReportTable table(std::cout, choices.format, std::move(columns));

    const DuplicateMarks marks = held ? store.ImportDuplicates(report.account) : DuplicateMarks{};
    const CalendarDate from = choices.from.value_or(0);
    const std::optional<CalendarDate> to = choices.to ? std::optional(*choices.to + day) : std::nullopt;
    SplitList lines;
    const auto accountName = [&](RecordId id) {
        const Account* a = store.accounts().FindById(id);
        return a ? shown(a->name) : std::string();
    };
    TransactionTable& transactions = held ? store.importTable() : store.registerTable();
    const TransactionFilter filter = held ? heldFilter(report.account) : registerFilter(report.account);
    // A row outside the dates asked for is not written, yet its amount runs in the balance of the
    // rows after it, as the register's balance runs over every row before them.
    // As on the screens: the holding area lists what has no date, the register does not.
    const UndatedRows undated = held ? UndatedRows::Shown : UndatedRows::Hidden;
    forEachRegisterRow(transactions, filter, undated, [&](const Transaction& t, Amount balance) {
        if (t.date < from || (to && t.date >= *to))
            return;
        std::vector<Cell> cells;
        if (everyAccount)
            cells.push_back(accountName(t.accountId));
        const std::u16string category =
            t.splitCount >= 1 ? std::u16string(splitMark) : categoryOrTransferText(store, t);
        cells.insert(cells.end(), {t.date, shown(referenceText(t)), shown(t.payee.str()), shown(category),
                                   utf8(statusName(t.status)), t.amount, balance});
        if (held)
            cells.push_back(std::string(std::binary_search(marks.begin(), marks.end(), t.id) ? "yes" : ""));
        table.addRow(cells);
        if (!splits || t.splitCount == 0)
            return;
        // A split line under its transaction: only its category and amount, so that the
        // transactions' amounts still add up to the balance.
        store.allSplits().CollectFor(t.key, lines);
        for (std::size_t i = 0; i < lines.Count(); ++i) {
            const Category* lineCategory = store.categories().FindByKey(lines.At(i).categoryKey);
            std::vector<Cell> line(cells.size());
            if (everyAccount)
                line[0] = cells[0];
            const std::size_t first = everyAccount ? 1 : 0;
            line[first + 3] = lineCategory ? shown(lineCategory->fullName) : std::string();
            line[first + 5] = lines.At(i).amount;
            table.addRow(line);
        }
    });
    return finished(table, "register");
}

// --- totals ----------------------------------------------------------------------------------

int totals(const Arguments& args)
{
    const std::string by = args.option("--by", "account");
    const graphs::GroupingEntry* grouping = graphs::groupingNamed(by);
    if (!grouping)
        return wrongCommandLine("--by takes account, category or payee, not " + quoted(by));
    const std::string flowName = args.option("--flow", "net-expense");
    const graphs::FlowKindEntry* flow = graphs::flowKindNamed(flowName);
    if (!flow)
        return wrongCommandLine("--flow takes income, expense, net-income or net-expense, not " + quoted(flowName));
    const OpenReport report = openReport(args);
    const Choices& choices = report.choices;
    if (!report.open)
        return report.exitCode;
    RecordStore& store = report.open->store();
    // The pie view's range when none is asked for: the year up to and including today.
    const CalendarDate today = report.open->session().windowEnd - day;
    const CalendarDate from = choices.from.value_or(today - 364 * day);
    const CalendarDate to = choices.to.value_or(today) + day;
    const auto transfers = args.has("--transfers") ? graphs::Transfers::Include : graphs::Transfers::Exclude;

    graphs::GraphData data;
    data.buildEntityTotals(store, grouping->grouping, flow->flow, report.account, from, to, transfers);
    ReportTable table(std::cout, choices.format,
                      {{std::string(grouping->heading), "name", Kind::Text}, {"Amount", "amount", Kind::Amount},
                       {"Share %", "share", Kind::Amount}});
    // The legend's "NA" for an entry without a share is an empty cell.
    const auto addEntry = [&](std::string name, Amount amount, std::optional<Amount> share) {
        std::vector<Cell> cells(3);
        cells[0] = std::move(name);
        cells[1] = amount;
        if (share)
            cells[2] = *share;
        table.addRow(cells);
    };
    for (const graphs::GraphBucket& bucket : data.buckets())
        addEntry(shown(graphs::entityName(bucket)), bucket.net,
                 bucket.state & graphs::bucketHasShare ? std::optional(bucket.share * 100) : std::nullopt);
    const double total = data.shareTotal();
    addEntry("Total", total, total != 0 ? std::optional(100.0) : std::nullopt);
    return finished(table, "totals");
}

// --- trend -----------------------------------------------------------------------------------

// The names trend --of takes, in the chart menu's order, four to a line after lineEnd.
std::string chartKindNames(std::string_view lineEnd = ", ")
{
    std::string names;
    for (std::size_t i = 0; i < graphs::chartKinds.size(); ++i)
        names += (i == 0 ? "" : i % 4 == 0 ? std::string(lineEnd) : ", ")
                 + std::string(graphs::chartKinds[i].commandName);
    return names;
}

struct PeriodName {
    std::string_view name;
    char16_t code;
};
// The periods the chart view draws: its pane offers fifteen slots, the first holding what came
// before the start and the last counted but not shown.
constexpr std::size_t chartPeriods = 13;

constexpr PeriodName periods[] = {{"day", u'D'}, {"week", u'W'}, {"month", u'M'}, {"quarter", u'Q'}};

int trend(const Arguments& args)
{
    const std::string kindName = args.option("--of", "");
    const graphs::ChartKind* kind = graphs::chartKindNamed(kindName);
    if (!kind) {
        const std::string names = chartKindNames();
        return wrongCommandLine(args.has("--of") ? "--of takes " + names + ", not " + quoted(kindName)
                                                 : "trend needs --of, one of " + names);
    }
    const std::string periodName = args.option("--period", "");
    const auto* period = std::find_if(std::begin(periods), std::end(periods),
                                      [&](const PeriodName& p) { return p.name == periodName; });
    if (period == std::end(periods))
        return wrongCommandLine(args.has("--period") ? "--period takes day, week, month or quarter, not " + quoted(periodName)
                                                     : "trend needs --period: day, week, month or quarter");
    if (kind->account == graphs::AccountChoice::AllAccounts && args.has("--account"))
        return wrongCommandLine(std::string(kind->commandName) + " counts every account; for one, ask for balance");
    const OpenReport report = openReport(args);
    const Choices& choices = report.choices;
    if (!report.open)
        return report.exitCode;
    RecordStore& store = report.open->store();
    // The chart view's start when none is asked for: 91 days before the end of today. Without
    // --to, the chart's thirteen periods from the start; with it, every period up to the one that
    // holds that day.
    const CalendarDate start = choices.from.value_or(report.open->session().windowEnd - 91 * day);
    const auto transfers = kind->transfers == graphs::TransfersChoice::Chosen && !args.has("--transfers")
                               ? graphs::Transfers::Exclude
                               : graphs::Transfers::Include;
    std::size_t drawn = chartPeriods;
    if (choices.to) {
        drawn = 0;
        for (CalendarDate boundary = start; boundary < *choices.to + day; boundary = AdvanceDate(boundary, period->code))
            ++drawn;
    }

    // As the chart: slot 0 before the start, the drawn periods, and one more counted but not shown.
    graphs::GraphData data;
    data.buildPeriodSeries(store, report.account, start, period->code, transfers, drawn + 2);
    graphs::computeSeriesValues(data.buckets(), kind->kind);

    std::vector<ReportTable::Column> columns = {{"Period", "period", Kind::Date}};
    for (const graphs::ChartSeries& s : kind->series) {
        std::string key(s.name);
        std::transform(key.begin(), key.end(), key.begin(), [](char c) { return char(std::tolower(c)); });
        columns.push_back({std::string(s.name), key, Kind::Amount});
    }
    ReportTable table(std::cout, choices.format, std::move(columns));
    for (std::size_t k = 1; k <= drawn; ++k) {
        std::vector<Cell> cells(1 + kind->series.size());
        cells[0] = data.criterionAt(k)->dateFrom;
        for (std::size_t i = 0; i < kind->series.size(); ++i)
            cells[1 + i] = graphs::seriesValue(*data.bucketAt(k), kind->series[i].value);
        table.addRow(cells);
    }
    return finished(table, "trend");
}

} // namespace

std::string reportsHelp()
{
    return "balances, register, totals and trend take --format text|csv|json: text aligned for a terminal,\n"
           "CSV (RFC 4180, ISO dates, amounts with a point) or one JSON document (amounts as decimal\n"
           "strings). DATE is ISO (2024-01-31) or the short date the screens show. KIND is one of\n"
           + chartKindNames(",\n") + ".\n";
}

std::vector<Command> withReportCommands(std::vector<Command> others)
{
    std::vector<Command> commands = {
        {"balances", "[--group name|type|group]",
         "the account summary: every account's current balance, sub totals and total", 0, {"--group", "--format"}, {},
         balances},
        {"register", "[--account NAME] [--from DATE] [--to DATE] [--held] [--splits]",
         "the register's rows in date order with the running balance (--held: the holding area of an import)", 0,
         {"--account", "--from", "--to", "--format"}, {"--held", "--splits"}, registerRows},
        {"totals",
         "[--by account|category|payee] [--account NAME] [--from DATE] [--to DATE] "
         "[--flow income|expense|net-income|net-expense] [--transfers]",
         "what the pie chart shows: each entry's amount and share, and the total", 0,
         {"--by", "--account", "--from", "--to", "--flow", "--format"}, {"--transfers"}, totals},
        {"trend",
         "--of KIND --period day|week|month|quarter [--account NAME] [--from DATE] [--to DATE] [--transfers]",
         "what the bar and trend chart draws: each period's start and the kind's values", 0,
         {"--of", "--period", "--account", "--from", "--to", "--format"}, {"--transfers"}, trend},
    };
    commands.insert(commands.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
    return commands;
}

} // namespace qm::app
