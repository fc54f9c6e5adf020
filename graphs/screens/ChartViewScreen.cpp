/*
 * Shows the bar and trend chart and lets the user change its kind, start date and period as well
 * as the shared settings. Handlers only store the new setting and call refresh; the work is done
 * in activate, which brings the controls in line with the settings, builds the period series and
 * has the pane scale it. The pane draws from the screen's own data_, so the series and the pane's
 * values must be renewed together, in that order.
 */
#include "graphs/screens/ChartViewScreen.h"

#include "graphs/ChartKinds.h"
#include "shell/Looks.h"
#include "shell/Resources.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <iterator>

namespace qm::graphs {

namespace {

namespace buttons = shell::buttons;
namespace looks = shell::looks;
namespace menus = shell::menus;
namespace screens = shell::screens;
using shell::NavigationMode;

// Positions in the selector row that the base class lays out; position 2 is its transfers field.
constexpr int startSelector = 0;
constexpr int periodSelector = 1;
constexpr CalendarDate startBeforeToday = 91 * 24;
// Where the bars lie in the chart pane: its bounds less 8 pixels on the right for the wall.
constexpr gfx::Rect plotArea{0, 16, 224, 188};

// The strip's labelled buttons, one for each of the first four kinds.
constexpr int netWorthImage = buttons::firstLabelled;
constexpr int accountBalanceImage = netWorthImage + 1;
constexpr int incomeVsExpenseTrendImage = netWorthImage + 2;
constexpr int incomeVsExpenseImage = netWorthImage + 3;
// Used both to label the buttons and to find the kind of a tapped one. A kind added here also
// needs its image in the strip made by build, or there is no button to label.
constexpr struct {
    int image;
    std::u16string_view label;
    GraphKind kind;
} kindButtons[] = {{netWorthImage, u"NW", GraphKind::NetWorth},
                   {accountBalanceImage, u"AB", GraphKind::AccountBalance},
                   {incomeVsExpenseTrendImage, u"+IE", GraphKind::IncomeExpenseTrend},
                   {incomeVsExpenseImage, u"IE", GraphKind::IncomeExpense}};
constexpr int labelFont = 5;

// The shell's chart menu lists the kinds of the table in its order.
using MenuKind = menus::GraphKind;
// These tie the menu's item numbers to the order of the chart table. Without them, a reordered
// table would compile and a menu choice would open the wrong chart.
static_assert(chartMenuItem(GraphKind::NetWorth) == int(MenuKind::netWorth));
static_assert(chartMenuItem(GraphKind::AccountBalance) == int(MenuKind::accountBalance));
static_assert(chartMenuItem(GraphKind::IncomeExpenseTrend) == int(MenuKind::incomeVsExpenseTrend));
static_assert(chartMenuItem(GraphKind::IncomeExpense) == int(MenuKind::incomeVsExpense));
static_assert(chartMenuItem(GraphKind::IncomeTrend) == int(MenuKind::incomeTrend));
static_assert(chartMenuItem(GraphKind::ExpenseTrend) == int(MenuKind::expenseTrend));
static_assert(chartMenuItem(GraphKind::IncomeActivities) == int(MenuKind::incomeActivities));
static_assert(chartMenuItem(GraphKind::ExpenseActivities) == int(MenuKind::expenseActivities));
// Makes the build fail when a kind is added to the table but not to the end of the menu.
static_assert(chartKinds.size() == std::size_t(MenuKind::expenseActivities));
constexpr gfx::Color labelInk = looks::darkBlue;

} // namespace

void ChartViewScreen::build(shell::ScreenHost&)
{
    // Set once here rather than in activate, so a start date the user chooses survives each new
    // entry of the screen.
    start_ = session().windowEnd - startBeforeToday;
    // Numbers 0 to 3 are the kinds, 5 and 6 lead to other screens; 4 is left out.
    shell::ButtonStrip& strip = buildFrame(u"Graphs", SelectorFrame::Rounded,
                                           {{0, netWorthImage}, {1, accountBalanceImage}, {2, incomeVsExpenseTrendImage},
                                            {3, incomeVsExpenseImage}, {5, buttons::pieView}, {6, buttons::back}});
    for (const auto& button : kindButtons)
        strip.labelButton(button.image, button.label, labelFont, labelInk);

    chartLook_ = looks::cell({.fill = looks::paleYellow,
                              .rules = shell::frame::edgeLeft | shell::frame::edgeRight | shell::frame::edgeBottom,
                              .rule = looks::black});
    // The pane keeps a reference to data_, which activate fills later; nothing is computed yet.
    chart_ = &makePane<BarChartPane>(data_, shell::Resources::inUse().font(0));
    chart_->style = &chartLook_;
    chart_->bounds = chart_->frameRect = {0, 16, chartPlace.width(), chartPlace.height()};
    place(*chart_, shell::canvases::body, chartPlace);
}

// Runs on each entry, including the one refresh causes. The order matters: the plot area fixes the
// number of slots, the series is built with that many buckets, the pane turns them into values and
// a scale, and enter comes last, when all is ready to show.
void ChartViewScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        leave();
        return;
    }
    // This area gives 15 slots, of which 13 are drawn as bars.
    chart_->setPlotArea(plotArea);
    shell::Pane& accountName = *title().cell(accountCell);
    shell::Pane& transfersField = *selectors().cell(transfersSelector);
    const ChartKind& kind = chartKind(kind_);
    accountName.enabled = kind.account == AccountChoice::Chosen;
    // A kind that takes no account also forgets the one chosen, so going back to a kind that does
    // starts with all accounts. The transfers fall back to Include in the same way.
    if (!accountName.enabled)
        account_ = allAccountsId;
    transfersField.enabled = kind.transfers == TransfersChoice::Chosen;
    if (!transfersField.enabled)
        transfers_ = Transfers::Include;
    host().checkOnly(menus::graphKind, chartMenuItem(kind_));
    graphTitle().text = u"Graph of " + std::u16string(kind.title);
    showTransfers(transfers_);
    host().checkOnly(menus::period, period_);
    selectors().cell(periodSelector)->text = host().popupMenu(menus::period)->textOf(period_);
    selectors().cell(startSelector)->text = FormatShortDate(start_);
    // The account may have been deleted since the last entry. Replacing it before both the name
    // and the series keeps the title and the chart on the same account.
    account_ = existingAccount(account_);
    showAccountName(account_);

    // Asks for exactly as many buckets as the pane has slots, counting the one before the start
    // and the last one, neither of which is drawn.
    data_.buildPeriodSeries(store(), account_, start_, period_, transfers_, std::size_t(chart_->periodSlots()));
    chart_->computeSeries(kind_);
    enter();
}

void ChartViewScreen::actOnHeading()
{
    // Closing the menu without a choice gives no kind, and the chart stays.
    if (const ChartKind* chosen = chartKindOfMenuItem(host().trackMenuUnder(menus::graphKind, *title().cell(headingCell)))) {
        kind_ = chosen->kind;
        refresh();
    }
}

void ChartViewScreen::actOnSelector(int selector)
{
    switch (selector) {
    case startSelector:
        // An empty result means no day was chosen: the old start stays and nothing is computed.
        if (const auto day = chooseDate(startSelector, start_)) {
            start_ = *day;
            refresh();
        }
        break;
    case periodSelector: {
        const shell::Pane& field = *selectors().cell(periodSelector);
        const int item = trackMenuAt(menus::period, field, field.bounds.topLeft(), ui::MenuAlign::BottomLeft);
        if (item != 0) {
            // The item's id is itself the period code: activate passes the same value to the menu
            // for its check mark and text and to the series. New menu items must therefore use ids
            // the series understands.
            period_ = char16_t(item);
            refresh();
        }
        break;
    }
    default:
        break;
    }
}

void ChartViewScreen::actOnButton(int image)
{
    const auto button = std::find_if(std::begin(kindButtons), std::end(kindButtons),
                                     [image](const auto& b) { return b.image == image; });
    // An image found in the table is a chart kind; only the others are compared with the
    // navigation buttons, and an unknown one does nothing.
    if (button != std::end(kindButtons)) {
        kind_ = button->kind;
        refresh();
    } else if (image == buttons::pieView) {
        host().navigate(screens::pieView, NavigationMode::Swap, 0);
    } else if (image == buttons::back) {
        host().goBack();
    }
}

} // namespace qm::graphs
