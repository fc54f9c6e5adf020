/*
 * Supplies the controls' shared fonts, text measures and button drawing. Text passes through
 * gfx::displayText before it is measured, and drawButton uses the two measures to choose between
 * one line and a wrapped block. shownText and literalText treat the doubled "&" in opposite
 * directions.
 */
#include "platform/ui/Look.h"

#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <memory>

namespace qm::ui::look {

const gfx::Font* systemFont()
{
    // Created on the first call and kept until the program ends; a null result is kept too,
    // without another try.
    static const std::unique_ptr<gfx::Font> font = gfx::Font::create("Tahoma", systemFontTenths, gfx::FontWeight::Normal);
    return font.get();
}

const gfx::Font* boldSystemFont()
{
    static const std::unique_ptr<gfx::Font> font = gfx::Font::create("Tahoma", systemFontTenths, gfx::FontWeight::Bold);
    return font.get();
}

int textWidth(const gfx::Font* font, std::u16string_view text)
{
    return font ? font->textWidth(gfx::displayText(text)) : 0;
}

int wrappedHeight(const gfx::Font* font, std::u16string_view text, int width)
{
    if (!font)
        return 0;
    return int(gfx::wrapText(gfx::displayText(text), *font, width).size()) * font->lineHeight();
}

std::u16string shownText(std::u16string_view text)
{
    std::u16string shown;
    shown.reserve(text.size());
    // A pair gives one "&" and a lone one stays: "A&&B" becomes "A&B", and "&&&" becomes "&&".
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&')
            ++i;
    }
    return shown;
}

std::u16string literalText(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        out += c;
        if (c == u'&')
            out += u'&';
    }
    return out;
}

void drawButton(gfx::Painter& painter, const gfx::Rect& r, std::u16string_view label, Held held, Enabled enabled,
                const gfx::Font* font)
{
    const gfx::Painter::StateSaver saver(painter);
    painter.setPen(frame);
    painter.setBrush(held == Held::Yes ? highlight : face);
    painter.drawRect(r);
    painter.setFont(font);
    painter.setTextColor(enabled == Enabled::No ? greyText : held == Held::Yes ? highlightText : text);
    const gfx::Rect inside = r.inflated(-2, -1);
    if (textWidth(font, label) <= inside.width()) {
        painter.drawText(label, inside, {gfx::HorizontalAlign::Centre, false});
        return;
    }
    const int height = wrappedHeight(font, label, inside.width());
    // Text 10 pixels high in 18 starts 4 below the top; text 22 high would give -2, so it starts
    // at the top instead.
    const int top = inside.top + std::max(0, (inside.height() - height) / 2);
    painter.drawText(label, {inside.left, top, inside.right, inside.bottom}, {gfx::HorizontalAlign::Centre, true});
}

} // namespace qm::ui::look
