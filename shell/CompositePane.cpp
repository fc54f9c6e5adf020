/*
 * Builds a pane from cells it owns and passes drawing, the canvas and the enabled state on to
 * them. Visibility is not passed on: a hidden composite still draws and lists its visible cells.
 * setCellCount() destroys the old cells, so a pointer from cell() must not be kept across it.
 */
#include "shell/CompositePane.h"

namespace qm::shell {

void CompositePane::draw(gfx::Painter& painter, PaneState state)
{
    if (visible)
        Pane::draw(painter, state);
    const gfx::Rect area = painter.clipRect();
    for (const std::unique_ptr<Pane>& c : cells_)
        if (c->visible && c->bounds.intersects(area))
            c->draw(painter, state);
}

void CompositePane::attach(Canvas* canvas)
{
    Pane::attach(canvas);
    for (const std::unique_ptr<Pane>& c : cells_)
        c->attach(canvas);
}

void CompositePane::listItems(std::vector<ui::ScreenItem>& items) const
{
    // Later cells are drawn over earlier ones, and every cell over the pane itself.
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if ((*it)->visible)
            (*it)->listItems(items);
    if (visible)
        Pane::listItems(items);
}

void CompositePane::setCellCount(int n)
{
    cells_.clear();
    for (int i = 0; i < n; ++i) {
        cells_.push_back(std::make_unique<Pane>());
        // New cells join the canvas the composite is on now; attach() passes on later changes.
        cells_.back()->attach(canvas());
    }
}

Pane* CompositePane::cell(int i) const
{
    if (i < 0 || i >= cellCount())
        return nullptr;
    return cells_[std::size_t(i)].get();
}

int CompositePane::hitTest(gfx::Point p) const
{
    for (int i = 0; i < cellCount(); ++i) {
        const Pane& c = *cells_[std::size_t(i)];
        // Where cells overlap, the lowest index wins.
        if (c.visible && c.enabled && c.bounds.contains(p))
            return i;
    }
    return -1;
}

void CompositePane::setEnabled(bool enable, std::optional<gfx::Color> disabledColor)
{
    enabled = enable;
    for (const std::unique_ptr<Pane>& c : cells_)
        c->enabled = enable;
    if (enable || !disabledColor)
        return;
    // Styles are referred to, not owned, so the colour also reaches other panes that share them,
    // and enabling again leaves it in place.
    if (style)
        style->disabledTextColor = *disabledColor;
    for (const std::unique_ptr<Pane>& c : cells_)
        if (c->style)
            c->style->disabledTextColor = *disabledColor;
}

} // namespace qm::shell
