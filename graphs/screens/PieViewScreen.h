#pragma once
// The pie view (screen 15, "Options"): how the income or the expense of a date range divides
// among the accounts, the categories or the payees, as a pie over a legend.
//
//   title bar     the account, when grouped by category or payee (a tap opens the account
//                 drop-down; grouped by account every account has its slice), and "Options" (a
//                 tap opens the flow menu: Income, Expense, Net Income, Net Expense)
//   chart area    "<flow> by Account|Category|Payee" over the pie and its legend
//   selectors     the first and the last day of the range (each from the date chooser) and the
//                 transfers
//   buttons       by account, by category, by payee, the chart view (Swap) and Back
//
// The range counts whole days: it runs from the start of the first day to the end of the last one
// shown, so a day chosen as the last is part of it. A last day before the first gives an empty
// range, and the pie says "No Data". The settings last for the whole run; they start with all
// accounts, the year up to and including today, Net Expense, by account, transfers included.
// Entered with the argument screens::pieByCategory, the view groups by category.

#include "graphs/GraphData.h"
#include "graphs/screens/ChartScreen.h"
#include "graphs/screens/PieChartPane.h"
#include "graphs/screens/PieLegend.h"

namespace qm::graphs {

class PieViewScreen : public ChartScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

protected:
    void actOnButton(int image) override;
    void actOnHeading() override;
    void actOnSelector(int selector) override;

private:
    // The pie's slices from the kept buckets: those with a share in palette colours, in order.
    void showSlices();

    GraphData data_;
    PieChartPane* pie_ = nullptr;
    PieLegend* legend_ = nullptr;
    shell::PaneStyle pieLook_;
    CalendarDate from_ = 0;
    CalendarDate to_ = 0; // exclusive: the start of the day after the last one
    FlowKind flow_ = FlowKind::NetExpense;
    Grouping grouping_ = Grouping::ByAccount;
};

} // namespace qm::graphs
