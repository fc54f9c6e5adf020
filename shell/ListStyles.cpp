/*
 * Builds both looks by starting from a default PaneStyle and overwriting chosen fields, so
 * whatever is not assigned keeps that type's default.
 */
#include "shell/ListStyles.h"

#include "shell/UiContext.h"

namespace qm::shell::listStyles {

PaneStyle framedList(gfx::Color fill)
{
    PaneStyle style;
    // Fetched at each call, so the UI context must have started first.
    style.font = UiContext::current().font(0);
    style.frameKind = shell::frame::rectangle;
    style.lineColor = black;
    style.backgroundColor = fill;
    return style;
}

PaneStyle row(gfx::Color fill, gfx::Color ink, gfx::HorizontalAlign alignment)
{
    PaneStyle style;
    style.font = UiContext::current().font(0);
    style.frameKind = shell::frame::edgeRight;
    style.lineColor = ruleColor;
    style.backgroundColor = fill;
    style.textColor = ink;
    style.alignment = alignment;
    return style;
}

} // namespace qm::shell::listStyles
