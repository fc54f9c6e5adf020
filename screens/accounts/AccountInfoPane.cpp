// The account totals table: layout rule, looks and texts.

#include "screens/accounts/AccountInfoPane.h"

#include "shell/UiContext.h"

#include <string>

namespace qm::accounts {

namespace {

constexpr gfx::Color cellFill = gfx::rgb(0xFF, 0xFF, 0xF0);
constexpr gfx::Color ruleColour = gfx::rgb(0xC0, 0xB0, 0xA0);
constexpr gfx::Color textColour = gfx::rgb(0x00, 0x00, 0x40);
constexpr gfx::Color negativeColour = gfx::rgb(0xFF, 0x00, 0x00);
constexpr int textInset = 4;
constexpr int headingRow = 0;
constexpr int lineRow = 4;
constexpr int statusHeadingRow = 5;

shell::PaneStyle cellStyle(int font, gfx::HorizontalAlign alignment, gfx::Color text)
{
    shell::PaneStyle s;
    s.backgroundColor = cellFill;
    s.lineColor = ruleColour;
    s.frameKind = shell::frame::edgeRight | shell::frame::edgeBottom;
    s.font = shell::UiContext::current().font(font);
    s.alignment = alignment;
    s.textColor = text;
    s.disabledTextColor = text;
    return s;
}

std::u16string countText(std::uint32_t count)
{
    const std::string digits = std::to_string(count);
    return {digits.begin(), digits.end()};
}

} // namespace

AccountInfoPane::AccountInfoPane()
{
    frameStyle_.solidBackground = false; // a frame of its own and no fill
    frameStyle_.frameKind = shell::frame::rectangle;
    frameStyle_.lineColor = gfx::rgb(0, 0, 0);
    style = &frameStyle_;

    labelStyle_ = cellStyle(0, gfx::HorizontalAlign::Right, textColour);
    headingStyle_ = cellStyle(4, gfx::HorizontalAlign::Centre, textColour);
    negativeStyle_ = cellStyle(0, gfx::HorizontalAlign::Right, negativeColour);
    lineStyle_ = cellStyle(0, gfx::HorizontalAlign::Right, textColour);
    lineStyle_.backgroundColor = ruleColour;

    setCellCount(rowCount * columnCount);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            Pane& c = cellAt(row, column);
            c.enabled = false;
            c.style = row == lineRow                                    ? &lineStyle_
                : row == headingRow || row == statusHeadingRow ? &headingStyle_
                                                               : &labelStyle_;
        }
    }
    cellAt(headingRow, 1).text = u"Current";
    cellAt(headingRow, 2).text = u"Ending";
    cellAt(1, 0).text = u"Date";
    cellAt(2, 0).text = u"Balance";
    cellAt(3, 0).text = u"Transactions";
    cellAt(statusHeadingRow, 0).text = u"Pending";
    cellAt(statusHeadingRow, 1).text = u"Cleared";
    cellAt(statusHeadingRow, 2).text = u"Reconciled";
}

void AccountInfoPane::layOut(const gfx::Rect& paneBounds, const gfx::Rect& paneTextRect)
{
    bounds = paneBounds;
    frameRect = paneBounds;
    textRect = paneTextRect;
    const auto [l, t, r, b] = paneTextRect;
    const int h = (b - t - 2) / 6;
    const int x1 = l + 1 + (r - l - 1) / 3;
    const int x2 = x1 + (r - x1) / 2;
    const int columnEdges[] = {l + 1, x1, x2, r};
    int y = t + 1;
    for (int row = 0; row < rowCount; ++row) {
        const int height = row == lineRow ? 1 : h;
        for (int column = 0; column < columnCount; ++column) {
            Pane& c = cellAt(row, column);
            c.bounds = {columnEdges[column], y, columnEdges[column + 1], y + height};
            c.frameRect = c.bounds;
            const int leftInset = column == 0 ? 0 : textInset;
            c.textRect = {c.bounds.left + leftInset, c.bounds.top, c.bounds.right - textInset, c.bounds.bottom};
        }
        y += height;
    }
}

void AccountInfoPane::setAmount(int row, int column, Amount amount)
{
    Pane& c = cellAt(row, column);
    c.text = FormatAmount(amount);
    c.style = amount < 0 ? &negativeStyle_ : &labelStyle_;
}

void AccountInfoPane::fill(const WindowTotals& totals, CalendarDate lastDate)
{
    cellAt(1, 1).text = FormatShortDate(Today());
    cellAt(1, 2).text = lastDate == 0 ? std::u16string() : FormatShortDate(lastDate);
    setAmount(2, 1, totals.totalInWindow);
    setAmount(2, 2, totals.totalAll);
    cellAt(3, 1).text = countText(totals.countInWindow);
    cellAt(3, 2).text = countText(totals.countAll);
    setAmount(6, 0, totals.pendingInWindow);
    setAmount(6, 1, totals.clearedInWindow);
    setAmount(6, 2, totals.reconciledInWindow);
}

} // namespace qm::accounts
