#pragma once
// A pane made of cell panes that it owns: a button strip, a list, a form. The cells lie on the
// same canvas as the composite, are drawn after it in cell order, and are hit-tested by the
// composite (hitTest) rather than by the canvas.

#include "shell/Pane.h"

#include <memory>
#include <optional>
#include <vector>

namespace qm::shell {

class CompositePane : public Pane {
public:
    // Draws the pane itself when it is visible, then every visible cell that meets the area
    // being painted.
    void draw(gfx::Painter& painter, PaneState state) override;
    // Puts the cells on the canvas too.
    void attach(Canvas* canvas) override;
    void listItems(std::vector<ui::ScreenItem>& items) const override;
    // Replaces the cells by n new default cells (on the pane's canvas).
    virtual void setCellCount(int n);

    int cellCount() const { return int(cells_.size()); }
    // Cell i; null when i is not a cell index.
    Pane* cell(int i) const;
    // The index of the first visible, enabled cell whose bounds contain p; -1 when none.
    int hitTest(gfx::Point p) const;
    // Enables or disables the pane and every cell. Disabling with a colour also makes it the
    // disabled text colour of the pane's style and of every cell's style.
    void setEnabled(bool enable, std::optional<gfx::Color> disabledColor = std::nullopt);

private:
    std::vector<std::unique_ptr<Pane>> cells_;
};

} // namespace qm::shell
