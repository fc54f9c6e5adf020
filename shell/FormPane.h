#pragma once
// A form: a composite pane framed in black without a fill, whose cells are rows of a label and a
// value (layOutFormRow) and whatever else a form adds (drop arrows, a second label and value on a
// row). The edit screens' forms derive from it and say what their rows are:
//   AccountFormPane() : FormPane({232, 106}, cellCount)
//   { layOutRow(nameLabel, u"Name", {.row = 0, .valueLeft = 73}, labelStyle_, valueStyle_); ... }

#include "platform/gfx/Geometry.h"
#include "shell/CompositePane.h"
#include "shell/PaneStyle.h"
#include "shell/ScreenLayout.h"

#include <string_view>

namespace qm::shell {

class FormPane : public CompositePane {
protected:
    // A form of size at (0, 0) with cellCount default cells.
    FormPane(gfx::Size size, int cellCount);

    // Makes cell `label` the label showing text and cell label + 1 its value, at place.
    void layOutRow(int label, std::u16string_view text, const FormRow& place, PaneStyle& labelStyle,
                   PaneStyle& valueStyle);

private:
    PaneStyle frameStyle_;
};

} // namespace qm::shell
