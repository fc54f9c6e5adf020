/*
 * Wraps a text into lines and shows the stretch of them that starts at top_. A change of text or
 * font goes through layOut(), which rebuilds the lines and then the bar's range, page and
 * position. The bar only reports what the user did; onScroll() works out the new top line and
 * moves both the text and the bar.
 */
#include "platform/ui/ReadOnlyTextBox.h"

#include "platform/gfx/TextLayout.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/Look.h"

#include <algorithm>

namespace qm::ui {

namespace {

constexpr int padding = 2;

} // namespace

ReadOnlyTextBox::ReadOnlyTextBox(Window& parent, const gfx::Rect& rect, int id)
    : Window(parent, rect, id)
    , font_(look::systemFont())
{
    setBackground(look::window);
    bar_ = std::make_unique<ScrollBar>(
        *this, gfx::Rect{rect.width() - scrollBarWidth, 0, rect.width(), rect.height()}, ScrollOrientation::Vertical);
}

void ReadOnlyTextBox::setText(std::u16string text)
{
    text_ = std::move(text);
    top_ = 0;
    layOut();
}

void ReadOnlyTextBox::setFont(const gfx::Font* font)
{
    font_ = font;
    layOut();
}

gfx::Rect ReadOnlyTextBox::textArea() const
{
    // The frame takes a pixel at the left, top and bottom; in a box 100 by 60 the text runs from 3
    // to 85 across and 3 to 57 down.
    return {1 + padding, 1 + padding, rect().width() - scrollBarWidth - padding, rect().height() - 1 - padding};
}

// The 1 without a font keeps visibleLines() from dividing by zero.
int ReadOnlyTextBox::lineHeight() const { return font_ ? font_->lineHeight() : 1; }

int ReadOnlyTextBox::visibleLines() const { return std::max(1, textArea().height() / lineHeight()); }

void ReadOnlyTextBox::layOut()
{
    lines_.clear();
    if (font_) {
        const std::u32string shown = gfx::displayText(look::literalText(text_));
        for (const gfx::TextLine& line : gfx::wrapText(shown, *font_, textArea().width()))
            lines_.push_back(sys::fromUtf32(std::u32string_view(shown).substr(line.begin, line.end - line.begin)));
    }
    // The last top line that still fills the box: 10 lines with 4 visible give 6, and a text that
    // fits gives 0. top_ is clamped to it because a new font can shorten the list.
    const int last = std::max(0, lineCount() - visibleLines());
    top_ = std::clamp(top_, 0, last);
    bar_->setRange(0, last, Redraw::No);
    bar_->setPage(visibleLines(), Redraw::No);
    bar_->setPosition(top_);
    invalidate(Erase::Yes);
}

void ReadOnlyTextBox::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    painter.setPen(look::frame);
    painter.setNoBrush();
    painter.drawRect({0, 0, rect().width() - scrollBarWidth + 1, rect().height()});
    const gfx::Rect area = textArea();
    painter.intersectClip(area);
    painter.setFont(font_);
    painter.setTextColor(look::text);
    // Also draws a last line that fits only in part, cut off by the clip, while listItems() leaves
    // it out.
    for (int i = top_, y = area.top; i < lineCount() && y < area.bottom; ++i, y += lineHeight())
        painter.drawText(look::literalText(lines_[std::size_t(i)]), {area.left, y, area.right, y + lineHeight()},
                         {gfx::HorizontalAlign::Left, false});
}

void ReadOnlyTextBox::onScroll(Window&, ScrollOrientation, ScrollCode code, int position)
{
    const int top = bar_->steppedPosition(code, position);
    if (top == top_)
        return;
    top_ = top;
    bar_->setPosition(top_);
    invalidate(textArea(), Erase::Yes);
}

void ReadOnlyTextBox::listItems(std::vector<ScreenItem>& items) const
{
    const gfx::Rect area = textArea();
    for (int i = top_, y = area.top; i < lineCount() && y + lineHeight() <= area.bottom; ++i, y += lineHeight())
        if (!lines_[std::size_t(i)].empty())
            items.push_back({lines_[std::size_t(i)], {area.left, y, area.right, y + lineHeight()}, true});
}

} // namespace qm::ui
