/*
 * Lays out and paints a row of buttons along the parent's bottom edge and turns a pen press into a
 * command for the target window. buttons_ and rects_ run in parallel: a hidden button keeps an
 * empty rectangle, so one index serves both. A press runs from onPenDown() through onPenMove() to
 * onPenUp(), with held_ and over_ as its state, and ends in act(), which sends the button's
 * command or first runs its popup. release() drops that state when the pen lifts, the capture is
 * lost or a button is hidden or shown.
 */
#include "platform/ui/MenuBar.h"

#include "platform/gfx/GifDecoder.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Look.h"

#include <algorithm>

namespace qm::ui {

namespace {

constexpr int labelPadding = 6;
constexpr int imagePadding = 4;
constexpr int toolTipTimer = 1;
constexpr gfx::Color toolTipBackground{255, 255, 225};

// True for an empty text as well, since all_of holds on an empty range.
bool isBlank(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' '; });
}

} // namespace

// The tip above a held button: a window of its own, since it lies outside the bar.
class MenuBar::ToolTip final : public Window {
public:
    ToolTip(Window& parent, const gfx::Rect& rect, std::u16string text)
        : Window(parent, rect)
        , text_(std::move(text))
    {
        setBackground(toolTipBackground);
    }
    void onPaint(gfx::Painter& painter, const gfx::Rect&) override
    {
        painter.setPen(look::frame);
        painter.setBrush(toolTipBackground);
        painter.drawRect(localRect());
        painter.setFont(look::systemFont());
        painter.setTextColor(look::text);
        painter.drawText(text_, localRect(), {gfx::HorizontalAlign::Centre, false});
    }
    void listItems(std::vector<ScreenItem>& items) const override { items.push_back({look::shownText(text_), localRect(), true}); }

private:
    std::u16string text_;
};

std::unique_ptr<MenuBar> MenuBar::create(Window& parent, Window& target, const MenuBarResource& resource,
                                         std::string_view imageFile)
{
    std::optional<gfx::Bitmap> images = gfx::decodeProgramPicture(sys::programFolder() / imageFile);
    // The strip must be exactly 16 pixels high and at least one image wide.
    if (!images || images->height() != imageSize || images->width() < imageSize)
        return nullptr;
    return std::make_unique<MenuBar>(parent, target, resource, std::move(*images));
}

MenuBar::MenuBar(Window& parent, Window& target, const MenuBarResource& resource, gfx::Bitmap images)
    : Window(parent, {0, parent.rect().height() - height, parent.rect().width(), parent.rect().height()})
    , target_(&target)
    , buttons_(resource.buttons)
    , images_(std::move(images))
{
    setBackground(look::face);
    for (const std::vector<MenuBarItem>& items : resource.popups) {
        // The menus are added in resource order, because a button's popup number indexes popups_
        // directly.
        PopupMenu& menu = popups_.emplace_back();
        for (const MenuBarItem& item : items) {
            if (item.text.empty())
                menu.appendSeparator(item.command);
            else
                menu.appendItem(item.command, item.text);
        }
    }
    layOut();
}

// Defined here, where ToolTip is complete: the header only declares it, and destroying toolTip_
// needs the whole type.
MenuBar::~MenuBar() = default;

void MenuBar::layOut()
{
    rects_.clear();
    int x = 0;
    for (const MenuBarButton& button : buttons_) {
        // A hidden button takes no width, so those after it close up to the left.
        if (button.shown == Shown::No) {
            rects_.emplace_back();
            continue;
        }
        // A picture button is 16 + 2 * 4 = 24 wide, so two of them at the left end span x 0 to 24
        // and 24 to 48. The top at y 1 leaves row 0 to the frame line.
        const int width = button.image >= 0 ? imageSize + 2 * imagePadding
                                            : look::textWidth(look::systemFont(), button.label) + 2 * labelPadding;
        rects_.push_back({x, 1, x + width, height});
        x += width;
    }
    invalidate(Erase::Yes);
}

void MenuBar::setButtonShown(int command, Shown shown)
{
    for (MenuBarButton& button : buttons_)
        if (button.command == command)
            button.shown = shown;
    // Must come before layOut(): it repaints the held button by its old rectangle. It also cancels
    // the press, so lifting the pen afterwards sends nothing.
    release();
    layOut();
}

bool MenuBar::isButtonShown(int command) const
{
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [&](const MenuBarButton& b) { return b.command == command && b.shown == Shown::Yes; });
}

void MenuBar::setItemEnabled(int command, Enabled enabled)
{
    for (PopupMenu& menu : popups_)
        menu.setEnabled(command, enabled);
}

gfx::Rect MenuBar::buttonRect(int command) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].command == command)
            return rects_[i];
    return {};
}

int MenuBar::buttonAt(gfx::Point p) const
{
    for (std::size_t i = 0; i < rects_.size(); ++i)
        if (rects_[i].contains(p))
            return int(i);
    return -1;
}

void MenuBar::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    painter.fillRect(localRect(), look::face);
    painter.fillRect({0, 0, rect().width(), 1}, look::frame);
    painter.setFont(look::systemFont());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const gfx::Rect& r = rects_[i];
        if (r.isEmpty())
            continue;
        const bool pressed = (int(i) == held_ && over_) || int(i) == open_;
        if (pressed)
            painter.fillRect(r, look::highlight);
        const MenuBarButton& button = buttons_[i];
        if (button.image >= 0) {
            // Image 3, for example, is cut from x 48 to 64 of the strip. On the bar it is centred
            // in the button's 25 rows: (25 - 16) / 2 = 4 below the top, at y 5.
            const gfx::Rect source = gfx::Rect::fromSize(button.image * imageSize, 0, imageSize, imageSize);
            painter.copyFrom(images_, source, {r.left + imagePadding, r.top + (r.height() - imageSize) / 2});
        } else {
            painter.setTextColor(pressed ? look::highlightText : look::text);
            painter.drawText(button.label, r, {gfx::HorizontalAlign::Centre, false});
        }
    }
}

void MenuBar::onPenDown(gfx::Point p)
{
    held_ = buttonAt(p);
    over_ = held_ >= 0;
    if (held_ < 0)
        return;
    setCapture();
    invalidate(rects_[std::size_t(held_)], Erase::Yes);
    if (!buttons_[std::size_t(held_)].toolTip.empty())
        startTimer(toolTipTimer, toolTipDelayMs);
}

void MenuBar::onPenMove(gfx::Point p)
{
    // Goes on only when the pen crosses the held button's edge, so moves within it or outside it
    // cause no repaint.
    if (held_ < 0 || over_ == (buttonAt(p) == held_))
        return;
    over_ = !over_;
    invalidate(rects_[std::size_t(held_)], Erase::Yes);
}

void MenuBar::onTimer(int id)
{
    if (id != toolTipTimer)
        return;
    // Stopped at once, so that a press raises its tip a single time.
    stopTimer(toolTipTimer);
    if (held_ < 0 || !over_ || !parent())
        return;
    const MenuBarButton& button = buttons_[std::size_t(held_)];
    const int width = look::textWidth(look::systemFont(), button.toolTip) + 2 * labelPadding;
    const gfx::Rect& r = rects_[std::size_t(held_)];
    // Keeps the tip within the bar's width: on a bar 240 wide, a tip 100 wide for a button at 200
    // starts at 140. The inner max keeps clamp's upper bound from falling below 0 when the tip is
    // wider than the bar.
    const int left = std::clamp(r.left, 0, std::max(0, rect().width() - width));
    toolTip_ = std::make_unique<ToolTip>(*parent(), gfx::Rect::fromSize(left, rect().top - 18, width, 18), button.toolTip);
}

void MenuBar::onPenUp(gfx::Point p)
{
    // Both results are taken before release() resets held_ to -1.
    const int held = held_;
    const bool over = held >= 0 && buttonAt(p) == held;
    release();
    releaseCapture();
    if (over)
        act(std::size_t(held));
}

void MenuBar::onCaptureLost(Window*) { release(); }

void MenuBar::release()
{
    if (held_ >= 0 && std::size_t(held_) < rects_.size())
        invalidate(rects_[std::size_t(held_)], Erase::Yes);
    held_ = -1;
    over_ = false;
    stopTimer(toolTipTimer);
    toolTip_.reset();
}

void MenuBar::act(std::size_t index)
{
    // A copy, because the handler and the popup's modal loop below run other code that may destroy
    // the bar. A popup number outside popups_ makes the button act as a plain one.
    const MenuBarButton button = buttons_[index];
    if (button.popup < 0 || std::size_t(button.popup) >= popups_.size()) {
        if (Window* target = target_.get())
            target->onCommand(button.command);
        return;
    }
    // Tells after the handler, and again after track(), whether the bar still exists; if not, no
    // member may be touched.
    const WindowRef<MenuBar> self(this);
    if (popupOpening_)
        popupOpening_(button.popup);
    if (!self)
        return;
    open_ = int(index);
    invalidate(rects_[index], Erase::Yes);
    // Copied as well, since a setButtonShown() call while the popup is open rebuilds rects_. The
    // menu's bottom left corner goes on the button's top left, so it opens upwards.
    const gfx::Rect r = rects_[index];
    const int chosen = popups_[std::size_t(button.popup)].track(*this, r.topLeft(), MenuAlign::BottomLeft);
    if (!self)
        return;
    open_ = -1;
    invalidate(r, Erase::Yes);
    // The target is looked up only now, as it may have gone while the popup was open. A choice of
    // 0 means dismissed, so an item with command 0 never sends anything.
    if (Window* target = target_.get(); chosen != 0 && target)
        target->onCommand(chosen);
}

void MenuBar::listItems(std::vector<ScreenItem>& items) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const MenuBarButton& button = buttons_[i];
        if (rects_[i].isEmpty())
            continue;
        const std::u16string& text = button.image >= 0 ? button.name : button.label;
        if (!isBlank(text))
            items.push_back({look::shownText(text), rects_[i], true});
    }
}

} // namespace qm::ui
