#pragma once
// A popup menu: items with identifiers and texts, separators, and checked and greyed states that
// can change after creation. track() shows it at a point in a nested modal loop and returns the
// chosen identifier, or 0 when the user taps outside it; greyed items and separators cannot be
// chosen. The menu is kept inside the device screen.

#include "platform/gfx/Geometry.h"
#include "platform/ui/Window.h"

#include <string>
#include <vector>

namespace qm::ui {

// Where the menu lies relative to the point given to track(): which of its corners (or its
// centre) is placed on the point; BottomCentre puts the middle of its bottom edge there, RightCentre
// the middle of its right edge.
enum class MenuAlign { TopLeft, TopRight, BottomLeft, BottomRight, Centre, BottomCentre, RightCentre };

enum class Checked { No, Yes };

class PopupMenu {
public:
    struct Item {
        int id = 0;
        std::u16string text; // empty: a separator
        bool checked = false;
        bool enabled = true;
    };

    void appendItem(int id, std::u16string text, Checked checked = Checked::No, Enabled enabled = Enabled::Yes);
    void appendSeparator(int id = 0);
    void setChecked(int id, Checked checked);
    void setEnabled(int id, Enabled enabled);
    const std::vector<Item>& items() const { return items_; }
    // The text of item id; empty when the menu has no such item.
    std::u16string textOf(int id) const;

    // Shows the menu over owner's device screen with its corner `align` at p (owner's coordinates)
    // and runs a modal loop until an item is chosen (its id) or the menu is dismissed (0).
    int track(Window& owner, gfx::Point p, MenuAlign align);

private:
    std::vector<Item> items_;
};

} // namespace qm::ui
