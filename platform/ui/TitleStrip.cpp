/*
 * Paints a title bar with an optional button and turns a press on that button into a callback.
 * onDone_ doubles as the sign that the button exists: painting, hit testing and listItems depend
 * on it, directly or through doneRect. A press runs from onPenDown, which takes the capture, to
 * onPenUp, with held_ and over_ as its state between the calls.
 */
#include "platform/ui/TitleStrip.h"

#include "platform/ui/Look.h"

namespace qm::ui {

namespace {
constexpr std::u16string_view doneText = u"OK";
constexpr int doneWidth = 30;
} // namespace

TitleStrip::TitleStrip(Window& parent)
    : Window(parent, {0, 0, parent.rect().width(), height})
{
    setBackground(look::highlight);
}

void TitleStrip::setTitle(std::u16string title)
{
    title_ = std::move(title);
    invalidate(Erase::Yes);
}

void TitleStrip::showDoneButton(std::function<void()> onDone)
{
    onDone_ = std::move(onDone);
    invalidate(Erase::Yes);
}

void TitleStrip::hideDoneButton()
{
    onDone_ = {};
    held_ = over_ = false;
    invalidate(Erase::Yes);
}

gfx::Rect TitleStrip::doneRect() const
{
    if (!onDone_)
        return {};
    // On a strip 240 wide the button spans x 206 to 236 and y 4 to 22.
    return {rect().width() - doneWidth - 4, 4, rect().width() - 4, height - 4};
}

void TitleStrip::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    painter.fillRect(localRect(), look::highlight);
    painter.setFont(look::boldSystemFont());
    painter.setTextColor(look::highlightText);
    const int right = onDone_ ? doneRect().left - 4 : rect().width() - 6;
    painter.drawText(title_, {6, 0, right, height}, {gfx::HorizontalAlign::Left, false});
    if (!onDone_)
        return;
    // Sliding off the button while holding shows it released again, as lifting there does nothing.
    const bool pressed = held_ && over_;
    painter.setPen(look::highlightText);
    pressed ? painter.setBrush(look::highlightText) : painter.setNoBrush();
    painter.drawRoundRect(doneRect(), 6, 6);
    painter.setTextColor(pressed ? look::highlight : look::highlightText);
    painter.drawText(doneText, doneRect(), {gfx::HorizontalAlign::Centre, false});
}

void TitleStrip::onPenDown(gfx::Point p)
{
    held_ = over_ = doneRect().contains(p);
    if (!held_)
        return;
    setCapture();
    invalidate(doneRect(), Erase::Yes);
}

void TitleStrip::onPenMove(gfx::Point p)
{
    // Repaints only when the pen crosses the button's edge, not on each move.
    if (!held_ || over_ == doneRect().contains(p))
        return;
    over_ = !over_;
    invalidate(doneRect(), Erase::Yes);
}

void TitleStrip::onPenUp(gfx::Point p)
{
    if (!held_)
        return;
    // The press is ended and the repaint requested before the callback, because the strip's
    // members must not be touched after it.
    held_ = over_ = false;
    releaseCapture();
    invalidate(doneRect(), Erase::Yes);
    // A copy, since closing a dialog may take this strip down with it.
    if (const std::function<void()> done = onDone_; done && doneRect().contains(p))
        done();
}

void TitleStrip::listItems(std::vector<ScreenItem>& items) const
{
    if (!title_.empty())
        items.push_back({look::shownText(title_), {6, 0, onDone_ ? doneRect().left - 4 : rect().width() - 6, height}, true});
    if (onDone_)
        items.push_back({std::u16string(doneText), doneRect(), true});
}

} // namespace qm::ui
