// The account totals table: layout rule, looks and texts.

#include "screens/accounts/AccountInfoPane.h"

#include "shell/Looks.h"

#include <string>

namespace qm::accounts {

namespace {

namespace looks = shell::looks;

// Builds a fixed grid of cells, sets their headings and first looks in the constructor, places
// them in layOut() and writes the values in fill(). The constructor sizes the grid before anything
// else touches it, because cellAt() dereferences the cell without a check. layOut() sets only
// rectangles and fill() only texts and styles, so they can run in either order. Neither asks for a
// repaint itself.
constexpr int textInset = 4;
constexpr int headingRow = 0;
constexpr int lineRow = 4;
constexpr int statusHeadingRow = 5;


// The digits are plain ASCII, so widening each char to one char16_t gives valid UTF-16.
std::u16string countText(std::uint32_t count)
{
    const std::string digits = std::to_string(count);
    return {digits.begin(), digits.end()};
}

} // namespace

AccountInfoPane::AccountInfoPane()
{
    frameStyle_ = looks::outline();
    style = &frameStyle_;

    labelStyle_ = looks::tableCell(looks::totalsFill, looks::nightBlue, 0, gfx::HorizontalAlign::Right);
    headingStyle_ = looks::tableCell(looks::totalsFill, looks::nightBlue, 4, gfx::HorizontalAlign::Centre);
    negativeStyle_ = looks::tableCell(looks::totalsFill, looks::red, 0, gfx::HorizontalAlign::Right);
    lineStyle_ = labelStyle_;
    // Row 4 is laid out one pixel high, so its fill colour alone draws the dividing line.
    lineStyle_.backgroundColor = looks::tableRule;

    setCellCount(rowCount * columnCount);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            Pane& c = cellAt(row, column);
            c.enabled = false;
            // Cells hold pointers to styles inside this object, so a copied pane would still point
            // at the styles of the first one.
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
    // Six text rows share the height left after one pixel at the top and one for the line. For the
    // text rectangle {1, 1, 217, 87}, h is 84 / 6 = 14 and the column edges are 2, 73, 145 and
    // 217. A remainder of the division stays empty at the bottom.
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
    // Set on each call, so a cell that was red for -5 goes back to the ordinary look at 0 or
    // above.
    c.style = amount < 0 ? &negativeStyle_ : &labelStyle_;
}

void AccountInfoPane::fill(const WindowTotals& totals, CalendarDate lastDate)
{
    cellAt(1, 1).text = FormatShortDate(Today());
    // The empty text also clears a date left by an earlier fill().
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
