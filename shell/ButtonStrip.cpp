/*
 * Keeps one cell per button image, not per place, and shows a button by giving its image's cell
 * the rectangle of a place. On pen-down the listener puts the held picture on the cell that was
 * hit and remembers its index; on pen-up it takes the picture off and compares the cell under the
 * pen with that index. A screen reads the result through pressedIndex().
 */
#include "shell/ButtonStrip.h"

#include "shell/Canvas.h"
#include "shell/InPlaceEditor.h"
#include "shell/Looks.h"
#include "shell/Resources.h"
#include "shell/ScreenHost.h"

#include <array>

namespace qm::shell {

namespace {

// Left edges from the strip's left; the steps are uneven, and the last button ends at 202 + 30 =
// 232.
constexpr std::array<int, ButtonStrip::placeCount> placeX{0, 34, 68, 102, 138, 170, 202};
constexpr std::u16string_view restPicture = u"btncmds.gif";
constexpr std::u16string_view heldPicture = u"btncmdsd.gif";
constexpr int imagesAcross = 22;

} // namespace

ButtonStrip::ButtonStrip()
    : buttonStyle_(looks::text(looks::black, 1, gfx::HorizontalAlign::Centre))
{
    setCellCount(imageCount);
}

// Image 3 starts at x = 90 and image 21 at 630; image 22 goes back to 0.
gfx::Point ButtonStrip::imageOffset(int image) { return {image < imagesAcross ? buttonSize * image : 0, 0}; }

void ButtonStrip::setCellCount(int)
{
    CompositePane::setCellCount(imageCount);
    for (int i = 0; i < imageCount; ++i) {
        Pane& c = *cell(i);
        // This replaces a label's style too, so labelButton has to come after setCellCount.
        c.style = &buttonStyle_;
        c.pictureName = restPicture;
        c.pictureOffset = imageOffset(i);
    }
    hideAll();
}

void ButtonStrip::showButton(int place, int image, Visibility visibility)
{
    Pane* c = cell(image);
    if (place < 0 || place >= placeCount || !c)
        return;
    const gfx::Rect r = gfx::Rect::fromSize(bounds.left + placeX[std::size_t(place)], bounds.top, buttonSize, buttonSize);
    c->bounds = r;
    c->frameRect = r;
    c->textRect = r;
    c->pictureOffset = imageOffset(image);
    // A hidden button still gets its rectangles here; hideAll is what empties them. Another image
    // already shown at this place stays shown.
    c->visible = visibility == Visibility::Shown;
}

void ButtonStrip::showButtons(std::initializer_list<StripButton> buttons)
{
    for (const StripButton& button : buttons)
        showButton(button.place, button.image, Visibility::Shown);
}

void ButtonStrip::labelButton(int image, std::u16string_view text, int font, gfx::Color ink)
{
    Pane* c = cell(image);
    if (!c)
        return;
    // Labelling an image again overwrites its style in place, so the cell's pointer stays valid.
    PaneStyle& look = labelStyles_[image];
    look = looks::text(ink, font, gfx::HorizontalAlign::Centre);
    c->style = &look;
    c->text = text;
}

void ButtonStrip::hideAll()
{
    for (int i = 0; i < cellCount(); ++i) {
        Pane& c = *cell(i);
        c.visible = false;
        c.bounds = c.frameRect = c.textRect = {};
    }
}

bool ButtonStrip::Buttons::penDown(gfx::Point p, Pane&)
{
    // A command button acts on what the user typed, so the field being edited is committed first.
    if (InPlaceEditor* editor = Screen::host().inPlaceEditor())
        editor->endEdit();
    ButtonStrip& s = strip_;
    // Cleared before the hit test, so that a pen-down beside the buttons leaves no earlier index
    // behind.
    s.pressed_ = -1;
    const int i = s.hitTest(p);
    if (i < 0)
        return false;
    if (Canvas* canvas = s.canvas())
        canvas->takePenCapture();
    Pane& c = *s.cell(i);
    // Only the picture changes; the cell's offset stays, so both pictures need the same layout.
    c.picture = Resources::inUse().cachedPicture(heldPicture);
    c.invalidate(Update::Now);
    s.pressed_ = i;
    return true;
}

bool ButtonStrip::Buttons::penUp(gfx::Point p, Pane&)
{
    ButtonStrip& s = strip_;
    if (Pane* held = s.cell(s.pressed_)) {
        // Back to the rest picture, which the next draw takes from the cache by name.
        held->picture = nullptr;
        held->invalidate(Update::Now);
    }
    const int i = s.hitTest(p);
    if (i < 0)
        return false;
    // Down on 7 and up on 8 gives -1, yet the result is still true because a button was hit.
    if (i != s.pressed_)
        s.pressed_ = -1;
    return true;
}

} // namespace qm::shell
