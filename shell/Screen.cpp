/*
 * Records which panes lie on which host canvases and replays that record whenever a full screen is
 * entered. place() fills the list while the screen is built, enter() puts the panes back on the
 * shared canvases, and leave() hides the scroll bars they borrowed. Popups instead use the first
 * recorded canvas and run its loop. The host, store and session are all reached through the
 * current UiContext.
 */
#include "shell/Screen.h"

#include "shell/Looks.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"

#include <algorithm>

namespace qm::shell {

namespace {

UiContext& context() { return UiContext::current(); }

} // namespace

Screen::~Screen() = default;

void Screen::useCanvas(Canvas& canvas)
{
    // Several panes may be placed on one canvas; listing it once keeps showWindows from showing it
    // twice. The order matters too, as runAsPopup takes the first entry.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

Canvas& Screen::place(Pane& pane, int canvas, const gfx::Rect& at)
{
    Canvas& c = *host().canvas(canvas);
    useCanvas(c);
    placements_.push_back({&pane, &c, at});
    return c;
}

void Screen::enter()
{
    useScreenBackground();
    // A canvas is emptied only at its first placement: with two panes on it, the second is added
    // beside the first instead of removing it.
    std::vector<Canvas*> emptied;
    for (const Placement& p : placements_) {
        if (std::find(emptied.begin(), emptied.end(), p.canvas) == emptied.end()) {
            p.canvas->removeAllPanes();
            emptied.push_back(p.canvas);
        }
        p.canvas->addPane(*p.pane);
        // Runs for each placement, so where panes share a canvas the last rectangle given counts.
        p.canvas->setRect(p.at);
    }
}

void Screen::leave()
{
    for (Canvas* canvas : canvases_)
        for (Pane* pane : canvas->panes())
            if (PaneListener* listener = pane->listener())
                if (ui::ScrollBar* bar = listener->verticalScrollBar())
                    bar->hide();
}

void Screen::useScreenBackground() { context().setBackgroundColour(looks::screenBackground); }

ScreenHost& Screen::host() { return context().hostOf(); }
RecordStore& Screen::store() { return context().store(); }
SessionState& Screen::session() { return context().session(); }

void placePane(Canvas& canvas, Pane& pane, const gfx::Rect& at)
{
    canvas.removeAllPanes();
    canvas.addPane(pane);
    canvas.setRect(at);
}

void placePopupPane(Canvas& canvas, Pane& pane)
{
    canvas.removeAllPanes();
    canvas.addPane(pane);
    const gfx::Rect r = canvas.rect();
    canvas.setRect(gfx::Rect::fromSize(r.left, r.top, pane.bounds.width(), pane.bounds.height()));
}

void Screen::showWindows(Visibility visibility)
{
    for (Canvas* canvas : canvases_) {
        if (visibility == Visibility::Shown) {
            canvas->show();
            canvas->invalidate(ui::Erase::Yes);
        } else {
            canvas->hide();
        }
    }
}

int Screen::runAsPopup(gfx::Point at)
{
    if (canvases_.empty())
        return -1;
    Canvas& canvas = *canvases_.front();
    const gfx::Rect r = canvas.rect();
    canvas.setRect(gfx::Rect::fromSize(at.x, at.y, r.width(), r.height()));
    canvas.raise();
    return canvas.runPopupLoop();
}

int Screen::popUp(gfx::Point at)
{
    activate(Activation::Enter, 0);
    // The result is held until the screen has been left, so Leave runs for a dismissed popup (-1)
    // as well.
    const int result = runAsPopup(at);
    activate(Activation::Leave, 0);
    return result;
}

void Screen::okCommand() {}
void Screen::cancelCommand() {}

} // namespace qm::shell
