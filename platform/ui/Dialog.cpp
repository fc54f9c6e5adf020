/*
 * Builds a window from a dialog template and runs it as a modal loop that gives back a result
 * number. The constructor turns each template item into a child window and an entry, through which
 * texts and fonts are later reached by id. The title strip's button, Enter and Escape all go
 * through onCommand, which calls end(); the stored result is what the loop in run() waits for.
 * Static texts ask the dialog for their colours while painting.
 */
#include "platform/ui/Dialog.h"

#include "platform/gfx/GifDecoder.h"
#include "platform/sys/Paths.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Look.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ReadOnlyTextBox.h"

#include <algorithm>

namespace qm::ui {

namespace {

// The average width of the letters and the line height, as dialog base units are taken.
gfx::Size baseUnitsOf(const gfx::Font* font)
{
    if (!font)
        return {6, 13};
    const int letters = look::textWidth(font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters are averaged with halves rounded up: a width of 312 gives 12, then 13 / 2 =
    // 6, while 338 gives 13, then 14 / 2 = 7.
    return {(letters / 26 + 1) / 2, font->lineHeight()};
}

// Adding half the divisor rounds to the nearest pixel: 7 units at base 6 per 4 are 10.5, and (42 +
// 2) / 4 gives 11.
int scaled(int units, int base, int per) { return (units * base + per / 2) / per; }

class Picture final : public Window {
public:
    Picture(Window& parent, const gfx::Rect& rect, const std::string& file, DialogItemKind kind)
        : Window(parent, rect)
        , picture_(gfx::decodeProgramPicture(sys::programFolder() / file))
        , centred_(kind == DialogItemKind::CentredPicture)
    {
    }
    // A picture that cannot be read leaves its place blank.
    void onPaint(gfx::Painter& painter, const gfx::Rect&) override
    {
        if (!picture_)
            return;
        // A picture larger than its place gets a negative offset, so the two middles still meet:
        // 60 pixels in a place of 40 start at -10.
        const gfx::Point at = centred_ ? gfx::Point{(rect().width() - picture_->width()) / 2, (rect().height() - picture_->height()) / 2}
                                       : gfx::Point{};
        painter.copyFrom(*picture_, picture_->rect(), at);
    }

private:
    std::optional<gfx::Bitmap> picture_;
    bool centred_;
};

} // namespace

// A static text of the dialog, in the colours the dialog gives for its id.
class Dialog::StaticText final : public Window {
public:
    StaticText(Window& parent, const gfx::Rect& rect, int id, std::u16string text, gfx::HorizontalAlign align,
               const Dialog& dialog)
        : Window(parent, rect, id)
        , text_(std::move(text))
        , align_(align)
        , font_(dialog.font())
        , dialog_(dialog)
    {
    }
    const std::u16string& text() const { return text_; }
    void setText(std::u16string text)
    {
        text_ = std::move(text);
        invalidate(Erase::Yes);
    }
    void setFont(const gfx::Font* font)
    {
        font_ = font;
        invalidate(Erase::Yes);
    }
    void onPaint(gfx::Painter& painter, const gfx::Rect&) override
    {
        // Asked for at each paint rather than kept, so a changed answer shows at the next repaint.
        const StaticColors colors = dialog_.staticColors(id());
        painter.fillRect(localRect(), colors.background);
        painter.setFont(font_);
        painter.setTextColor(colors.text);
        painter.drawText(text_, localRect(), {align_, true});
    }
    void listItems(std::vector<ScreenItem>& items) const override
    {
        if (!text_.empty())
            items.push_back({look::shownText(text_), localRect(), true});
    }

private:
    std::u16string text_;
    gfx::HorizontalAlign align_;
    // Not owned: the font has to outlive this text or be replaced through setFont first.
    const gfx::Font* font_;
    const Dialog& dialog_;
};

// baseUnits_ is computed from font_, so font_ must stay declared before it in the class; members
// are initialised in order of declaration.
Dialog::Dialog(EventLoop& loop, const DialogTemplate& dialogTemplate)
    : Window(loop.screen(), loop.screen().localRect())
    , font_(gfx::Font::create(dialogTemplate.fontFamily, dialogTemplate.fontTenths, gfx::FontWeight::Normal))
    , baseUnits_(baseUnitsOf(font_.get()))
    , caption_(dialogTemplate.caption)
{
    hide();
    setBackground(look::window);
    strip_ = std::make_unique<TitleStrip>(*this);
    strip_->setTitle(caption_);
    strip_->showDoneButton([this] { onCommand(okId); });
    for (const DialogItem& item : dialogTemplate.items) {
        // Template coordinates start below the title strip, so an item at y 0 touches its lower
        // edge.
        const gfx::Rect r = toPixels(item).translated(0, TitleStrip::height);
        Entry& e = entries_.emplace_back();
        e.id = item.id;
        switch (item.kind) {
        case DialogItemKind::LeftText:
        case DialogItemKind::CentredText: {
            const gfx::HorizontalAlign align
                = item.kind == DialogItemKind::LeftText ? gfx::HorizontalAlign::Left : gfx::HorizontalAlign::Centre;
            auto text = std::make_unique<StaticText>(*this, r, item.id, item.text, align, *this);
            // The typed pointer is taken before the move empties the unique_ptr; the entry owns
            // the window through e.window. A picture sets no typed pointer, so the text and font
            // functions pass over it.
            e.staticText = text.get();
            e.window = std::move(text);
            break;
        }
        case DialogItemKind::Picture:
        case DialogItemKind::CentredPicture:
            e.window = std::make_unique<Picture>(*this, r, item.picture, item.kind);
            break;
        case DialogItemKind::PushButton: {
            auto button = std::make_unique<PushButton>(*this, r, item.id, item.text);
            button->setFont(font());
            e.button = button.get();
            e.window = std::move(button);
            break;
        }
        case DialogItemKind::ReadOnlyText: {
            auto box = std::make_unique<ReadOnlyTextBox>(*this, r, item.id);
            box->setFont(font());
            box->setText(item.text);
            e.textBox = box.get();
            e.window = std::move(box);
            break;
        }
        }
    }
}

Dialog::~Dialog() = default;

gfx::Rect Dialog::toPixels(const DialogItem& item) const
{
    // With base units of 6 by 13, an item at 10, 10 sized 50 by 14 gets left 15, top 16, right 90
    // and bottom 39.
    const int left = scaled(item.x, baseUnits_.width, 4);
    const int top = scaled(item.y, baseUnits_.height, 8);
    return {left, top, left + scaled(item.width, baseUnits_.width, 4), top + scaled(item.height, baseUnits_.height, 8)};
}

const Dialog::Entry* Dialog::entry(int id) const
{
    // Items with id 0 cannot be reached by id. Where several share another id, the first in
    // template order is found.
    if (id == 0)
        return nullptr;
    for (const Entry& e : entries_)
        if (e.id == id)
            return &e;
    return nullptr;
}

void Dialog::setItemText(int id, std::u16string text)
{
    const Entry* e = entry(id);
    if (!e)
        return;
    if (e->staticText)
        e->staticText->setText(std::move(text));
    else if (e->button)
        e->button->setLabel(std::move(text));
    else if (e->textBox)
        e->textBox->setText(std::move(text));
}

std::u16string Dialog::itemText(int id) const
{
    const Entry* e = entry(id);
    if (!e)
        return {};
    return e->staticText ? e->staticText->text()
        : e->button      ? e->button->label()
        : e->textBox     ? e->textBox->text()
                         : std::u16string();
}

void Dialog::setItemFont(int id, const gfx::Font* font)
{
    const Entry* e = entry(id);
    if (!e)
        return;
    if (e->staticText)
        e->staticText->setFont(font);
    else if (e->button)
        e->button->setFont(font);
    else if (e->textBox)
        e->textBox->setFont(font);
}

int Dialog::run()
{
    EventLoop* loop = this->loop();
    if (!loop)
        return -1;
    // Cleared before onInit, so that a dialog can run again and an end() called from onInit still
    // counts.
    result_.reset();
    onInit();
    raise();
    show();
    // Noted before setFocus() below moves the focus to the dialog.
    const WindowRef<Window> previousFocus(loop->input().focus());
    setFocus();
    const WindowRef<Dialog> self(this);
    const EventLoop::ModalEnd end = loop->runModal(*this, [this] { return result_.has_value(); });
    // The dialog may have been destroyed while the loop ran, so no member may be touched until
    // this local reference has been checked.
    if (end == EventLoop::ModalEnd::WindowGone || !self)
        return -1;
    hide();
    // The focus goes back only if the dialog still has it and the earlier window still exists and
    // is shown; a window that took the focus meanwhile keeps it.
    if (Window* focus = previousFocus.get(); focus && focus->isShown() && hasFocus())
        focus->setFocus();
    // The result is read only after a Done end, since otherwise it may be empty. A caller cannot
    // tell end(-1) from a loop that ended another way.
    return end == EventLoop::ModalEnd::Done ? *result_ : -1;
}

// Only stores the number: the dialog stays on screen until run() sees it and hides the window. A
// second call before that replaces the first.
void Dialog::end(int result) { result_ = result; }

void Dialog::onInit() {}

// Says whether the id was handled; one other than okId and cancelId leaves the dialog open.
bool Dialog::onCommand(int id)
{
    if (id != okId && id != cancelId)
        return false;
    end(id);
    return true;
}

void Dialog::onKey(Key key)
{
    if (key == Key::Enter)
        onCommand(okId);
    else if (key == Key::Escape)
        onCommand(cancelId);
}

StaticColors Dialog::staticColors(int) const { return {look::text, look::window}; }

ModalInfo Dialog::modalInfo() const
{
    ModalInfo info{ModalKind::Dialog, caption_, {}, {}};
    for (const Entry& e : entries_) {
        // The break depends on the text gathered so far, so empty statics add none: "A", "" and
        // "B" give "A\rB".
        if (e.staticText && !e.staticText->text().empty())
            info.text += (info.text.empty() ? u"" : u"\r") + e.staticText->text();
        else if (e.button)
            info.buttons.push_back(look::shownText(e.button->label()));
    }
    // The title strip's button has no entry, so it is added here, after the template's own
    // buttons.
    info.buttons.push_back(u"OK");
    return info;
}

} // namespace qm::ui
