/*
 * Tracks a press through two flags, held_ for a pen that went down here and over_ for whether it
 * is still inside, and tells the parent when it lifts inside.
 */
#include "platform/ui/PushButton.h"

#include "platform/ui/Look.h"

namespace qm::ui {

PushButton::PushButton(Window& parent, const gfx::Rect& rect, int id, std::u16string label)
    : Window(parent, rect, id)
    , label_(std::move(label))
    , font_(look::systemFont())
{
    setBackground(look::face);
}

void PushButton::setLabel(std::u16string label)
{
    label_ = std::move(label);
    invalidate(Erase::Yes);
}

void PushButton::setFont(const gfx::Font* font)
{
    font_ = font;
    invalidate(Erase::Yes);
}

void PushButton::setEnabled(Enabled enabled)
{
    enabled_ = enabled;
    invalidate(Erase::Yes);
}

void PushButton::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    look::drawButton(painter, localRect(), label_, held_ && over_ ? look::Held::Yes : look::Held::No, enabled_, font_);
}

void PushButton::onPenDown(gfx::Point)
{
    if (!isEnabled())
        return;
    held_ = over_ = true;
    // With the capture, moves and the pen-up outside the button still arrive here; without it a
    // press dragged out could stay held.
    setCapture();
    invalidate(Erase::No);
}

void PushButton::onPenMove(gfx::Point p)
{
    if (!held_ || over_ == localRect().contains(p))
        return;
    over_ = !over_;
    invalidate(Erase::No);
}

void PushButton::onPenUp(gfx::Point p)
{
    if (!held_)
        return;
    // The press is cleared and the capture released before the parent hears of it, and onCommand
    // comes last, so nothing here touches the button after the parent's handler.
    held_ = over_ = false;
    releaseCapture();
    invalidate(Erase::No);
    if (localRect().contains(p) && parent())
        parent()->onCommand(id());
}

void PushButton::onCaptureLost(Window*)
{
    held_ = over_ = false;
    invalidate(Erase::No);
}

void PushButton::listItems(std::vector<ScreenItem>& items) const
{
    items.push_back({look::shownText(label_), localRect(), isEnabled()});
}

} // namespace qm::ui
