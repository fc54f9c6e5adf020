#pragma once
// The looks of the transaction lists' cells: the grey header, and for a transaction's line the
// green first-line look (a rule on the right) or the white second-line look (rules on the right
// and at the bottom), each also selected (filled light blue), with amounts below zero in red.
// The register gives its two lines of a transaction the two looks; the one-line list alternates
// them by the transaction's position.

#include "shell/PaneStyle.h"
#include "platform/gfx/Geometry.h"

#include <vector>

namespace qm::shell {

enum class LineLook { First = 0, Second = 1 };
enum class Selection { No, Yes };

class TransactionRowLooks {
public:
    // One alignment per column, for the header cells and for the transactions' cells.
    TransactionRowLooks(std::vector<gfx::HorizontalAlign> headerAlignments,
                        std::vector<gfx::HorizontalAlign> rowAlignments);

    shell::PaneStyle* header(int column) { return &header_[std::size_t(column)]; }
    shell::PaneStyle* line(LineLook look, Selection selection, int column)
    {
        return &lines_[index(look, selection)][std::size_t(column)];
    }
    // A right-aligned amount below zero.
    shell::PaneStyle* negative(LineLook look, Selection selection) { return &negative_[index(look, selection)]; }

private:
    static std::size_t index(LineLook look, Selection selection)
    {
        return std::size_t(look) * 2 + (selection == Selection::Yes ? 1 : 0);
    }

    std::vector<shell::PaneStyle> header_;
    std::vector<shell::PaneStyle> lines_[4];
    shell::PaneStyle negative_[4];
};

} // namespace qm::shell
