// The transaction lists' cell looks.

#include "screens/transactions/TransactionRowLooks.h"

#include "shell/UiContext.h"

namespace qm::transactions {

namespace {

// Prepares the cell looks of the transaction lists once, in the constructor, so that drawing a row
// only has to pick one. Header cells have one look per column; body cells have one per column for
// each pairing of line and selection. The same index serves lines_ and negative_, which keeps the
// two parallel. cellStyle takes its font from the current UiContext, so that must exist before an
// object is constructed.
constexpr gfx::Color black = gfx::rgb(0, 0, 0);
constexpr gfx::Color red = gfx::rgb(0xFF, 0x00, 0x00);
constexpr gfx::Color ruleColour = gfx::rgb(0xD0, 0xC8, 0xB0);
constexpr gfx::Color headerFill = gfx::rgb(0xC0, 0xC0, 0xC0);
constexpr gfx::Color firstLineFill = gfx::rgb(0xC0, 0xFF, 0xC0);
constexpr gfx::Color secondLineFill = gfx::rgb(0xFF, 0xFF, 0xFF);
constexpr gfx::Color selectedFill = gfx::rgb(0x00, 0xC0, 0xFF);

constexpr int rightRule = shell::frame::edgeRight;
constexpr int rightAndBottomRules = shell::frame::edgeRight | shell::frame::edgeBottom;

// Blank rows are disabled cells; they keep the look of an empty line.
shell::PaneStyle cellStyle(gfx::Color fill, gfx::Color text, int rules, gfx::HorizontalAlign alignment)
{
    shell::PaneStyle s;
    s.backgroundColor = fill;
    s.textColor = text;
    s.disabledTextColor = text;
    s.lineColor = ruleColour;
    s.frameKind = rules;
    s.alignment = alignment;
    s.font = shell::UiContext::current().font(0);
    return s;
}

} // namespace

TransactionRowLooks::TransactionRowLooks(std::vector<gfx::HorizontalAlign> headerAlignments,
                                         std::vector<gfx::HorizontalAlign> rowAlignments)
{
    for (const gfx::HorizontalAlign alignment : headerAlignments)
        header_.push_back(cellStyle(headerFill, black, rightAndBottomRules, alignment));
    for (const LineLook look : {LineLook::First, LineLook::Second}) {
        // Only the second line has a bottom rule, so the two lines of a record read as one block.
        const int rules = look == LineLook::First ? rightRule : rightAndBottomRules;
        for (const Selection selection : {Selection::No, Selection::Yes}) {
            // Selection wins over the line: a selected first or second line gets selectedFill, and
            // only unselected ones differ.
            const gfx::Color fill = selection == Selection::Yes ? selectedFill
                : look == LineLook::First                       ? firstLineFill
                                                                : secondLineFill;
            const std::size_t i = index(look, selection);
            // The order of rowAlignments becomes the column order.
            for (const gfx::HorizontalAlign alignment : rowAlignments)
                lines_[i].push_back(cellStyle(fill, black, rules, alignment));
            // One look per pairing, not per column: it is right-aligned whatever rowAlignments
            // says.
            negative_[i] = cellStyle(fill, red, rules, gfx::HorizontalAlign::Right);
        }
    }
}

} // namespace qm::transactions
