// The edit screens' title bar, placing panes and following strip presses.

#include "screens/accounts/ScreenParts.h"

#include "shell/UiContext.h"

namespace qm::accounts {

// Dresses a title pane, gives a canvas a single pane, and follows a pen press on the button strip.
// The title keeps a pointer to the look it is given, so the look must live as long as the pane
// uses it.
void layOutInfoTitle(shell::Pane& title, shell::PaneStyle& look)
{
    look.solidBackground = false;
    look.font = shell::UiContext::current().font(1);
    look.textColor = gfx::rgb(0, 0, 0);
    title.style = &look;
    title.pictureName = u"topinfobar.gif";
    title.bounds = title.frameRect = {0, 0, titlePlace.width(), titlePlace.height()};
    title.textRect = {8, 0, titlePlace.width() - 8, titlePlace.height()};
}

void placePane(shell::Canvas& canvas, shell::Pane& pane, const gfx::Rect& place)
{
    canvas.removeAllPanes();
    canvas.addPane(pane);
    canvas.setRect(place);
}

bool StripPress::penDown(gfx::Point p)
{
    const bool accepted = strip_.buttonListener().penDown(p, strip_);
    pressed_ = strip_.pressedIndex();
    return accepted;
}

int StripPress::penUp(gfx::Point p)
{
    // Cleared at once, so a second pen-up without a new pen-down gives -1. After a press on button
    // 2 the result is 2 only if the strip accepts the release and still reports 2.
    const int pressed = pressed_;
    pressed_ = -1;
    const bool released = strip_.buttonListener().penUp(p, strip_);
    return released && pressed >= 0 && strip_.pressedIndex() == pressed ? pressed : -1;
}

} // namespace qm::accounts
