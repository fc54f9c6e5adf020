#include "platform/ui/ReadOnlyTextBox.h"

#include "platform/gfx/TextLayout.h"
#include "platform/ui/Look.h"

#include <algorithm>

namespace qm::ui {

namespace {

constexpr int padding = 2;

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += char16_t(c);
        return;
    }
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
}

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
    return {1 + padding, 1 + padding, rect().width() - scrollBarWidth - padding, rect().height() - 1 - padding};
}

int ReadOnlyTextBox::lineHeight() const { return font_ ? font_->lineHeight() : 1; }

int ReadOnlyTextBox::visibleLines() const { return std::max(1, textArea().height() / lineHeight()); }

void ReadOnlyTextBox::layOut()
{
    lines_.clear();
    if (font_) {
        const std::u32string shown = gfx::displayText(look::literalText(text_));
        for (const gfx::TextLine& line : gfx::wrapText(shown, *font_, textArea().width())) {
            std::u16string& out = lines_.emplace_back();
            for (std::size_t i = line.begin; i < line.end; ++i)
                appendUtf16(out, shown[i]);
        }
    }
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
    for (int i = top_, y = area.top; i < lineCount() && y < area.bottom; ++i, y += lineHeight())
        painter.drawText(look::literalText(lines_[std::size_t(i)]), {area.left, y, area.right, y + lineHeight()},
                         {gfx::HorizontalAlign::Left, false});
}

void ReadOnlyTextBox::onScroll(Window&, ScrollOrientation, ScrollCode code, int position)
{
    const int page = visibleLines();
    int top = top_;
    switch (code) {
    case ScrollCode::LineUp:
        --top;
        break;
    case ScrollCode::LineDown:
        ++top;
        break;
    case ScrollCode::PageUp:
        top -= page;
        break;
    case ScrollCode::PageDown:
        top += page;
        break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        top = position;
        break;
    case ScrollCode::Top:
        top = 0;
        break;
    case ScrollCode::Bottom:
        top = bar_->maximum();
        break;
    case ScrollCode::EndScroll:
        return;
    }
    top = std::clamp(top, 0, bar_->maximum());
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
