#pragma once
// The stock push button: a grey face with a black frame and a centred label (word-wrapped when it
// does not fit on one line). A press lifted over the button sends its id to the parent window's
// onCommand; while the pen is held on it the button shows inverted.

#include "platform/gfx/Font.h"
#include "platform/ui/Window.h"

#include <string>

namespace qm::ui {

class PushButton : public Window {
public:
    PushButton(Window& parent, const gfx::Rect& rect, int id, std::u16string label);

    const std::u16string& label() const { return label_; }
    void setLabel(std::u16string label);
    void setFont(const gfx::Font* font);
    bool isEnabled() const { return enabled_ == Enabled::Yes; }
    void setEnabled(Enabled enabled);

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
    void onPenDown(gfx::Point p) override;
    void onPenMove(gfx::Point p) override;
    void onPenUp(gfx::Point p) override;
    void onCaptureLost(Window* next) override;
    void listItems(std::vector<ScreenItem>& items) const override;

private:
    std::u16string label_;
    const gfx::Font* font_;
    Enabled enabled_ = Enabled::Yes;
    bool held_ = false;
    bool over_ = false;
};

} // namespace qm::ui
