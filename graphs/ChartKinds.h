#pragma once
// The one table of what the two chart screens and the command line offer: the eight kinds of the
// bar and trend chart (the chart menu's text and order, the series each one draws and whether a
// trend line runs through them, which choices it takes, and the name `trend --of` knows it by)
// and the four flow kinds and three groupings of the pie (their texts and `totals` names). The screens take their
// titles, choices and lines from it and turn a menu item into a kind through it; the shell's chart
// menus, which the shell builds without knowing the graphs, are tied to it by static_asserts beside
// the chart screens. A new kind is a row here, its item in the shell's menu and its arithmetic in
// computeSeriesValues.

#include "graphs/GraphBucket.h"
#include "graphs/GraphData.h"
#include "graphs/GraphSeries.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace qm::graphs {

// What a series reads from a drawn bucket once computeSeriesValues has written the kind's values.
// A kind of more than one series draws income and expense as two (isTwoSeries).
enum class SeriesValue { Positive, Negative, Net };

struct ChartSeries {
    std::string_view name;
    SeriesValue value;
};

// Net Worth counts every account whatever was chosen; the balances always count transfers, since
// a balance moves with every transfer.
enum class AccountChoice { AllAccounts, Chosen };
enum class TransfersChoice { AlwaysIncluded, Chosen };
// The running kinds draw a line through their values over the bars.
enum class TrendLine { Drawn, None };

struct ChartKind {
    GraphKind kind;
    std::u16string_view title;    // the chart menu's item; the graph's title is "Graph of " + title
    std::string_view commandName; // as trend --of takes it
    std::span<const ChartSeries> series;
    AccountChoice account;
    TransfersChoice transfers;
    TrendLine line;
};

namespace series {
inline constexpr ChartSeries balance[] = {{"Balance", SeriesValue::Net}};
inline constexpr ChartSeries income[] = {{"Income", SeriesValue::Net}};
inline constexpr ChartSeries expense[] = {{"Expense", SeriesValue::Net}};
inline constexpr ChartSeries incomeAndExpense[] = {
    {"Income", SeriesValue::Positive}, {"Expense", SeriesValue::Negative}, {"Net", SeriesValue::Net}};
} // namespace series

// Every chart kind in the chart menu's order.
inline constexpr std::array<ChartKind, 8> chartKinds{{
    {GraphKind::NetWorth, u"Net Worth", "net-worth", series::balance, AccountChoice::AllAccounts,
     TransfersChoice::AlwaysIncluded, TrendLine::Drawn},
    {GraphKind::AccountBalance, u"Account Balance", "balance", series::balance, AccountChoice::Chosen,
     TransfersChoice::AlwaysIncluded, TrendLine::Drawn},
    {GraphKind::IncomeExpenseTrend, u"Income vs Expense Trend", "income-expense-trend", series::incomeAndExpense,
     AccountChoice::Chosen, TransfersChoice::Chosen, TrendLine::Drawn},
    {GraphKind::IncomeExpense, u"Income vs Expense", "income-expense", series::incomeAndExpense,
     AccountChoice::Chosen, TransfersChoice::Chosen, TrendLine::None},
    {GraphKind::IncomeTrend, u"Income Trend", "income-trend", series::income, AccountChoice::Chosen,
     TransfersChoice::Chosen, TrendLine::Drawn},
    {GraphKind::ExpenseTrend, u"Expense Trend", "expense-trend", series::expense, AccountChoice::Chosen,
     TransfersChoice::Chosen, TrendLine::Drawn},
    {GraphKind::IncomeActivities, u"Income Activities", "income-activities", series::income, AccountChoice::Chosen,
     TransfersChoice::Chosen, TrendLine::None},
    {GraphKind::ExpenseActivities, u"Expense Activities", "expense-activities", series::expense,
     AccountChoice::Chosen, TransfersChoice::Chosen, TrendLine::None},
}};

constexpr const ChartKind& chartKind(GraphKind kind)
{
    return *std::find_if(chartKinds.begin(), chartKinds.end(), [kind](const ChartKind& k) { return k.kind == kind; });
}
// The chart menu's item of the kind: its place in the table, from 1.
constexpr int chartMenuItem(GraphKind kind) { return int(&chartKind(kind) - chartKinds.data()) + 1; }
// The kind of a chart menu's item; nullptr for none (0: the menu was dismissed).
constexpr const ChartKind* chartKindOfMenuItem(int item)
{
    return item >= 1 && item <= int(chartKinds.size()) ? &chartKinds[std::size_t(item - 1)] : nullptr;
}
// The kind trend --of names, or nullptr.
const ChartKind* chartKindNamed(std::string_view commandName);

// The value of a series in a drawn bucket.
double seriesValue(const GraphBucket& bucket, SeriesValue value);

struct FlowKindEntry {
    FlowKind flow;
    std::u16string_view title;    // the flow menu's item; the start of the pie's title
    std::string_view commandName; // as totals --flow takes it
};

// The pie's flow kinds in the flow menu's order; a flow kind's menu item is its code.
inline constexpr std::array<FlowKindEntry, 4> flowKinds{{
    {FlowKind::Income, u"Income", "income"},
    {FlowKind::Expense, u"Expense", "expense"},
    {FlowKind::NetIncome, u"Net Income", "net-income"},
    {FlowKind::NetExpense, u"Net Expense", "net-expense"},
}};

constexpr const FlowKindEntry& flowKind(FlowKind flow)
{
    return *std::find_if(flowKinds.begin(), flowKinds.end(), [flow](const FlowKindEntry& f) { return f.flow == flow; });
}
// The flow kinds are numbered by their menu codes; this is the one place that reads them as items.
constexpr int flowMenuItem(FlowKind flow) { return static_cast<int>(flow); }
constexpr const FlowKindEntry* flowKindOfMenuItem(int item)
{
    const auto* it = std::find_if(flowKinds.begin(), flowKinds.end(),
                                  [item](const FlowKindEntry& f) { return flowMenuItem(f.flow) == item; });
    return it == flowKinds.end() ? nullptr : it;
}
const FlowKindEntry* flowKindNamed(std::string_view commandName);

struct GroupingEntry {
    Grouping grouping;
    std::u16string_view titleSuffix; // after the flow kind's title in the pie's title
    std::string_view commandName;    // as totals --by takes it
    std::string_view heading;        // of the totals' name column
};

// The pie's groupings in the order of its buttons.
inline constexpr std::array<GroupingEntry, 3> groupings{{
    {Grouping::ByAccount, u" by Account", "account", "Account"},
    {Grouping::ByCategory, u" by Category", "category", "Category"},
    {Grouping::ByPayee, u" by Payee", "payee", "Payee"},
}};

constexpr const GroupingEntry& grouping(Grouping g)
{
    return *std::find_if(groupings.begin(), groupings.end(), [g](const GroupingEntry& e) { return e.grouping == g; });
}
const GroupingEntry* groupingNamed(std::string_view commandName);

// The name the pie's legend gives a bucket: the account's or payee's name, the category's full
// name; empty for a bucket of no entity.
std::u16string entityName(const GraphBucket& bucket);

} // namespace qm::graphs
