/*
 * Turns taps on a keypad and typed characters into edits of the text of a field that belongs to
 * another screen. Pen, double tap and keyboard all lead to press(), apart from a minus that starts
 * a new amount, which typeMinus() writes itself. attach() has to name the field before the popup
 * opens, since both do nothing without a target, and leaving the screen drops it again. build()
 * makes the key cells; activate() resets them and puts the keypad on its canvas.
 */
#include "shell/widgets/CalculatorPopup.h"

#include "platform/sys/Beep.h"
#include "platform/ui/InputPanel.h"
#include "shell/Canvas.h"
#include "shell/HostWindow.h"
#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "store/ValueTypes.h"

#include <array>
#include <utility>

namespace qm::shell {

namespace {

// A key starts at 2 + 21 * column, so the last column runs from 65 to 85 and leaves a margin of 2
// within the 87 pixels. Rows work out the same.
constexpr int keySize = 20;
constexpr int keyPitch = 21;
constexpr int keypadMargin = 2;

// The index is the key number, so the order must match backspaceKey, clearKey and the other key
// constants. The backspace key has no text and shows only its picture.
constexpr std::array<std::u16string_view, CalculatorPopup::keyCount> keyTexts{
    u"7", u"8", u"9", u"",   //
    u"4", u"5", u"6", u"C",  //
    u"1", u"2", u"3", u"CE", //
    u"0", u".", u"+/-", u"=",
};

constexpr std::u16string_view restPicture = u"calculator.gif";
constexpr std::u16string_view heldPicture = u"calculatord.gif";
// The backspace key shows the second tile of the key pictures, the others the first.
constexpr gfx::Point keyTile{0, 0};
constexpr gfx::Point backspaceTile{20, 0};

// The key a typed character stands for; -1 for a character that is no key ("-" has a way of its
// own, typeMinus).
int keyOfCharacter(char16_t c)
{
    // Without this test a typed "C" or "=" would match the text of a key in the table and clear or
    // close the keypad.
    if ((c < u'0' || c > u'9') && c != u'.')
        return -1;
    for (int k = 0; k < CalculatorPopup::keyCount; ++k)
        if (keyTexts[std::size_t(k)] == std::u16string_view(&c, 1))
            return k;
    return -1;
}

} // namespace

CalculatorPopup::CalculatorPopup()
    : keypadStyle_(looks::framed(looks::keypadFill, looks::tableRule))
    , digitStyle_(looks::text(looks::digitInk, 5, gfx::HorizontalAlign::Centre))
    , commandStyle_(looks::text(looks::darkBlue, 5, gfx::HorizontalAlign::Centre))
    , signStyle_(looks::text(looks::darkBlue, 4, gfx::HorizontalAlign::Centre))
{
}

void CalculatorPopup::build(ScreenHost& host)
{
    canvas_ = host.canvas(canvases::calculator);
    if (canvas_)
        useCanvas(*canvas_);
    CompositePane& keypad = makePane<CompositePane>();
    keypad_ = &keypad;
    keypad.bounds = keypad.frameRect = keypad.textRect = {0, 0, keypadSize, keypadSize};
    keypad.style = &keypadStyle_;
    keypad.setListener(this);
    keypad.setCellCount(keyCount);
    for (int k = 0; k < keyCount; ++k) {
        Pane& key = *keypad.cell(k);
        const int column = k % 4;
        const int row = k / 4;
        key.bounds = gfx::Rect::fromSize(keypadMargin + keyPitch * column, keypadMargin + keyPitch * row, keySize, keySize);
        key.frameRect = key.textRect = key.bounds;
        key.text = keyTexts[std::size_t(k)];
        key.pictureName = restPicture;
        key.pictureOffset = k == backspaceKey ? backspaceTile : keyTile;
        if (k == signKey)
            key.style = &signStyle_;
        else if (k == backspaceKey || k == clearKey || k == clearEntryKey)
            key.style = &commandStyle_;
        else
            key.style = &digitStyle_;
    }
}

int CalculatorPopup::edit(Pane& field)
{
    // The target is set first because popUp() returns only when the keypad has closed, with the
    // value given to endPopupLoop().
    attach(field);
    return popUp(position(field));
}

void CalculatorPopup::attach(Pane& field)
{
    target_ = &field;
    clearOnNextKey_ = true;
}

gfx::Point CalculatorPopup::position(const Pane& field)
{
    // The frame counts from the field's canvas, while the popup is placed in host window
    // coordinates, hence the shift. A field that then ends at x 180 and y 60 gets the keypad at
    // (93, 60) if there is room below.
    gfx::Rect r = field.frameRect;
    if (const Canvas* canvas = field.canvas())
        r = r.translated(canvas->rect().topLeft());
    const bool fitsBelow = r.bottom + keypadSize <= HostWindow::height;
    const bool fitsRightAligned = r.right - keypadSize >= 0;
    return {fitsRightAligned ? r.right - keypadSize : r.left, fitsBelow ? r.bottom : r.top - keypadSize};
}

void CalculatorPopup::activate(Activation activation, int)
{
    if (activation == Activation::Leave) {
        // The field belongs to the screen that called, so no pointer to it is kept once the keypad
        // is left.
        target_ = nullptr;
        return;
    }
    useScreenBackground();
    ui::requestInputPanel(ui::InputPanel::Down);
    if (!keypad_ || !canvas_)
        return;
    // A keypad closed between pen-down and pen-up still has a key with the held picture, so all of
    // them go back to rest.
    for (int k = 0; k < keyCount; ++k)
        showKey(k, restPicture);
    canvas_->removeAllPanes();
    canvas_->addPane(*keypad_);
    canvas_->setRect(gfx::Rect::fromSize(4, 20, keypadSize, keypadSize));
    canvas_->show();
}

void CalculatorPopup::showKey(int key, std::u16string_view picture)
{
    Pane& cell = *keypad_->cell(key);
    cell.pictureName = picture;
    cell.picture = nullptr; // the next draw takes the picture of the new name from the cache
}

bool CalculatorPopup::penDown(gfx::Point p, Pane&)
{
    const int key = keypad_ ? keypad_->hitTest(p) : -1;
    if (key < 0)
        return false;
    showKey(key, heldPicture);
    keypad_->cell(key)->invalidate(Update::Now);
    pressedKey_ = key;
    return true;
}

// The key pressed down acts wherever the pen is lifted.
bool CalculatorPopup::penUp(gfx::Point, Pane&)
{
    // The pressed key is forgotten before it acts, so a pen-up without a pen-down of its own
    // presses nothing.
    const int key = std::exchange(pressedKey_, -1);
    if (key < 0)
        return true;
    showKey(key, restPicture);
    keypad_->cell(key)->invalidate(Update::Now);
    press(key);
    return true;
}

// The second tap of a double tap arrives here instead of as a pen-down and pen-up.
bool CalculatorPopup::activate(gfx::Point p, Pane&)
{
    const int key = keypad_ ? keypad_->hitTest(p) : -1;
    if (key < 0)
        return false;
    press(key);
    return true;
}

bool CalculatorPopup::keyPressed(ui::Key key, Pane&)
{
    if (key == ui::Key::Backspace)
        press(backspaceKey);
    else if (key == ui::Key::Enter)
        press(equalsKey);
    else
        return false;
    return true;
}

bool CalculatorPopup::textTyped(std::u16string_view text, Pane&)
{
    bool taken = false;
    for (const char16_t c : text) {
        if (c == u'-') {
            typeMinus();
            taken = true;
        } else if (const int key = keyOfCharacter(c); key >= 0) {
            press(key);
            taken = true;
        }
    }
    // Characters that are no key are skipped, and the text counts as taken when at least one
    // character was used.
    return taken;
}

void CalculatorPopup::typeMinus()
{
    if (!target_)
        return;
    Pane& field = *target_;
    // On a keyboard the minus comes before the digits, as a person writes "-350": the first key,
    // or a minus on an emptied text, starts an amount below zero where "+/-" would do nothing or
    // keep the old amount to append to.
    if (!clearOnNextKey_ && !field.text.empty()) {
        press(signKey);
        return;
    }
    // With the flag off, the digits that follow are appended to the minus: typing "-3" over
    // "12.00" gives "-" and then "-3".
    clearOnNextKey_ = false;
    field.edited = true;
    field.text = u"-";
    field.invalidate(Update::Now);
}

void CalculatorPopup::press(int key)
{
    if (!target_)
        return;
    Pane& field = *target_;
    // On a fresh "12.00" the key "5" empties the text and leaves "5", whereas backspace gives
    // "12.0" and "+/-" gives "-12.00". Either way the flag goes off, so later keys edit what is
    // there.
    if (key == backspaceKey || key == signKey) {
        clearOnNextKey_ = false;
    } else if (clearOnNextKey_) {
        field.text.clear();
        clearOnNextKey_ = false;
    }
    // This is set even when the key leaves the text as it was, such as backspace on an empty
    // field.
    field.edited = true;
    switch (key) {
    case backspaceKey:
        if (field.text.empty())
            sys::beep();
        else
            field.text.pop_back();
        break;
    case clearKey:
    case clearEntryKey:
        field.text.clear();
        break;
    case signKey:
        if (field.text.starts_with(u'-'))
            field.text.erase(0, 1);
        else if (!field.text.empty())
            field.text.insert(0, 1, u'-');
        break;
    case equalsKey:
        // The text is read as a number and written back in the standard form, so "12.5" becomes
        // "12.50". It is painted before the popup loop is told to end.
        field.text = FormatAmount(ParseAmount(field.text));
        field.invalidate(Update::Now);
        // In a popup loop the 1 is what edit() returns; a keypad shown without such a loop is
        // merely hidden.
        if (canvas_ && canvas_->isModal())
            canvas_->endPopupLoop(1);
        else if (canvas_)
            canvas_->hide();
        break;
    default:
        field.text += keyTexts[std::size_t(key)];
        break;
    }
    field.invalidate(Update::Now);
}

} // namespace qm::shell
