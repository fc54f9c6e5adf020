/*
 * Repaints the window tree onto one bitmap, moves pixels within it and lists the items showing on
 * it. repaint and items walk the tree by recursion, carrying each window's device origin and its
 * rectangle as clipped by its ancestors. repaint goes bottom to top through one PaintPass, which
 * gathers painted areas so that windows above can restore themselves; items goes top to bottom and
 * gathers covering rectangles instead. Both skip a hidden window together with its children.
 */
#include "platform/ui/DeviceScreen.h"

#include "platform/gfx/Painter.h"
#include "platform/ui/EventLoop.h"

#include <algorithm>

namespace qm::ui {

namespace {

// One repaint: walks the tree in painting order (a window, then its children bottom to top),
// remembering the device areas painted so far, since every later window is above them.
class PaintPass {
public:
    explicit PaintPass(gfx::Bitmap& bitmap)
        : bitmap_(bitmap)
    {
    }

    // visible: the window's device rectangle clipped by its ancestors, not empty.
    void paint(Window& window, gfx::Point origin, const gfx::Rect& visible, gfx::Rect& damage, Erase& erase)
    {
        // damage is in window coordinates, own and clip in device coordinates. clip grows to one
        // rectangle around own and whatever earlier windows painted here, so it may take in pixels
        // in between that did not change.
        const gfx::Rect own = damage.translated(origin).intersected(visible);
        gfx::Rect clip = own;
        for (const gfx::Rect& covered : painted_)
            clip = clip.united(covered.intersected(visible));
        const bool eraseOwn = erase == Erase::Yes;
        // Cleared before onPaint, so damage recorded while painting stays for the next pass.
        damage = {};
        erase = Erase::No;
        if (clip.isEmpty())
            return;

        gfx::Painter painter(bitmap_);
        painter.setOrigin(origin);
        painter.setClip(clip.translated(-origin.x, -origin.y));
        const gfx::Color background = window.background();
        if (eraseOwn)
            painter.fillRect(own.translated(-origin.x, -origin.y), background);
        for (const gfx::Rect& covered : painted_)
            painter.fillRect(covered.intersected(visible).translated(-origin.x, -origin.y), background);
        window.onPaint(painter, clip.translated(-origin.x, -origin.y));

        // united returning r unchanged means r already contains clip: with {0, 0, 240, 320}
        // listed, {10, 20, 60, 40} adds nothing.
        if (std::none_of(painted_.begin(), painted_.end(), [&](const gfx::Rect& r) { return r.united(clip) == r; }))
            painted_.push_back(clip);
        total_ = total_.united(clip);
    }

    gfx::Rect total() const { return total_; }

private:
    gfx::Bitmap& bitmap_;
    std::vector<gfx::Rect> painted_;
    gfx::Rect total_;
};

} // namespace

DeviceScreen::DeviceScreen(EventLoop& loop)
    : Window(gfx::Rect{0, 0, width, height}, loop)
    , bitmap_(width, height)
{
    // Makes the first repaint erase and paint the whole screen.
    damage_ = localRect();
    damageErase_ = Erase::Yes;
    damaged_ = true;
}

void DeviceScreen::repaint()
{
    if (!damaged_)
        return;
    // Lowered before the walk, so a noteDamage during an onPaint calls for another repaint.
    damaged_ = false;
    PaintPass pass(bitmap_);
    // Recursion over the tree; a hidden window's subtree is skipped, keeping its damage for
    // when it is shown (which invalidates it whole anyway).
    auto paintTree = [&](auto& self, Window& window, gfx::Point origin, const gfx::Rect& visible) -> void {
        pass.paint(window, origin, visible, window.damage_, window.damageErase_);
        for (Window* child : window.children_) {
            if (!child->visible_)
                continue;
            const gfx::Rect childVisible = child->rect_.translated(origin).intersected(visible);
            if (!childVisible.isEmpty())
                self(self, *child, origin + child->rect_.topLeft(), childVisible);
        }
    };
    paintTree(paintTree, *this, {}, localRect());
    if (!pass.total().isEmpty() && loop())
        loop()->backend().present(bitmap_, pass.total());
}

void DeviceScreen::movePixels(const gfx::Rect& area, int dx, int dy)
{
    gfx::Painter painter(bitmap_);
    painter.scrollRect(area, dx, dy);
    if (loop())
        loop()->backend().present(bitmap_, area.intersected(localRect()));
}

std::vector<ScreenItem> DeviceScreen::items() const
{
    std::vector<ScreenItem> result;
    std::vector<gfx::Rect> above; // device rectangles of the windows listed so far
    std::vector<ScreenItem> own;
    auto listTree = [&](auto& self, const Window& window, gfx::Point origin, const gfx::Rect& visible) -> void {
        for (auto it = window.children_.rbegin(); it != window.children_.rend(); ++it) {
            const Window& child = **it;
            if (!child.visible_)
                continue;
            const gfx::Rect childVisible = child.rect_.translated(origin).intersected(visible);
            if (!childVisible.isEmpty())
                self(self, child, origin + child.rect_.topLeft(), childVisible);
        }
        // own is shared by the whole recursion, so it is filled only after the children are done
        // with it.
        own.clear();
        window.listItems(own);
        for (ScreenItem& item : own) {
            item.rect = item.rect.translated(origin).intersected(visible);
            // One rectangle must cover the item: two windows each hiding half of it leave it
            // listed.
            const bool hidden = item.rect.isEmpty()
                || std::any_of(above.begin(), above.end(), [&](const gfx::Rect& r) { return r.united(item.rect) == r; });
            if (!hidden)
                result.push_back(std::move(item));
        }
        // Added after the items of the window and its children, so that it hides only windows
        // visited later, which lie below.
        above.push_back(visible);
    };
    listTree(listTree, *this, {}, localRect());
    return result;
}

} // namespace qm::ui
