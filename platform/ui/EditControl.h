#pragma once
// The stock single-line edit control: a text with a caret and a selection, edited by typed text
// and the keys Left, Right, Home, End, Backspace and Delete; a tap places the caret, a drag
// selects, a double tap selects everything. It shows the caret only while it has the focus and
// scrolls its text sideways to keep the caret in view. The text is shown as typed: an "&" is an
// "&". Keys it has no use for (Enter, Escape, Tab, Up, Down) go on to its parent window, so a
// form can take Enter as its OK.

#include "platform/gfx/Font.h"
#include "platform/ui/Window.h"

#include <string>

namespace qm::ui {

enum class EditBorder { None, Line };

class EditControl : public Window {
public:
    EditControl(Window& parent, const gfx::Rect& rect, int id = 0, EditBorder border = EditBorder::Line);

    const std::u16string& text() const { return text_; }
    // Replaces the text; the caret goes to its end with nothing selected.
    void setText(std::u16string text);
    const gfx::Font* font() const { return font_; }
    void setFont(const gfx::Font* font);

    // The selection runs from the anchor to the caret (offsets into the text); they are equal when
    // nothing is selected. Offsets are clamped to the text and never split a surrogate pair.
    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    void setSelection(int anchor, int caret);
    void selectAll() { setSelection(0, int(text_.size())); }
    std::u16string selectedText() const;
    // Puts text in place of the selection (inserts it at the caret when nothing is selected).
    void replaceSelection(std::u16string_view text);

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
    void onPenDown(gfx::Point p) override;
    void onPenMove(gfx::Point p) override;
    void onPenUp(gfx::Point p) override;
    void onDoubleTap(gfx::Point p) override;
    void onKey(Key key) override;
    void onText(std::u16string_view text) override;
    void onFocusGained(Window* previous) override;
    void onFocusLost(Window* next) override;
    void listItems(std::vector<ScreenItem>& items) const override;

private:
    gfx::Rect textArea() const;
    int xOf(int offset) const; // in the text, before scrolling
    int offsetAt(gfx::Point p) const;
    int previousBoundary(int offset) const;
    int nextBoundary(int offset) const;
    int clampOffset(int offset) const;
    void changed();

    std::u16string text_;
    const gfx::Font* font_;
    EditBorder border_;
    int caret_ = 0;
    int anchor_ = 0;
    int scroll_ = 0; // pixels of the text scrolled off to the left
    bool selecting_ = false;
};

} // namespace qm::ui
