// The transaction lists' cell looks.

#include "shell/widgets/TransactionRowLooks.h"

#include "shell/Looks.h"

namespace qm::shell {

namespace {

namespace looks = shell::looks;

// Builds every cell look once, at construction, for each pairing of line look and selection. Lists
// then take pointers to these shared looks instead of making their own, so selecting a row only
// swaps pointers.
constexpr int rightRule = shell::frame::edgeRight;
constexpr int rightAndBottomRules = shell::frame::edgeRight | shell::frame::edgeBottom;

} // namespace

// Blank rows are disabled cells; they keep the look of an empty line (WhenDisabled::AsEnabled).
TransactionRowLooks::TransactionRowLooks(std::vector<gfx::HorizontalAlign> headerAlignments,
                                         std::vector<gfx::HorizontalAlign> rowAlignments)
{
    for (const gfx::HorizontalAlign alignment : headerAlignments)
        header_.push_back(looks::cell({.fill = looks::headerGrey, .alignment = alignment, .rules = rightAndBottomRules}));
    // The line look decides the rules and the selection overrides the fill, so a selected line
    // keeps its own rules.
    for (const LineLook look : {LineLook::First, LineLook::Second}) {
        const int rules = look == LineLook::First ? rightRule : rightAndBottomRules;
        for (const Selection selection : {Selection::No, Selection::Yes}) {
            const gfx::Color fill = selection == Selection::Yes ? looks::registerSelectedFill
                : look == LineLook::First                       ? looks::paleGreen
                                                                : looks::white;
            // Slots run 0 to 3: Second with Yes gives 1 * 2 + 1 = 3.
            const std::size_t i = index(look, selection);
            // Looks are pushed in column order, so a column number indexes them directly and must
            // be below the number of alignments given.
            for (const gfx::HorizontalAlign alignment : rowAlignments)
                lines_[i].push_back(looks::cell({.fill = fill, .alignment = alignment, .rules = rules}));
            negative_[i] = looks::cell(
                {.fill = fill, .ink = looks::red, .alignment = gfx::HorizontalAlign::Right, .rules = rules});
        }
    }
}

} // namespace qm::shell
