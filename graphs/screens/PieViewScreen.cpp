/*
 * Shows one set of graph data twice, as a pie and as a legend. The panes are made once in build;
 * activate then writes the current settings into the title and selectors, totals the buckets,
 * colours them in showSlices and lets the legend read those colours. The tap handlers change a
 * setting and call refresh, without touching the panes themselves.
 */
#include "graphs/screens/PieViewScreen.h"

#include "graphs/ChartKinds.h"
#include "graphs/SlicePalette.h"
#include "shell/Looks.h"
#include "store/RecordStore.h"

namespace qm::graphs {

namespace {

namespace buttons = shell::buttons;
namespace looks = shell::looks;
namespace menus = shell::menus;
namespace screens = shell::screens;
using shell::NavigationMode;

constexpr CalendarDate day = 24;
// Today is counted too, so 364 days back gives a range of 365 days.
constexpr CalendarDate rangeBeforeToday = 364 * day;
constexpr int fromSelector = 0;
constexpr int toSelector = 1;
constexpr gfx::Rect piePlace{0, 16, 232, 102};
// By the pane's geometry this gives radii of 108 and 33 around (116, 53), so the rim ends at 94,
// above the legend's top at 102.
constexpr gfx::Rect pieArea{8, 20, 224, 102};
constexpr gfx::Rect legendPlace{0, 102, 232, 188};
constexpr gfx::Rect legendCells{1, 103, 231, 187};
constexpr int paletteStep = 64;

// The shell's flow menu lists the flow kinds of the table by their codes.
using MenuFlow = menus::FlowKind;
static_assert(flowMenuItem(FlowKind::Income) == int(MenuFlow::income));
static_assert(flowMenuItem(FlowKind::Expense) == int(MenuFlow::expense));
static_assert(flowMenuItem(FlowKind::NetIncome) == int(MenuFlow::netIncome));
static_assert(flowMenuItem(FlowKind::NetExpense) == int(MenuFlow::netExpense));

} // namespace

void PieViewScreen::build(shell::ScreenHost&)
{
    // Integer division drops the time of day: 1003 becomes 984, and to_ then becomes 1008, the
    // start of tomorrow.
    const CalendarDate today = Today() / day * day;
    from_ = today - rangeBeforeToday;
    to_ = today + day;
    buildFrame(u"Options", SelectorFrame::Plain,
               {{0, buttons::byAccount}, {1, buttons::byCategory}, {2, buttons::byPayee}, {5, buttons::chartView},
                {6, buttons::back}});

    // "No Data" in large light grey letters.
    pieLook_ = looks::cell({.fill = looks::paleYellow,
                            .ink = looks::lightGrey,
                            .alignment = gfx::HorizontalAlign::Centre,
                            .rules = shell::frame::edgeLeft | shell::frame::edgeRight,
                            .rule = looks::black,
                            .font = 8});
    pie_ = &makePane<PieChartPane>();
    pie_->style = &pieLook_;
    pie_->bounds = pie_->frameRect = pie_->textRect = piePlace;
    place(*pie_, shell::canvases::body, chartPlace);
    legend_ = &makePane<PieLegend>(data_, legendPlace, legendCells);
    place(*legend_, shell::canvases::body, chartPlace);
}

void PieViewScreen::activate(shell::Activation activation, int argument)
{
    if (activation == shell::Activation::Leave) {
        leave();
        return;
    }
    // Any other argument keeps the grouping last used.
    if (argument == screens::pieByCategory)
        grouping_ = Grouping::ByCategory;
    // The new buckets may be fewer than the old scroll position, so the list starts again from its
    // first row.
    legend_->top = 0;
    host().checkOnly(menus::flowKind, flowMenuItem(flow_));
    graphTitle().text = std::u16string(flowKind(flow_).title) + std::u16string(grouping(grouping_).titleSuffix);
    showTransfers(transfers_);
    selectors().cell(fromSelector)->text = FormatShortDate(from_);
    selectors().cell(toSelector)->text = FormatShortDate(to_ - day);
    shell::Pane& accountName = *title().cell(accountCell);
    accountName.enabled = grouping_ != Grouping::ByAccount;
    if (accountName.enabled) {
        account_ = existingAccount(account_);
        showAccountName(account_);
    } else {
        accountName.text.clear();
    }

    // The account is checked again here because account_ is not refreshed above when grouping by
    // account.
    data_.buildEntityTotals(store(), grouping_, flow_, existingAccount(account_), from_, to_, transfers_);
    showSlices();
    pie_->setPieArea(pieArea);
    enter();
    // This has to follow showSlices, which sets the colours the legend copies.
    legend_->reload(shell::Repaint::No);
}

// The palette index counts slices, not buckets: if the second of three buckets has no share, the
// first and third get indices 0 and 1. The loop takes buckets by reference because the colour must
// stay in them for the legend; those without a share are reset to 0.
void PieViewScreen::showSlices()
{
    std::vector<PieChartPane::Slice> slices;
    for (GraphBucket& b : data_.buckets()) {
        b.colour = 0;
        if (!(b.state & bucketHasShare))
            continue;
        b.colour = slicePalette(int(slices.size()), paletteStep);
        slices.push_back({b.net, gfx::Color::fromPixel(b.colour)});
    }
    pie_->setSlices(std::move(slices));
}

void PieViewScreen::actOnHeading()
{
    // A null entry leaves the flow and the chart as they were.
    if (const FlowKindEntry* chosen = flowKindOfMenuItem(host().trackMenuUnder(menus::flowKind, *title().cell(headingCell)))) {
        flow_ = chosen->flow;
        refresh();
    }
}

void PieViewScreen::actOnSelector(int selector)
{
    switch (selector) {
    case fromSelector:
        if (const auto first = chooseDate(fromSelector, from_)) {
            from_ = *first;
            refresh();
        }
        break;
    case toSelector:
        // The chooser works with the inclusive last day, so a day comes off going in and is added
        // back to the result: choosing 984 stores 1008. Without a choice nothing changes.
        if (const auto last = chooseDate(toSelector, to_ - day)) {
            to_ = *last + day;
            refresh();
        }
        break;
    default:
        break;
    }
}

void PieViewScreen::actOnButton(int image)
{
    switch (image) {
    case buttons::byAccount:
    case buttons::byCategory:
    case buttons::byPayee:
        // This relies on the three button images being numbered consecutively, in the order of the
        // Grouping values.
        grouping_ = Grouping(image - buttons::byAccount);
        refresh();
        break;
    case buttons::chartView:
        host().navigate(screens::chartView, NavigationMode::Swap, 0);
        break;
    case buttons::back:
        host().goBack();
        break;
    default:
        break;
    }
}

} // namespace qm::graphs
