#pragma once
// The shell's title strip: the top 26 pixels of the device screen, showing the title of what the
// user is working in (the program's title, or a full-screen dialog's caption) and, for a dialog,
// the OK button at its right end that closes the dialog.

#include "platform/ui/Window.h"

#include <functional>
#include <string>

namespace qm::ui {

class TitleStrip : public Window {
public:
    static constexpr int height = 26;

    // Across the top of parent.
    explicit TitleStrip(Window& parent);

    const std::u16string& title() const { return title_; }
    void setTitle(std::u16string title);

    // Shows the OK button; a tap on it calls onDone.
    void showDoneButton(std::function<void()> onDone);
    void hideDoneButton();

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
    void onPenDown(gfx::Point p) override;
    void onPenMove(gfx::Point p) override;
    void onPenUp(gfx::Point p) override;
    void listItems(std::vector<ScreenItem>& items) const override;

private:
    gfx::Rect doneRect() const;

    std::u16string title_;
    std::function<void()> onDone_;
    bool held_ = false; // the pen went down on the OK button
    bool over_ = false; // and is over it now
};

} // namespace qm::ui
