#pragma once
// The program's palette: the named colours of its panes and the looks made of them, as
// platform/ui/Look.h is the stock controls'. Keeping them in one place makes the screens look like
// one program and lets their tests name the colours they expect.
//
// A look is a PaneStyle value. Panes point to styles, so a pane or screen keeps the looks it uses
// as members (a look carries a font, which exists once the UI context has started):
//   nameStyle_ = looks::cell({.fill = looks::paleGreen, .ink = looks::valueBlue});
//   frameStyle_ = looks::framed(looks::white);

#include "platform/gfx/Color.h"
#include "platform/gfx/Painter.h"
#include "shell/PaneStyle.h"

namespace qm::shell::looks {

// ---- colours --------------------------------------------------------------------------------
inline constexpr gfx::Color black{0, 0, 0};
inline constexpr gfx::Color white{255, 255, 255};
inline constexpr gfx::Color red{255, 0, 0};                 // amounts below zero
inline constexpr gfx::Color greyText{128, 128, 128};        // what is greyed
inline constexpr gfx::Color screenBackground{224, 224, 224}; // behind the panes of every screen
inline constexpr gfx::Color valueBlue{0, 0, 192};           // the values of forms and details, account names
inline constexpr gfx::Color darkBlue{0, 0, 128};            // group rows, the keypad's command keys
inline constexpr gfx::Color brightBlue{0, 0, 255};          // balances
inline constexpr gfx::Color nightBlue{0, 0, 64};            // the totals tables
inline constexpr gfx::Color listRule{208, 200, 176};        // the rules between the cells of a list
inline constexpr gfx::Color tableRule{192, 176, 160};       // the rules of the totals and details tables
inline constexpr gfx::Color headerGrey{192, 192, 192};      // the header rows of the lists
inline constexpr gfx::Color lightGrey{208, 208, 208};       // the account summary's header and footer
inline constexpr gfx::Color paleGreen{192, 255, 192};       // every other row of a list
inline constexpr gfx::Color paleYellow{255, 255, 208};      // the account drop-down
inline constexpr gfx::Color groupFill{240, 240, 216};       // the account summary's groups
inline constexpr gfx::Color totalsFill{255, 255, 240};      // the totals tables
inline constexpr gfx::Color detailsFill{240, 232, 208};     // the transaction details
inline constexpr gfx::Color keypadFill{240, 224, 208};      // the calculator
inline constexpr gfx::Color selectedFill{64, 128, 255};     // the selected row of the choosing lists
inline constexpr gfx::Color registerSelectedFill{0, 192, 255}; // the selected transaction
inline constexpr gfx::Color calendarMark{0, 64, 128};       // the date chooser's headings and chosen day
inline constexpr gfx::Color digitInk{128, 0, 0};            // the keypad's digits

// What a disabled cell's text is drawn in: grey, or as when enabled (the cells of tables that take
// no taps are disabled and keep their colour).
enum class WhenDisabled { Grey, AsEnabled };

// A cell of a list, table or form: its frame rectangle filled, the edges of `rules` drawn in rule
// (a frame kind of PaneStyle), its text in ink and font (a FontSet index).
struct CellLook {
    gfx::Color fill = white;
    gfx::Color ink = black;
    gfx::HorizontalAlign alignment = gfx::HorizontalAlign::Left;
    int rules = frame::edgeRight;
    gfx::Color rule = listRule;
    int font = 0;
    WhenDisabled whenDisabled = WhenDisabled::AsEnabled;
};
PaneStyle cell(const CellLook& look);

// A cell of the totals and details tables, which take no taps: ruled on its right and bottom edges
// in tableRule, its colours kept when disabled.
PaneStyle tableCell(gfx::Color fill, gfx::Color ink, int font, gfx::HorizontalAlign alignment);

// Text on whatever lies behind it (a picture, the parent's fill), in ink and font.
PaneStyle text(gfx::Color ink, int font, gfx::HorizontalAlign alignment = gfx::HorizontalAlign::Left);

// A whole list or table: its frame rectangle filled with fill and outlined in line.
PaneStyle framed(gfx::Color fill, gfx::Color line = black);

// A frame of its own around what lies inside, without fill (a form, a totals table).
PaneStyle outline(gfx::Color line = black);

// A row of the choosing lists (the account, category and payee lists): fill with a rule on its
// right edge, text in ink, font 0, greyed when disabled.
PaneStyle listRow(gfx::Color fill, gfx::Color ink, gfx::HorizontalAlign alignment = gfx::HorizontalAlign::Left);

// A value of a form: boxed in black on white, text in ink.
PaneStyle formValue(gfx::Color ink, int font, gfx::HorizontalAlign alignment = gfx::HorizontalAlign::Left);

} // namespace qm::shell::looks
