/*
 * Shows a modal message box and returns the user's answer. showMessageBox builds a
 * MessageBoxWindow, which sizes and places itself, gives it the focus and the pen capture, and
 * runs the loop until a button or key has set answer_. It then hands the focus back to the window
 * that had it. The message log gets an entry when the box opens and the answer only once one is
 * chosen; when the loop ends in another way, the caller gets the closing answer and the log is
 * told nothing more.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/EventLoop.h"
#include "platform/ui/Look.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace qm::ui {

namespace {

constexpr int boxWidth = 224;
constexpr int captionHeight = 18;
constexpr int margin = 8;
constexpr int iconSize = 24;
constexpr int buttonWidth = 60;
constexpr int buttonHeight = 20;
constexpr int buttonGap = 10;

struct ButtonSpec {
    MessageAnswer answer;
    std::u16string_view text;
};

// The order is that on screen, left to right, and the first button is the one Enter chooses. The
// list has at least one button, which onKey relies on when it calls front().
std::vector<ButtonSpec> buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {{MessageAnswer::Ok, u"OK"}, {MessageAnswer::Cancel, u"Cancel"}};
    case MessageButtons::YesNo:
        return {{MessageAnswer::Yes, u"Yes"}, {MessageAnswer::No, u"No"}};
    case MessageButtons::Ok:
        break;
    }
    return {{MessageAnswer::Ok, u"OK"}};
}

// The answer of a box closed without a button: the one that changes nothing.
MessageAnswer closingAnswer(MessageButtons buttons)
{
    return buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
        : buttons == MessageButtons::YesNo     ? MessageAnswer::No
                                               : MessageAnswer::Ok;
}

// Our own icons, drawn with the painter: a blue disc with "i" or "?", a yellow triangle with "!",
// a red disc with a white cross.
void drawIcon(gfx::Painter& painter, MessageIcon icon, const gfx::Rect& r)
{
    // Puts the painter's state back on every return below, so the pen, brush, font and colour set
    // here do not leak into onPaint.
    const gfx::Painter::StateSaver saver(painter);
    painter.setPen(look::frame);
    painter.setFont(look::boldSystemFont());
    switch (icon) {
    case MessageIcon::None:
        return;
    case MessageIcon::Information:
    case MessageIcon::Question:
        painter.setBrush({0, 64, 192});
        painter.drawEllipse(r);
        painter.setTextColor(look::highlightText);
        painter.drawText(icon == MessageIcon::Information ? u"i" : u"?", r, {gfx::HorizontalAlign::Centre, false});
        return;
    case MessageIcon::Warning: {
        painter.setBrush({255, 208, 0});
        const std::array<gfx::Point, 3> triangle{{{r.left + r.width() / 2, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}}};
        painter.drawPolygon(triangle);
        painter.setTextColor(look::text);
        // Lowered by 3 pixels, towards the wider part of the triangle.
        painter.drawText(u"!", r.translated(0, 3), {gfx::HorizontalAlign::Centre, false});
        return;
    }
    case MessageIcon::Error:
        painter.setBrush({208, 0, 0});
        painter.drawEllipse(r);
        painter.setPen(look::highlightText, 2);
        // For an icon at 0, 0 the strokes run from 7, 7 to 17, 17 and from 16, 7 to 6, 17. The 8
        // and 6 of the second one mirror the first within columns 0 to 23.
        painter.drawLine({r.left + 7, r.top + 7}, {r.right - 7, r.bottom - 7});
        painter.drawLine({r.right - 8, r.top + 7}, {r.left + 6, r.bottom - 7});
        return;
    }
}

class MessageBoxWindow final : public Window {
public:
    // The window starts as a 1 x 1 placeholder, because its height is known only after the text
    // has been wrapped; setRect gives the real place at the end.
    MessageBoxWindow(Window& screen, const gfx::Rect& area, const MessageBoxRequest& request)
        : Window(screen, {0, 0, 1, 1})
        , request_(request)
        , buttons_(buttonsOf(request.buttons))
    {
        setBackground(look::window);
        // With an icon the text starts at 8 + 24 + 8 = 40 and is 176 wide; without one it starts
        // at 8 and is 208 wide.
        const int textLeft = margin + (request.icon == MessageIcon::None ? 0 : iconSize + margin);
        const int textWidth = boxWidth - textLeft - margin;
        const int textHeight = look::wrappedHeight(look::systemFont(), request.text, textWidth);
        const int bodyHeight = std::max(request.icon == MessageIcon::None ? 0 : iconSize, textHeight);
        const int buttonsTop = captionHeight + margin + bodyHeight + margin;
        // Text 26 high puts the buttons at 18 + 8 + 26 + 8 = 60 and makes the box 60 + 20 + 8 = 88
        // high. A long text would outgrow the screen, so the height is capped; the buttons then
        // move up to stay inside the box.
        const int height = std::min(buttonsTop + buttonHeight + margin, screen.localRect().height());
        textRect_ = {textLeft, captionHeight + margin, boxWidth - margin, captionHeight + margin + textHeight};
        iconRect_ = gfx::Rect::fromSize(margin, captionHeight + margin, iconSize, iconSize);
        const int rowWidth = int(buttons_.size()) * buttonWidth + (int(buttons_.size()) - 1) * buttonGap;
        // Two buttons make a row of 60 + 10 + 60 = 130, so they start at (224 - 130) / 2 = 47 and
        // at 117.
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            buttonRects_.push_back(gfx::Rect::fromSize((boxWidth - rowWidth) / 2 + int(i) * (buttonWidth + buttonGap),
                                                       std::min(buttonsTop, height - margin - buttonHeight), buttonWidth,
                                                       buttonHeight));
        // Centred over area, then pushed back onto the screen. std::clamp needs an upper bound of
        // at least 0, so the screen must be no narrower than boxWidth; the height was capped
        // above.
        const int left = std::clamp(area.left + (area.width() - boxWidth) / 2, 0, screen.localRect().width() - boxWidth);
        const int top = std::clamp(area.top + (area.height() - height) / 2, 0, screen.localRect().height() - height);
        setRect(gfx::Rect::fromSize(left, top, boxWidth, height));
    }

    std::optional<MessageAnswer> answer() const { return answer_; }
    std::u16string_view textOf(MessageAnswer answer) const
    {
        for (const ButtonSpec& b : buttons_)
            if (b.answer == answer)
                return b.text;
        return {};
    }

    void onPaint(gfx::Painter& painter, const gfx::Rect&) override
    {
        painter.setPen(look::frame);
        painter.setBrush(look::window);
        painter.drawRect(localRect());
        const gfx::Rect caption{0, 0, localRect().width(), captionHeight};
        painter.setBrush(look::face);
        painter.drawRect(caption);
        painter.setFont(look::boldSystemFont());
        painter.setTextColor(look::text);
        painter.drawText(request_.caption, caption.inflated(-4, 0), {gfx::HorizontalAlign::Left, false});
        drawIcon(painter, request_.icon, iconRect_);
        painter.setFont(look::systemFont());
        painter.drawText(request_.text, textRect_, {gfx::HorizontalAlign::Left, true});
        // The buttons come after the text, so in a capped box they cover it. One looks held only
        // while the last pen position is still on it.
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            look::drawButton(painter, buttonRects_[i], buttons_[i].text,
                             int(i) == held_ && buttonAt(pen_) == held_ ? look::Held::Yes : look::Held::No);
    }

    // The box holds the capture: a tap elsewhere on the screen does nothing while it is open.
    void onPenDown(gfx::Point p) override
    {
        pen_ = p;
        // -1 when the pen goes down outside the buttons; moves and the pen-up then choose nothing.
        held_ = buttonAt(p);
        invalidate(Erase::No);
    }
    void onPenMove(gfx::Point p) override
    {
        if (held_ < 0)
            return;
        pen_ = p;
        invalidate(Erase::No);
    }
    void onPenUp(gfx::Point p) override
    {
        // The press ends here whether or not it counts. An answer needs the pen to go down and up
        // on the same button, so sliding off cancels the press.
        const int held = std::exchange(held_, -1);
        invalidate(Erase::No);
        if (held >= 0 && buttonAt(p) == held)
            answer_ = buttons_[std::size_t(held)].answer;
    }

    // Enter gives the first button, Escape the one that changes nothing.
    void onKey(Key key) override
    {
        // Other keys do nothing. In a Yes and No box Enter gives Yes and Escape No; in an OK box
        // both give OK.
        if (key == Key::Enter)
            answer_ = buttons_.front().answer;
        else if (key == Key::Escape)
            answer_ = closingAnswer(request_.buttons);
    }

    void listItems(std::vector<ScreenItem>& items) const override
    {
        if (!request_.caption.empty())
            items.push_back({request_.caption, {0, 0, localRect().width(), captionHeight}, true});
        if (!request_.text.empty())
            items.push_back({request_.text, textRect_, true});
        // The same rectangles serve painting and buttonAt, so a button is listed where a tap
        // reaches it.
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            items.push_back({std::u16string(buttons_[i].text), buttonRects_[i], true});
    }

    ModalInfo modalInfo() const override { return {ModalKind::Message, request_.caption, request_.text, buttonTexts()}; }

    std::vector<std::u16string> buttonTexts() const
    {
        std::vector<std::u16string> texts;
        for (const ButtonSpec& b : buttons_)
            texts.emplace_back(b.text);
        return texts;
    }

private:
    int buttonAt(gfx::Point p) const
    {
        for (std::size_t i = 0; i < buttonRects_.size(); ++i)
            if (buttonRects_[i].contains(p))
                return int(i);
        return -1;
    }

    MessageBoxRequest request_;
    std::vector<ButtonSpec> buttons_;
    gfx::Rect textRect_;
    gfx::Rect iconRect_;
    std::vector<gfx::Rect> buttonRects_;
    int held_ = -1;
    gfx::Point pen_;
    // Empty until the user chooses; the condition given to runModal tests it.
    std::optional<MessageAnswer> answer_;
};

} // namespace

MessageAnswer showMessageBox(EventLoop& loop, const MessageBoxRequest& request)
{
    DeviceScreen& screen = loop.screen();
    // Over its owner when it has one that is on screen, else over the middle of the screen.
    const gfx::Rect area = request.owner && request.owner->isShown()
        ? request.owner->localRect().translated(request.owner->screenOrigin())
        : screen.localRect();
    MessageBoxWindow box(screen, area, request);
    // Logged before the loop runs, so the entry is there while the box is open. Its answer starts
    // empty and entry is kept to fill it in.
    const std::size_t entry = loop.messageLog().opened(
        {request.caption, request.text, box.buttonTexts(), std::nullopt, request.owner != nullptr});
    // Read before the box takes the focus, and held weakly because that window may be destroyed
    // while the box is open.
    const WindowRef<Window> previousFocus(loop.input().focus());
    box.setFocus();
    box.setCapture();
    const bool done = loop.runModal(box, [&] { return box.answer().has_value(); }) == EventLoop::ModalEnd::Done;
    box.releaseCapture();
    // The focus goes back only if the earlier window still exists and is shown, and the box still
    // has the focus; if it moved elsewhere meanwhile, it stays there.
    if (Window* focus = previousFocus.get(); focus && focus->isShown() && box.hasFocus())
        focus->setFocus();
    // answer_ may be empty here, so it must not be read as it is below.
    if (!done)
        return closingAnswer(request.buttons);
    loop.messageLog().answered(entry, std::u16string(box.textOf(*box.answer())));
    return *box.answer();
}

} // namespace qm::ui
