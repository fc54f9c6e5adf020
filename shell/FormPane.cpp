/*
 * Builds a framed form whose cells exist from construction on, so that derived forms only place
 * and style their label and value pairs.
 */
#include "shell/FormPane.h"

#include "shell/Looks.h"

namespace qm::shell {

FormPane::FormPane(gfx::Size size, int cellCount)
    : frameStyle_(looks::outline())
{
    style = &frameStyle_;
    bounds = frameRect = {0, 0, size.width, size.height};
    textRect = bounds.inflated(-1, -1);
    setCellCount(cellCount);
}

// label + 1 must be a cell of the form too, and both styles must outlive the cells that point to
// them.
void FormPane::layOutRow(int label, std::u16string_view text, const FormRow& place, PaneStyle& labelStyle,
                         PaneStyle& valueStyle)
{
    Pane& labelCell = *cell(label);
    Pane& valueCell = *cell(label + 1);
    layOutFormRow(labelCell, valueCell, place);
    labelCell.style = &labelStyle;
    labelCell.text = text;
    valueCell.style = &valueStyle;
}

} // namespace qm::shell
