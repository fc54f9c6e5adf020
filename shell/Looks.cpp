#include "shell/Looks.h"

#include "shell/Resources.h"

namespace qm::shell::looks {

namespace {

const gfx::Font* font(int index) { return Resources::inUse().font(index); }

} // namespace

PaneStyle cell(const CellLook& look)
{
    // With AsEnabled, red ink stays (255, 0, 0) on a disabled pane; with Grey it becomes (128,
    // 128, 128).
    return {
        .backgroundColor = look.fill,
        .lineColor = look.rule,
        .textColor = look.ink,
        .disabledTextColor = look.whenDisabled == WhenDisabled::AsEnabled ? look.ink : greyText,
        .font = font(look.font),
        .frameKind = look.rules,
        .alignment = look.alignment,
    };
}

PaneStyle tableCell(gfx::Color fill, gfx::Color ink, int fontIndex, gfx::HorizontalAlign alignment)
{
    return cell({.fill = fill, .ink = ink, .alignment = alignment, .rules = frame::edgeRight | frame::edgeBottom,
                 .rule = tableRule, .font = fontIndex});
}

PaneStyle text(gfx::Color ink, int fontIndex, gfx::HorizontalAlign alignment)
{
    return {.textColor = ink, .solidBackground = false, .font = font(fontIndex), .alignment = alignment};
}

PaneStyle framed(gfx::Color fill, gfx::Color line)
{
    return {.backgroundColor = fill, .lineColor = line, .font = font(0), .frameKind = frame::rectangle};
}

PaneStyle outline(gfx::Color line)
{
    return {.lineColor = line, .solidBackground = false, .frameKind = frame::rectangle};
}

PaneStyle listRow(gfx::Color fill, gfx::Color ink, gfx::HorizontalAlign alignment)
{
    // Rules, rule colour and font stay at CellLook's defaults: right edge, listRule, font 0.
    return cell({.fill = fill, .ink = ink, .alignment = alignment, .whenDisabled = WhenDisabled::Grey});
}

PaneStyle formValue(gfx::Color ink, int fontIndex, gfx::HorizontalAlign alignment)
{
    return cell({.fill = white, .ink = ink, .alignment = alignment, .rules = frame::rectangle, .rule = black,
                 .font = fontIndex, .whenDisabled = WhenDisabled::Grey});
}

} // namespace qm::shell::looks
