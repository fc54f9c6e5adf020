#pragma once
// The chart view (screen 14, "Graphs"): the bar and trend chart of one of the eight graph kinds,
// period by period from a start date, for all accounts or one.
//
//   title bar     the account (a tap opens the account drop-down; not for Net Worth, which always
//                 counts every account) and "Graphs" (a tap opens the graph kind menu)
//   chart area    "Graph of <kind>" over the bar chart
//   selectors     the start date (the date chooser), the period (Daily, Weekly, Monthly,
//                 Quarterly) and the transfers (Include or Exclude Transfer; Net Worth and Account
//                 Balance always include them, since a balance moves with every transfer)
//   buttons       "NW", "AB", "+IE", "IE" for the first four kinds, the pie view (Swap, so the
//                 back history is left alone) and Back
//
// The settings last for the whole run; they start with all accounts, 91 days before the end of
// today, weekly, Net Worth, transfers included.

#include "graphs/GraphData.h"
#include "graphs/GraphSeries.h"
#include "graphs/screens/BarChartPane.h"
#include "graphs/screens/ChartScreen.h"

namespace qm::graphs {

class ChartViewScreen : public ChartScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

protected:
    void actOnButton(int image) override;
    void actOnHeading() override;
    void actOnSelector(int selector) override;

private:

    GraphData data_;
    BarChartPane* chart_ = nullptr;
    shell::PaneStyle chartLook_;
    CalendarDate start_ = 0;
    char16_t period_ = u'W';
    GraphKind kind_ = GraphKind::NetWorth;
};

} // namespace qm::graphs
