/*
 * Keeps a list of items and, in track(), copies it into a window that lives for one nested modal
 * loop. track() sizes the window with sizeFor(), places it with placeMenu(), gives it focus and
 * capture and runs the loop until finished() holds. Pen and key handlers move the highlight or
 * call finish(), which stores the result for track() to read. Inside the window a row rectangle
 * and its item share one index, so both lists must keep the same length and order.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/ui/EventLoop.h"
#include "platform/ui/Look.h"

#include <algorithm>

namespace qm::ui {

namespace {

constexpr int itemHeight = 18;
constexpr int separatorHeight = 7;
constexpr int checkColumn = 16; // room for the check mark left of the texts
constexpr int rightMargin = 10;
constexpr int minimumWidth = 60;

// Empty text alone makes a separator, so appendItem() with an empty text yields one too, whatever
// its id or enabled state.
bool isSeparator(const PopupMenu::Item& item) { return item.text.empty(); }
bool canChoose(const PopupMenu::Item& item) { return !isSeparator(item) && item.enabled; }

// The menu while it is tracked: a copy of the items, so that the PopupMenu may change or go
// while the loop runs. It holds the capture, so it sees every pen input, also outside itself.
class MenuWindow final : public Window {
public:
    MenuWindow(Window& screen, const gfx::Rect& rect, std::vector<PopupMenu::Item> items)
        : Window(screen, rect)
        , items_(std::move(items))
    {
        setBackground(look::window);
        // Rows start at 1 to leave the frame its pixel and must use the heights that sizeFor()
        // adds up: text, separator, text gives rows 1 to 19, 19 to 26 and 26 to 44 in a menu 45
        // high.
        int top = 1;
        for (const PopupMenu::Item& item : items_) {
            const int h = isSeparator(item) ? separatorHeight : itemHeight;
            rows_.push_back({1, top, rect.width() - 1, top + h});
            top += h;
        }
    }

    // The 2 in each direction is the frame, a pixel a side. A widest text of 30 needs 16 + 30 + 10
    // + 2 = 58 and so gets the minimum of 60.
    static gfx::Size sizeFor(const std::vector<PopupMenu::Item>& items)
    {
        int width = minimumWidth;
        int height = 2;
        for (const PopupMenu::Item& item : items) {
            height += isSeparator(item) ? separatorHeight : itemHeight;
            width = std::max(width, checkColumn + look::textWidth(look::systemFont(), item.text) + rightMargin + 2);
        }
        return {width, height};
    }

    bool finished() const { return finished_; }
    int chosen() const { return chosen_; }

    void onPaint(gfx::Painter& painter, const gfx::Rect&) override
    {
        painter.setPen(look::frame);
        painter.setBrush(look::window);
        painter.drawRect(localRect());
        painter.setFont(look::systemFont());
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const PopupMenu::Item& item = items_[i];
            const gfx::Rect& row = rows_[i];
            if (isSeparator(item)) {
                const int y = row.top + row.height() / 2;
                painter.fillRect({row.left + 2, y, row.right - 2, y + 1}, look::greyText);
                continue;
            }
            const bool hot = int(i) == hot_;
            if (hot)
                painter.fillRect(row, look::highlight);
            const gfx::Color ink = !item.enabled ? look::greyText : hot ? look::highlightText : look::text;
            if (item.checked)
                drawCheck(painter, {row.left + 4, row.top + row.height() / 2}, ink);
            painter.setTextColor(ink);
            painter.drawText(item.text, {row.left + checkColumn, row.top, row.right - rightMargin, row.bottom},
                             {gfx::HorizontalAlign::Left, false});
        }
    }

    // A press outside dismisses at pen-down. A pen-up outside does not, so lifting the press that
    // opened the menu leaves it open.
    void onPenDown(gfx::Point p) override
    {
        if (!localRect().contains(p)) {
            finish(0);
            return;
        }
        pressed_ = true;
        setHot(itemAt(p));
    }

    void onPenMove(gfx::Point p) override
    {
        if (pressed_)
            setHot(itemAt(p));
    }

    // Also without a pen-down inside: a menu opened by a pen-down takes the pen-up over an item
    // as the choice, the way a press dragged into a menu chooses.
    void onPenUp(gfx::Point p) override
    {
        pressed_ = false;
        // A greyed item or a separator gives -1 like empty space, so lifting the pen there clears
        // the highlight and keeps the menu open.
        const int i = itemAt(p);
        if (i >= 0) {
            finish(items_[std::size_t(i)].id);
            return;
        }
        setHot(-1);
    }

    void onKey(Key key) override
    {
        switch (key) {
        case Key::Escape:
            finish(0);
            break;
        case Key::Enter:
            // hot_ is set from itemAt() and step(), which pass over separators and greyed items,
            // so Enter needs no check of its own.
            if (hot_ >= 0)
                finish(items_[std::size_t(hot_)].id);
            break;
        case Key::Up:
        case Key::Down:
            step(key == Key::Down ? 1 : -1);
            break;
        default:
            break;
        }
    }

    // Whatever takes the focus or the pen away from the menu dismisses it.
    void onFocusLost(Window*) override { finish(0); }
    void onCaptureLost(Window*) override { finish(0); }

    void listItems(std::vector<ScreenItem>& items) const override
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!isSeparator(items_[i]))
                items.push_back({look::shownText(items_[i].text), rows_[i], items_[i].enabled});
    }

    ModalInfo modalInfo() const override
    {
        ModalInfo info{ModalKind::Menu, {}, {}, {}};
        for (const PopupMenu::Item& item : items_)
            if (!isSeparator(item))
                info.buttons.push_back(look::shownText(item.text));
        return info;
    }

private:
    static void drawCheck(gfx::Painter& painter, gfx::Point at, gfx::Color ink)
    {
        painter.setPen(ink, 2);
        painter.drawLine({at.x, at.y}, {at.x + 3, at.y + 3});
        painter.drawLine({at.x + 3, at.y + 3}, {at.x + 9, at.y - 3});
        painter.setPen(look::frame);
    }

    // The item that can be chosen under p; -1 when none.
    int itemAt(gfx::Point p) const
    {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].contains(p))
                return canChoose(items_[i]) ? int(i) : -1;
        return -1;
    }

    void setHot(int i)
    {
        if (i == hot_)
            return;
        for (int changed : {hot_, i})
            if (changed >= 0)
                invalidate(rows_[std::size_t(changed)], Erase::Yes);
        hot_ = i;
    }

    // Tries each item at most once, wrapping at the ends, and leaves the highlight alone if none
    // can be chosen. With 3 items, Down from index 2 goes to (2 + 1 + 3) % 3 = 0; adding n keeps
    // Up from index 0 from going negative.
    void step(int direction)
    {
        const int n = int(items_.size());
        int i = hot_;
        for (int tries = 0; tries < n; ++tries) {
            i = (i + direction + n) % n;
            if (i >= 0 && canChoose(items_[std::size_t(i)])) {
                setHot(i);
                return;
            }
        }
    }

    // The first answer stands: losing focus or capture after a choice calls this again with 0 and
    // must not replace the chosen id.
    void finish(int id)
    {
        if (finished_)
            return;
        finished_ = true;
        chosen_ = id;
    }

    std::vector<PopupMenu::Item> items_;
    std::vector<gfx::Rect> rows_;
    int hot_ = -1;
    bool pressed_ = false;
    bool finished_ = false;
    int chosen_ = 0;
};

// The menu's rectangle with its `align` corner at p, moved inside the screen.
gfx::Rect placeMenu(gfx::Size size, gfx::Point p, MenuAlign align, const gfx::Rect& screen)
{
    // Starts from TopLeft and shifts by the whole or half size for the other alignments: a width
    // of 60 at x 100 gives left 40 for TopRight and 70 for BottomCentre.
    int left = p.x;
    int top = p.y;
    if (align == MenuAlign::TopRight || align == MenuAlign::BottomRight || align == MenuAlign::RightCentre)
        left = p.x - size.width;
    if (align == MenuAlign::BottomLeft || align == MenuAlign::BottomRight || align == MenuAlign::BottomCentre)
        top = p.y - size.height;
    if (align == MenuAlign::BottomCentre)
        left = p.x - size.width / 2;
    if (align == MenuAlign::Centre) {
        left = p.x - size.width / 2;
        top = p.y - size.height / 2;
    }
    if (align == MenuAlign::RightCentre)
        top = p.y - size.height / 2;
    // std::clamp needs a lower bound no greater than the upper, hence the max: a menu larger than
    // the screen sits at its left or top edge. On a screen 240 wide, a menu 60 wide asked for at
    // 220 moves to 180.
    left = std::clamp(left, screen.left, std::max(screen.left, screen.right - size.width));
    top = std::clamp(top, screen.top, std::max(screen.top, screen.bottom - size.height));
    return gfx::Rect::fromSize(left, top, size.width, size.height);
}

} // namespace

void PopupMenu::appendItem(int id, std::u16string text, Checked checked, Enabled enabled)
{
    items_.push_back({id, std::move(text), checked == Checked::Yes, enabled == Enabled::Yes});
}

void PopupMenu::appendSeparator(int id) { items_.push_back({id, {}, false, true}); }

// Changes every item with this id, since ids need not be unique; textOf() returns the first match.
void PopupMenu::setChecked(int id, Checked checked)
{
    for (Item& item : items_)
        if (item.id == id)
            item.checked = checked == Checked::Yes;
}

std::u16string PopupMenu::textOf(int id) const
{
    for (const Item& item : items_)
        if (item.id == id)
            return item.text;
    return {};
}

void PopupMenu::setEnabled(int id, Enabled enabled)
{
    for (Item& item : items_)
        if (item.id == id)
            item.enabled = enabled == Enabled::Yes;
}

int PopupMenu::track(Window& owner, gfx::Point p, MenuAlign align)
{
    EventLoop* loop = owner.loop();
    // Without an event loop or items nothing is shown and the result reads as a dismissal. An item
    // whose own id is 0 reads the same way when chosen.
    if (!loop || items_.empty())
        return 0;
    DeviceScreen& screen = loop->screen();
    const gfx::Rect rect = placeMenu(MenuWindow::sizeFor(items_), owner.screenOrigin() + p, align, screen.localRect());
    MenuWindow menu(screen, rect, items_);
    // Code run by the loop may destroy the window that had the focus, so a WindowRef is held and
    // asked again afterwards, not a plain pointer.
    const WindowRef<Window> previousFocus(loop->input().focus());
    menu.setFocus();
    menu.setCapture();
    const bool done = loop->runModal(menu, [&] { return menu.finished(); }) == EventLoop::ModalEnd::Done;
    const int chosen = done ? menu.chosen() : 0;
    menu.releaseCapture();
    // Hands the focus back only if the menu still has it; a window that took it meanwhile, and so
    // dismissed the menu, keeps it.
    if (Window* focus = previousFocus.get(); focus && focus->isShown() && menu.hasFocus())
        focus->setFocus();
    return chosen;
}

} // namespace qm::ui
