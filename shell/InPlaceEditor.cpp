/*
 * Lends one edit control to one pane at a time: beginEdit copies the pane's text, font and place
 * into the control, and endEdit or cancelEdit lets the pane go again. target_ marks the edit in
 * progress and is cleared before the steps that can move the focus, since losing the focus calls
 * endEdit too.
 */
#include "shell/InPlaceEditor.h"

#include "platform/sys/AsciiText.h"
#include "platform/ui/InputPanel.h"
#include "shell/Canvas.h"
#include "shell/Pane.h"
#include "shell/PaneListener.h"

#include <utility>

namespace qm::shell {

InPlaceEditor::InPlaceEditor(ui::Window& hostWindow, const gfx::Rect& rect, int id)
    : ui::EditControl(hostWindow, rect, id, ui::EditBorder::None)
    , creationFont_(font())
{
    hide();
}

void InPlaceEditor::beginEdit(Pane& pane)
{
    endEdit();
    target_ = &pane;
    // Placed first, so that the text below scrolls its caret into view at the field's width.
    gfx::Rect area = pane.textRect;
    // The text rectangle is relative to the canvas, the control to the host: x = 10 on a canvas at
    // x = 4 becomes 14.
    if (const Canvas* canvas = pane.canvas())
        area = area.translated(canvas->rect().topLeft());
    setRect(area);
    raise();
    const gfx::Font* paneFont = pane.effectiveStyle().font;
    setFont(paneFont ? paneFont : creationFont_);
    setText(pane.text);
    show();
    setFocus();
    ui::requestInputPanel(ui::InputPanel::Up);
}

void InPlaceEditor::endEdit()
{
    // Taken first: the listener's activate may move the focus, which ends the edit again.
    if (Pane* pane = std::exchange(target_, nullptr)) {
        pane->edited = true;
        pane->text = sys::trimAsciiSpace(text());
        if (PaneListener* listener = pane->listener())
            listener->activate({0, 0}, *pane);
        pane->invalidate(Update::Now);
        setFont(creationFont_);
    }
    hide();
}

void InPlaceEditor::cancelEdit()
{
    // With target_ already null, a focus loss caused by hide() finds nothing to commit.
    Pane* pane = std::exchange(target_, nullptr);
    hide();
    if (pane) {
        pane->invalidate(Update::Now);
        setFont(creationFont_);
    }
}

void InPlaceEditor::onKey(ui::Key key)
{
    // Kept because endEdit clears target_ before onTab needs the field.
    Pane* pane = target_;
    switch (key) {
    case ui::Key::Enter:
        endEdit();
        break;
    case ui::Key::Escape:
        cancelEdit();
        break;
    case ui::Key::Tab:
        endEdit();
        if (pane && onTab)
            onTab(*pane);
        break;
    default:
        ui::EditControl::onKey(key);
        break;
    }
}

void InPlaceEditor::onFocusLost(ui::Window* next)
{
    ui::EditControl::onFocusLost(next);
    endEdit();
}

} // namespace qm::shell
