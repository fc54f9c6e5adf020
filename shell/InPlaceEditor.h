#pragma once
// The in-place editor: the one real text edit control of the program, laid over a text field
// (a Pane) while the user types into it. The screen host makes it once, hidden, as a child of the
// host window; a screen starts an edit with beginEdit(pane) and the edit ends with endEdit(),
// which the editor also calls itself when it loses the focus, and which every ButtonStrip
// pen-down calls first, so that tapping a command button commits the field.
//
// Ending an edit writes the text, trimmed of white space at both ends, back into the pane, marks
// the pane edited and tells the pane's listener through activate() with the point (0, 0): that
// is how a screen learns that a field was edited. The field is repainted at once, and the editor
// hides until the next beginEdit.
//
// Keys: Enter commits the field; Escape ends the edit leaving the field as it was before it
// (nothing is written back, the listener is not told); Tab commits and then calls onTab with the
// field, so that the screen can move on to its next field.

#include "platform/gfx/Font.h"
#include "platform/ui/EditControl.h"

#include <functional>

namespace qm::shell {

class Pane;

class InPlaceEditor : public ui::EditControl {
public:
    InPlaceEditor(ui::Window& hostWindow, const gfx::Rect& rect, int id);

    // Ends any edit in progress, then edits pane: the control takes the pane's font and text,
    // lies exactly over the pane's text rectangle above every other window of the host, takes
    // the focus and asks for the soft input panel.
    void beginEdit(Pane& pane);
    // Commits the edit in progress, if any, and hides the control.
    void endEdit();
    // Ends the edit in progress without writing its text back, and hides the control.
    void cancelEdit();
    // The pane being edited; null when no edit is in progress.
    Pane* target() const { return target_; }

    // What Tab does after committing the field (that pane); nothing when unset.
    std::function<void(Pane& field)> onTab;

    void onFocusLost(ui::Window* next) override;
    void onKey(ui::Key key) override;

private:
    Pane* target_ = nullptr;
    // Each edit takes the font of its field; between edits the control has its own again.
    const gfx::Font* creationFont_;
};

} // namespace qm::shell
