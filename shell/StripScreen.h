#pragma once
// A full screen with a button strip at the bottom and panes whose cells act (a title bar, a form):
// the screen follows every press from pen-down to pen-up, so only what a button or a cell does is
// left to it. A button or a cell acts when the pen is lifted over the one it went down on.
//
//   void build(ScreenHost&) override
//   {
//       title_ = &makeMenuTitle(u"Category List", u"Types");  // cells act: actOnCell
//       list_ = &makePane<CategoryListPane>();
//       place(*list_, canvases::body, gfx::Rect::fromSize(4, 21, 232, 208));
//       makeStrip({{0, newImage}, {6, backImage}});            // buttons act: actOnButton
//   }
//   void activate(Activation a, int) override { if (a == Activation::Enter) { enter(); ... } else leave(); }

#include "platform/gfx/Geometry.h"
#include "shell/ButtonStrip.h"
#include "shell/CompositePane.h"
#include "shell/Pane.h"
#include "shell/PaneStyle.h"
#include "shell/ScreenHost.h"
#include "shell/ScreenLayout.h"
#include "shell/Screen.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace qm::shell {

class StripScreen : public Screen {
public:
    bool penDown(gfx::Point p, Pane& pane) override;
    bool penUp(gfx::Point p, Pane& pane) override;

protected:
    // The screen's strip, sized for stripPlace and placed there on canvas, with the screen as its
    // listener, showing the buttons given.
    ButtonStrip& makeStrip(std::initializer_list<StripButton> buttons, int canvas = canvases::strip);
    // The screen becomes the listener of cells and acts on them; any number of panes.
    void followCells(CompositePane& cells);
    // The edit screens' title bar (layOutInfoTitle) showing text, placed at titlePlace.
    Pane& makeInfoTitle(std::u16string_view text = {});
    // The list screens' title bar (layOutMenuTitle), placed at titlePlace, its cells followed.
    CompositePane& makeMenuTitle(std::u16string_view heading, std::u16string_view menu);

    virtual void actOnButton(int image) = 0;
    // Cell of pane was pressed and released at p (the pane's canvas coordinates).
    virtual void actOnCell(CompositePane& pane, int cell, gfx::Point p);
    // A form ends the text edit in progress here, before another of its cells is pressed.
    virtual void startCellPress();

private:
    ButtonStrip* strip_ = nullptr;
    int pressedButton_ = -1;
    std::vector<CompositePane*> cellPanes_;
    CompositePane* pressedPane_ = nullptr;
    int pressedCell_ = -1;
    PaneStyle infoTitleLook_;
    MenuTitleLooks menuTitleLooks_;
};

} // namespace qm::shell
