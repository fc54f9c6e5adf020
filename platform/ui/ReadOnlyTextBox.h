#pragma once
// A framed, read-only text of many lines with a vertical scroll bar beside it: the installer's
// agreement text. The text wraps at the width left of the bar (CR, LF and CR LF break lines) and
// scrolls a line per arrow and a box-full per page. It shows the text as it is: an "&" is an "&".

#include "platform/gfx/Font.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace qm::ui {

class ReadOnlyTextBox : public Window {
public:
    static constexpr int scrollBarWidth = 13;

    ReadOnlyTextBox(Window& parent, const gfx::Rect& rect, int id = 0);

    const std::u16string& text() const { return text_; }
    // Replaces the text and shows its first line.
    void setText(std::u16string text);
    void setFont(const gfx::Font* font);

    int lineCount() const { return int(lines_.size()); }
    // How many whole lines the box shows at once.
    int visibleLines() const;
    // The first line shown.
    int topLine() const { return top_; }
    const ScrollBar& scrollBar() const { return *bar_; }

    void onPaint(gfx::Painter& painter, const gfx::Rect& clip) override;
    void onScroll(Window& scrollBar, ScrollOrientation orientation, ScrollCode code, int position) override;
    // The lines it shows, each an item.
    void listItems(std::vector<ScreenItem>& items) const override;

private:
    gfx::Rect textArea() const;
    int lineHeight() const;
    void layOut();

    std::u16string text_;
    const gfx::Font* font_;
    std::vector<std::u16string> lines_;
    int top_ = 0;
    std::unique_ptr<ScrollBar> bar_;
};

} // namespace qm::ui
