#pragma once
// The legend under the pie: one row per kept bucket of the pie's graph data, in the pie's order,
// with the slice's colour, the account's, category's or payee's name, the amount and its share of
// the pie ("25.50%", or "NA" for a bucket the pie has no slice for, whose colour is black). Seven
// rows show at a time; with more buckets the host's scroll bar A lies along the right edge with a
// range of 0 .. buckets - 7, so that the last position shows the last bucket in the bottom row.
// Taps on rows are taken and change nothing.
//
// Columns: the colour swatch (12 pixels, its colour 2 pixels in from the cell's edges), the name
// (110), the amount (54) and the share (42); the rightmost 12 pixels are the scroll bar's.

#include "graphs/GraphData.h"
#include "shell/ListPane.h"
#include "shell/PaneStyle.h"

#include <array>

namespace qm::graphs {

class PieLegend : public shell::ListPane {
public:
    static constexpr int rowCount = 7;

    // The legend at bounds on its canvas, with its rows inside cellArea, showing data's buckets.
    PieLegend(GraphData& data, const gfx::Rect& bounds, const gfx::Rect& cellArea);

    void reload(shell::Repaint repaint) override;

protected:
    bool fillRecord(int record, int row) override;
    void styleRow(int row) override;

private:
    GraphData& data_;
    shell::PaneStyle legendLook_;
    shell::PaneStyle nameLook_;
    shell::PaneStyle figureLook_;
    std::array<shell::PaneStyle, rowCount> swatchLooks_;
};

} // namespace qm::graphs
