/*
 * Edits one line of UTF-16 text with a caret, a selection and sideways scrolling. The selection
 * runs between anchor_ and caret_, in either order, and is empty when they are equal. Pen, keys
 * and typed text alter these offsets or go through replaceSelection, after which changed scrolls
 * the caret into view and invalidates the control. clampOffset and nextBoundary keep offsets off
 * the middle of a surrogate pair, and xOf turns offsets into pixels for painting and for finding
 * the place under the pen.
 */
#include "platform/ui/EditControl.h"

#include "platform/ui/Look.h"

#include <algorithm>

namespace qm::ui {

namespace {

constexpr int padding = 2;

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

EditControl::EditControl(Window& parent, const gfx::Rect& rect, int id, EditBorder border)
    : Window(parent, rect, id)
    , font_(look::systemFont())
    , border_(border)
{
    setBackground(look::window);
}

void EditControl::setText(std::u16string text)
{
    text_ = std::move(text);
    caret_ = anchor_ = int(text_.size());
    changed();
}

void EditControl::setFont(const gfx::Font* font)
{
    font_ = font;
    changed();
}

int EditControl::clampOffset(int offset) const
{
    offset = std::clamp(offset, 0, int(text_.size()));
    // An offset between the halves of a pair moves back before it: with a pair at 0 and 1, offset
    // 1 becomes 0.
    if (offset > 0 && offset < int(text_.size()) && isLowSurrogate(text_[std::size_t(offset)]))
        --offset;
    return offset;
}

void EditControl::setSelection(int anchor, int caret)
{
    anchor_ = clampOffset(anchor);
    caret_ = clampOffset(caret);
    changed();
}

std::u16string EditControl::selectedText() const
{
    const auto [from, to] = std::minmax({anchor_, caret_});
    return text_.substr(std::size_t(from), std::size_t(to - from));
}

// Inserts text as given, without the filtering onText does; with nothing selected it inserts at
// the caret, and an empty text deletes the selection.
void EditControl::replaceSelection(std::u16string_view text)
{
    const auto [from, to] = std::minmax({anchor_, caret_});
    text_.replace(std::size_t(from), std::size_t(to - from), text);
    caret_ = anchor_ = from + int(text.size());
    changed();
}

int EditControl::previousBoundary(int offset) const { return clampOffset(offset - 1); }

int EditControl::nextBoundary(int offset) const
{
    if (offset >= int(text_.size()))
        return offset;
    ++offset;
    if (offset < int(text_.size()) && isLowSurrogate(text_[std::size_t(offset)]))
        ++offset;
    return offset;
}

gfx::Rect EditControl::textArea() const
{
    const int frame = border_ == EditBorder::Line ? 1 : 0;
    return localRect().inflated(-(frame + padding), -frame);
}

int EditControl::xOf(int offset) const
{
    // Measures through literalText, as onPaint draws, so that caret and characters line up.
    return look::textWidth(font_, look::literalText(std::u16string_view(text_).substr(0, std::size_t(offset))));
}

int EditControl::offsetAt(gfx::Point p) const
{
    const int x = p.x - textArea().left + scroll_;
    int best = 0;
    int bestDistance = std::abs(x);
    // Takes the nearest boundary, the earlier one on a tie: with characters 6 wide, x = 9 is 3
    // away from both 6 and 12 and gives offset 1.
    for (int offset = nextBoundary(0); offset <= int(text_.size()); offset = nextBoundary(offset)) {
        const int distance = std::abs(xOf(offset) - x);
        if (distance < bestDistance) {
            best = offset;
            bestDistance = distance;
        }
        // At the end of the text nextBoundary returns the same offset again, so without this the
        // loop would not stop.
        if (offset == int(text_.size()))
            break;
    }
    return best;
}

// Keeps the caret in view after every change, and repaints.
void EditControl::changed()
{
    const int width = std::max(1, textArea().width());
    const int caretX = xOf(caret_);
    // The caret is one pixel wide, so its last place is width - 1: at width 94, a caret at 120
    // scrolls to 27.
    if (caretX - scroll_ > width - 1)
        scroll_ = caretX - width + 1;
    if (caretX < scroll_)
        scroll_ = caretX;
    // Gives back scroll that a shortened text no longer needs, so that deleting at the end does
    // not leave an empty view.
    scroll_ = std::clamp(scroll_, 0, std::max(0, xOf(int(text_.size())) - width + 1));
    invalidate(Erase::Yes);
}

void EditControl::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    if (border_ == EditBorder::Line) {
        painter.setPen(look::frame);
        painter.setNoBrush();
        painter.drawRect(localRect());
    }
    const gfx::Rect area = textArea();
    // Set after the frame is drawn and before the text, which would otherwise run over the frame
    // when scrolled.
    painter.intersectClip(area);
    painter.setFont(font_);
    painter.setTextColor(look::text);
    const int left = area.left - scroll_;
    const gfx::Rect line{left, area.top, left + xOf(int(text_.size())) + 1, area.bottom};
    painter.drawText(look::literalText(text_), line, {gfx::HorizontalAlign::Left, false});

    const int lineHeight = font_ ? font_->lineHeight() : area.height();
    const int top = area.top + (area.height() - lineHeight) / 2;
    if (anchor_ != caret_) {
        const auto [from, to] = std::minmax({anchor_, caret_});
        const int x = left + xOf(from);
        const gfx::Rect selected{x, top, left + xOf(to), top + lineHeight};
        painter.fillRect(selected, look::highlight);
        painter.setTextColor(look::highlightText);
        painter.drawText(look::literalText(selectedText()), {x, area.top, selected.right + 1, area.bottom},
                         {gfx::HorizontalAlign::Left, false});
    }
    if (hasFocus()) {
        const int x = std::min(left + xOf(caret_), area.right - 1);
        painter.fillRect({x, top, x + 1, top + lineHeight}, look::text);
    }
}

void EditControl::onPenDown(gfx::Point p)
{
    setFocus();
    caret_ = anchor_ = offsetAt(p);
    selecting_ = true;
    setCapture();
    changed();
}

void EditControl::onPenMove(gfx::Point p)
{
    if (!selecting_)
        return;
    caret_ = offsetAt(p);
    changed();
}

void EditControl::onPenUp(gfx::Point)
{
    if (!selecting_)
        return;
    selecting_ = false;
    releaseCapture();
}

void EditControl::onDoubleTap(gfx::Point)
{
    setFocus();
    selectAll();
}

void EditControl::onKey(Key key)
{
    const bool selection = anchor_ != caret_;
    const auto [from, to] = std::minmax({anchor_, caret_});
    switch (key) {
    case Key::Left:
        caret_ = anchor_ = selection ? from : previousBoundary(caret_);
        break;
    case Key::Right:
        caret_ = anchor_ = selection ? to : nextBoundary(caret_);
        break;
    case Key::Home:
        caret_ = anchor_ = 0;
        break;
    case Key::End:
        caret_ = anchor_ = int(text_.size());
        break;
    case Key::Backspace:
        // With nothing selected, the character before the caret is selected first; at offset 0
        // that selection is empty and nothing is removed.
        if (!selection)
            anchor_ = previousBoundary(caret_);
        replaceSelection({});
        return;
    case Key::Delete:
        if (!selection)
            anchor_ = nextBoundary(caret_);
        replaceSelection({});
        return;
    default:
        // Enter, Escape and other keys unused here go to the parent, where a Dialog turns those
        // two into commands.
        if (parent())
            parent()->onKey(key);
        return;
    }
    changed();
}

void EditControl::onText(std::u16string_view typed)
{
    // One line: line breaks, tabs and other control characters are not part of it.
    std::u16string text;
    for (char16_t c : typed)
        if (c >= 0x20 && c != 0x7F)
            text += c;
    // Input made up of control characters alone must not delete the selection.
    if (!text.empty())
        replaceSelection(text);
}

void EditControl::onFocusGained(Window*) { invalidate(Erase::Yes); }

void EditControl::onFocusLost(Window*)
{
    selecting_ = false;
    invalidate(Erase::Yes);
}

void EditControl::listItems(std::vector<ScreenItem>& items) const
{
    // Lists the whole text, even what is scrolled out of view.
    if (!text_.empty())
        items.push_back({text_, textArea(), true});
}

} // namespace qm::ui
