#pragma once
// A canvas: a child window of the host window on which a screen's panes are drawn. Screens borrow
// canvases from the screen host, attach their panes, place the canvas and show it. The canvas
// paints its panes in order, hands the pen to them and through them to their listeners, passes
// scroll-bar messages to the listener whose bar sent them, and tells the test Driver what its
// panes show.
//
// Pen: a pen-down goes to the first pane (in attachment order) whose bounds hold the point and
// whose listener accepts it; that pane gets the pen-up wherever the pen is lifted. A double tap
// activates the first pane under the pen whose listener takes it.
//
// Popup loop (runPopupLoop): the canvas shows itself over the current screen, beeps, holds the
// pen and the focus, and runs a nested loop until a listener ends it with a value (endPopupLoop),
// a tap lands outside it or it loses the focus (both -1). A chosen value (0 or more) beeps again.
// Meanwhile a pen held on a child window (a scroll-bar arrow) is repeated every 333 ms.
//
// Keys (a desktop keyboard; the handheld has none): while the canvas has the focus, as it does
// during its popup loop, a key or typed text goes to the listeners of its panes in order until
// one takes it. Escape that no listener takes dismisses a popup (-1), as a tap outside it would.

#include "platform/ui/Window.h"
#include "shell/Pane.h"

#include <functional>
#include <optional>
#include <vector>

namespace qm::shell {

class Canvas : public ui::Window {
public:
    static constexpr int autoRepeatTimer = 1;
    static constexpr int autoRepeatMs = 333;

    Canvas(ui::Window& parent, const gfx::Rect& rect, int id);

    // Appends pane to the drawing order and puts it on this canvas.
    void addPane(Pane& pane);
    // Takes every pane off, hiding the scroll bars their listeners use.
    void removeAllPanes();
    const std::vector<Pane*>& panes() const { return panes_; }

    // Holds the pen for the panes (a button held down), until the next pen-up.
    void takePenCapture();

    // Shows the canvas as a popup and returns the value it ended with, -1 when dismissed.
    int runPopupLoop();
    void endPopupLoop(int result);
    bool isModal() const { return popup_.has_value(); }
    // Whether losing the focus ends the popup loop; set when the loop starts. A popup that
    // opens a menu of its own over itself clears it meanwhile.
    void setCloseOnFocusLoss(bool close);

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
    void onPenDown(gfx::Point p) override;
    void onPenUp(gfx::Point p) override;
    void onDoubleTap(gfx::Point p) override;
    void onKey(ui::Key key) override;
    void onText(std::u16string_view text) override;
    void onFocusLost(ui::Window* next) override;
    void onCaptureLost(ui::Window* next) override;
    void onTimer(int id) override;
    void onScroll(ui::Window& scrollBar, ui::ScrollOrientation orientation, ui::ScrollCode code, int position) override;
    void listItems(std::vector<ui::ScreenItem>& items) const override;
    ui::ModalInfo modalInfo() const override;

private:
    // The visible child window under p other than the canvas, or null.
    ui::Window* childAt(gfx::Point p);
    // Hands a pen-down or pen-up at p (canvas coordinates) to child.
    void forwardPen(ui::Window& child, gfx::Point p, ui::PenAction action);
    // Offers a key or text to the listeners of the panes in order; true once take() says one took it.
    bool offerToListeners(const std::function<bool(PaneListener&, Pane&)>& take);

    std::vector<Pane*> panes_;
    Pane* capturedPane_ = nullptr;
    // The state of the popup loop, made when it starts and gone when it ends.
    struct Popup {
        gfx::Rect clientRect; // a tap outside it ends the loop
        bool closeOnFocusLoss = true;
        bool autoRepeatAllowed = true;
        std::optional<int> result{}; // what endPopupLoop ended the loop with
    };

    bool captureHeld_ = false;
    bool penDown_ = false; // between a pen-down the canvas saw and its pen-up
    gfx::Point lastPenDown_;
    std::optional<Popup> popup_;
};

} // namespace qm::shell
