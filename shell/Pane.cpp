#include "shell/Pane.h"

#include "platform/gfx/TextLayout.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/Look.h"
#include "shell/Canvas.h"
#include "shell/Picture.h"
#include "shell/Resources.h"

namespace qm::shell {

Pane::~Pane() = default;

const PaneStyle& Pane::effectiveStyle() const
{
    static const PaneStyle defaultStyle;
    return style ? *style : defaultStyle;
}

void Pane::draw(gfx::Painter& painter, PaneState state)
{
    const PaneStyle& s = effectiveStyle();
    if (s.preFill)
        painter.fillRect(bounds, s.preFillColor);
    if (!frameRect.isEmpty())
        drawBackground(painter, s);
    if (text.empty())
        return;
    const gfx::Painter::StateSaver saver(painter);
    if (s.font)
        painter.setFont(s.font);
    painter.setTextBackground(std::nullopt);
    if (!enabled)
        painter.setTextColor(s.disabledTextColor);
    else if (state == PaneState::Highlighted)
        painter.setTextColor(s.highlightTextColor);
    else
        painter.setTextColor(s.textColor);
    painter.drawText(text, textRect, {s.alignment, s.wordWrap, s.overflow});
}

void Pane::drawBackground(gfx::Painter& painter, const PaneStyle& s)
{
    const gfx::Painter::StateSaver saver(painter);
    if (s.solidBackground) {
        painter.setBrush(s.backgroundColor);
    } else {
        painter.setNoBrush();
        if (!picture) {
            Resources& resources = Resources::inUse();
            if (!pictureName.empty())
                picture = resources.cachedPicture(pictureName);
            else if (pictureOffset)
                picture = resources.backgroundPicture();
        }
        if (picture)
            picture->drawPart(painter, pictureOffset.value_or(gfx::Point{}), bounds.topLeft(), bounds.width(),
                              bounds.height());
    }
    painter.setPen(s.lineColor, 1);

    const gfx::Rect& r = frameRect;
    auto fill = [&] {
        if (s.solidBackground)
            painter.fillRect(r, s.backgroundColor);
    };
    switch (s.frameKind) {
    case frame::fill:
        fill();
        break;
    case frame::rectangle:
        painter.drawRect(r);
        break;
    case frame::rounded:
        painter.drawRoundRect(r, s.cornerSize, s.cornerSize);
        break;
    case frame::raised3d:
        fill();
        painter.draw3dFrame(r.inflated(1, 1), s.frameLightColor, s.frameDarkColor);
        break;
    default:
        fill();
        if (s.frameKind & frame::edgeLeft)
            painter.drawLine({r.left, r.top}, {r.left, r.bottom});
        if (s.frameKind & frame::edgeTop)
            painter.drawLine({r.left, r.top}, {r.right, r.top});
        if (s.frameKind & frame::edgeRight)
            painter.drawLine({r.right - 1, r.top}, {r.right - 1, r.bottom});
        if (s.frameKind & frame::edgeBottom)
            painter.drawLine({r.left, r.bottom - 1}, {r.right, r.bottom - 1});
        break;
    }
}

void Pane::attach(Canvas* canvas) { canvas_ = canvas; }

void Pane::invalidate(Update update)
{
    if (!canvas_)
        return;
    canvas_->invalidate(bounds, ui::Erase::No);
    if (update == Update::Now)
        canvas_->update();
}

void Pane::listItems(std::vector<ui::ScreenItem>& items) const
{
    if (text.empty())
        return;
    std::u16string shown = ui::look::shownText(text);
    // A text too wide for its cell is listed as it is drawn, shortened: an amount, or a text that
    // ends with the cut mark.
    const PaneStyle& s = effectiveStyle();
    if (s.font && !s.wordWrap) {
        const std::u32string line = gfx::displayText(text);
        const std::u32string fitted = gfx::fittedLine(line, *s.font, textRect.width(), s.overflow);
        if (fitted != line)
            shown = sys::fromUtf32(fitted);
    }
    items.push_back({std::move(shown), bounds, enabled});
}

gfx::Rect Pane::rectInHost() const
{
    if (!canvas_)
        return {};
    // Bounds are relative to the canvas: a pane at (10, 20) on a canvas at (4, 16) gives (14, 36).
    return bounds.translated(canvas_->rect().topLeft());
}

} // namespace qm::shell
