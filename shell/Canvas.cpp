/*
 * Passes the paint, pen, key, timer and scroll events of one window on to a list of borrowed panes
 * and, through them, to their listeners. An accepted pen-down records the captured pane and the
 * next pen-up uses it up; the popup state exists only while runPopupLoop runs and changes how pen,
 * key, focus and timer events are treated. Handlers do not leave the nested loop themselves: they
 * store a result through endPopupLoop, and the loop's condition then sees it.
 */
#include "shell/Canvas.h"

#include "platform/sys/Beep.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Look.h"
#include "shell/PaneListener.h"

namespace qm::shell {

Canvas::Canvas(ui::Window& parent, const gfx::Rect& rect, int id)
    : ui::Window(parent, rect, id)
{
}

void Canvas::addPane(Pane& pane)
{
    // The canvas keeps a bare pointer and does not own the pane, which must stay alive until
    // removeAllPanes.
    panes_.push_back(&pane);
    pane.attach(this);
}

void Canvas::removeAllPanes()
{
    ui::ScrollBar* lastHidden = nullptr;
    for (Pane* pane : panes_) {
        if (PaneListener* listener = pane->listener()) {
            ui::ScrollBar* bar = listener->verticalScrollBar();
            // Panes in a row may share a bar: for bars A, A, B this hides A once and B once.
            if (bar && bar != lastHidden) {
                bar->hide();
                lastHidden = bar;
            }
        }
        pane->attach(nullptr);
    }
    panes_.clear();
    // The pane may be gone before the pen is lifted, so onPenUp must not find it here.
    capturedPane_ = nullptr;
}

void Canvas::takePenCapture()
{
    setCapture();
    // Records whether the capture was really obtained, since onPenUp releases it only when this is
    // set.
    captureHeld_ = hasCapture();
}

int Canvas::runPopupLoop()
{
    if (!loop())
        return -1;
    show();
    setFocus();
    captureHeld_ = false;
    takePenCapture();
    sys::beep();
    // The state starts afresh with each loop, so setCloseOnFocusLoss and endPopupLoop have no
    // effect before this point.
    popup_.emplace(Popup{.clientRect = localRect()});
    startTimer(autoRepeatTimer, autoRepeatMs);

    // The canvas may be gone when the loop returns (the program ending meanwhile takes it down).
    const ui::WindowRef<Canvas> self(this);
    loop()->runModal(*this, [this] { return popup_ && popup_->result.has_value(); });
    if (!self)
        return -1;
    // A loop that returns without a result counts as dismissed. The value is copied out because
    // the reset below destroys it.
    const int result = popup_ ? popup_->result.value_or(-1) : -1;
    stopTimer(autoRepeatTimer);
    if (result >= 0)
        sys::beep();
    // The popup state goes before the window is hidden, so a focus loss during hide() finds no
    // popup to end.
    popup_.reset();
    releaseCapture();
    captureHeld_ = false;
    hide();
    return result;
}

void Canvas::endPopupLoop(int result)
{
    // The first result stands: after a listener has chosen 3, a focus loss that follows cannot
    // turn it into -1.
    if (popup_ && !popup_->result)
        popup_->result = result;
}

void Canvas::setCloseOnFocusLoss(bool close)
{
    if (popup_)
        popup_->closeOnFocusLoss = close;
}

void Canvas::onPaint(gfx::Painter& painter, const gfx::Rect&)
{
    if (panes_.empty()) {
        painter.fillRect(localRect(), {255, 255, 255});
        return;
    }
    // A pane without a font of its own is drawn in the system font, as a device context starts.
    painter.setFont(ui::look::systemFont());
    for (Pane* pane : panes_)
        pane->draw(painter, PaneState::Normal);
}

void Canvas::onPenDown(gfx::Point p)
{
    lastPenDown_ = p;
    penDown_ = true;
    // With the capture held, pen events from outside the canvas arrive here too.
    if (popup_ && !popup_->clientRect.contains(p)) {
        endPopupLoop(-1);
        return;
    }
    capturedPane_ = nullptr;
    // A listener may change the canvas's panes (a screen switching away), so walk a copy; and it
    // may open a nested loop at whose end the canvas is gone.
    const std::vector<Pane*> panes = panes_;
    const ui::WindowRef<Canvas> self(this);
    for (Pane* pane : panes) {
        PaneListener* listener = pane->listener();
        if (pane->bounds.contains(p) && listener && listener->penDown(p, *pane)) {
            if (self)
                capturedPane_ = pane;
            return;
        }
        if (!self)
            return;
    }
    // During a popup the capture brings the pen here even over a child window such as a scroll
    // bar, so a pen-down no pane took is handed on.
    if (popup_)
        if (ui::Window* child = childAt(p))
            forwardPen(*child, p, ui::PenAction::Down);
}

void Canvas::onPenUp(gfx::Point p)
{
    // A pen lifted here that went down before the popup opened (the second tap of the double
    // tap that opened it) is no tap outside the popup.
    const bool wentDownHere = penDown_;
    penDown_ = false;
    // A popup keeps the capture across pen-ups until its loop ends; otherwise it lasts for one
    // press.
    if (!popup_ && captureHeld_) {
        releaseCapture();
        captureHeld_ = false;
    }
    if (popup_ && !popup_->clientRect.contains(p)) {
        if (wentDownHere)
            endPopupLoop(-1);
        return;
    }
    Pane* pane = capturedPane_;
    // Cleared before penUp runs, because the listener may change the panes; nothing here touches
    // the canvas after that call.
    capturedPane_ = nullptr;
    if (pane) {
        if (PaneListener* listener = pane->listener())
            listener->penUp(p, *pane);
    } else if (popup_) {
        if (ui::Window* child = childAt(p))
            forwardPen(*child, p, ui::PenAction::Up);
    }
}

void Canvas::onDoubleTap(gfx::Point p)
{
    if (popup_ && !popup_->clientRect.contains(p)) {
        onPenDown(p);
        return;
    }
    if (childAt(p))
        return;
    const std::vector<Pane*> panes = panes_;
    for (Pane* pane : panes) {
        PaneListener* listener = pane->listener();
        if (pane->bounds.contains(p) && listener && listener->activate(p, *pane))
            return;
    }
}

void Canvas::onKey(ui::Key key)
{
    const bool taken = offerToListeners([key](PaneListener& listener, Pane& pane) { return listener.keyPressed(key, pane); });
    if (!taken && key == ui::Key::Escape)
        endPopupLoop(-1);
}

void Canvas::onText(std::u16string_view text)
{
    offerToListeners([text](PaneListener& listener, Pane& pane) { return listener.textTyped(text, pane); });
}

bool Canvas::offerToListeners(const std::function<bool(PaneListener&, Pane&)>& take)
{
    // A listener may change the canvas's panes, so walk a copy.
    const std::vector<Pane*> panes = panes_;
    for (Pane* pane : panes)
        if (PaneListener* listener = pane->listener(); listener && take(*listener, *pane))
            return true;
    return false;
}

void Canvas::onFocusLost(ui::Window*)
{
    if (popup_ && popup_->closeOnFocusLoss)
        endPopupLoop(-1);
}

void Canvas::onCaptureLost(ui::Window* next)
{
    // Taking the capture again while holding it is no loss, and must not clear the pen state.
    if (next == this)
        return;
    captureHeld_ = false;
    // Where the pen goes from now on, the canvas no longer sees.
    penDown_ = false;
}

void Canvas::onTimer(int id)
{
    // Repeats only while the pen is down, no pane has it and no scrolling is under way. The timer
    // runs from the popup's opening, not from the press: a pen put down 200 ms after a tick is
    // first repeated 133 ms later.
    if (id != autoRepeatTimer || capturedPane_ || !popup_ || !popup_->autoRepeatAllowed || !penDown_)
        return;
    if (ui::Window* child = childAt(lastPenDown_))
        forwardPen(*child, lastPenDown_, ui::PenAction::Down);
}

void Canvas::onScroll(ui::Window& scrollBar, ui::ScrollOrientation orientation, ui::ScrollCode code, int position)
{
    if (orientation != ui::ScrollOrientation::Vertical)
        return;
    for (Pane* pane : panes_) {
        PaneListener* listener = pane->listener();
        ui::ScrollBar* bar = listener ? listener->verticalScrollBar() : nullptr;
        if (!bar || bar != &scrollBar)
            continue;
        // Stops the timer from adding pen-downs while the bar is scrolling; EndScroll allows them
        // again.
        if (popup_)
            popup_->autoRepeatAllowed = false;
        listener->verticalScroll(code, position, *bar, *pane);
        if (!capturedPane_ && popup_ && code == ui::ScrollCode::EndScroll) {
            popup_->autoRepeatAllowed = true;
            takePenCapture();
        }
        // Only the first pane using this bar is told. Returning straight after the listener ran
        // also makes a copy of the pane list unnecessary.
        return;
    }
}

void Canvas::listItems(std::vector<ui::ScreenItem>& items) const
{
    // The pane drawn last lies on top, so the topmost pane's items come first.
    for (auto it = panes_.rbegin(); it != panes_.rend(); ++it)
        (*it)->listItems(items);
}

ui::ModalInfo Canvas::modalInfo() const { return {ui::ModalKind::Popup, {}, {}, {}}; }

ui::Window* Canvas::childAt(gfx::Point p)
{
    ui::Window* under = windowAt(p);
    return under == this ? nullptr : under;
}

void Canvas::forwardPen(ui::Window& child, gfx::Point p, ui::PenAction action)
{
    // Converts by way of screen coordinates: with the canvas at (0, 60) and the child at (220,
    // 100), the point (225, 50) becomes (5, 10).
    const gfx::Point at = p + screenOrigin() - child.screenOrigin();
    if (action == ui::PenAction::Down)
        child.onPenDown(at);
    else
        child.onPenUp(at);
}

} // namespace qm::shell
