/*
 * Seven rows of cells are laid out once in the constructor and refilled from graph data that the
 * legend refers to but does not own. reload fits the host's scroll bar to the bucket count and
 * refills the rows; fillRecord turns one bucket into a row's texts and swatch colour. Colours are
 * read from the buckets, so they have to be assigned there before a reload.
 */
#include "graphs/screens/PieLegend.h"

#include "graphs/ChartKinds.h"
#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"

namespace qm::graphs {

namespace {

namespace looks = shell::looks;

constexpr int swatchColumn = 0;
constexpr int nameColumn = 1;
constexpr int amountColumn = 2;
constexpr int shareColumn = 3;
// The widths add up to 218, which leaves 12 of the 230 pixels between legendCells' edges for the
// scroll bar.
constexpr int columnWidths[] = {12, 110, 54, 42};
constexpr int rowHeight = 12;

} // namespace

PieLegend::PieLegend(GraphData& data, const gfx::Rect& at, const gfx::Rect& cellArea)
    : data_(data)
{
    legendLook_ = looks::cell({.fill = looks::paleYellow,
                               .rules = shell::frame::edgeLeft | shell::frame::edgeRight | shell::frame::edgeBottom,
                               .rule = looks::black});
    nameLook_ = looks::cell({.fill = looks::paleYellow, .rules = shell::frame::fill});
    figureLook_ = looks::cell({.fill = looks::paleYellow, .alignment = gfx::HorizontalAlign::Right, .rules = shell::frame::fill});
    // Each row owns its swatch style because its colour changes with the bucket shown; names and
    // figures share one style each.
    for (shell::PaneStyle& swatch : swatchLooks_)
        swatch.backgroundColor = looks::paleYellow;

    style = &legendLook_;
    bounds = frameRect = at;
    textRect = cellArea;
    listListener().setVerticalScrollBar(shell::Screen::host().scrollBarA());
    setGrid(rowCount, int(std::size(columnWidths)), 1);
    for (int r = 0; r < rowCount; ++r)
        setRowHeight(r, rowHeight);
    for (int c = 0; c < columns(); ++c)
        setColumnWidth(c, columnWidths[c]);
    finishLayout();
    for (int r = 0; r < rowCount; ++r) {
        shell::Pane& swatch = *cellAt(r, swatchColumn);
        swatch.frameRect = swatch.bounds.inflated(-2, -2);
        swatch.style = &swatchLooks_[std::size_t(r)];
        cellAt(r, nameColumn)->style = &nameLook_;
        cellAt(r, amountColumn)->style = &figureLook_;
        cellAt(r, shareColumn)->style = &figureLook_;
    }
}

void PieLegend::reload(shell::Repaint repaint)
{
    const int n = int(data_.bucketCount());
    // Without a bar or a canvas the rows are still filled.
    if (ui::ScrollBar* bar = listListener().verticalScrollBar(); bar && canvas()) {
        bar->setParent(*canvas());
        if (n > rowCount) {
            bar->setRect(gfx::Rect::fromSize(bounds.right - scrollBarWidth, bounds.top, scrollBarWidth, bounds.height()));
            bar->show();
            // Only the last of these calls redraws, once range, page and position agree.
            bar->setRange(0, n - rowCount, ui::Redraw::No);
            bar->setPage(1, ui::Redraw::No);
            bar->setPosition(top, ui::Redraw::Yes);
        } else {
            bar->hide();
        }
    }
    fillRows();
    if (repaint == shell::Repaint::Yes)
        invalidate(shell::Update::Later);
}

bool PieLegend::fillRecord(int record, int row)
{
    // A negative record is caught before the cast, which would turn it into a huge index.
    const GraphBucket* bucket = record < 0 ? nullptr : data_.bucketAt(std::size_t(record));
    if (!bucket)
        return false;
    const bool shared = bucket->state & bucketHasShare;
    cellAt(row, nameColumn)->text = entityName(*bucket);
    cellAt(row, amountColumn)->text = FormatAmount(bucket->net);
    // The share is a fraction of one: 0.125 becomes 12.5 before formatting.
    cellAt(row, shareColumn)->text = shared ? FormatAmount(bucket->share * 100) + u"%" : u"NA";
    swatchLooks_[std::size_t(row)].backgroundColor = shared ? gfx::Color::fromPixel(bucket->colour) : looks::black;
    return true;
}

// fillRecord leaves the swatch untouched when there is no bucket, so a disabled row gets the
// background colour here; otherwise an earlier bucket's colour would stay.
void PieLegend::styleRow(int row)
{
    // A row's looks do not follow the selection: a tap on the legend changes nothing.
    if (!cellAt(row, nameColumn)->enabled)
        swatchLooks_[std::size_t(row)].backgroundColor = looks::paleYellow;
}

} // namespace qm::graphs
