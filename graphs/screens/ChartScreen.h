#pragma once
// What the chart view and the pie view share: one layout on four canvases of the host and the
// choosers their settings are changed with.
//
//   title bar     canvas title at (4, 3), 232 x 18: cell 0 the account's name (a tap chooses the
//                 account), cell 1 the screen's heading (a tap opens the screen's chart menu)
//   chart area    canvas body at (4, 21), 232 x 188: the graph title along its top (0, 0)-(232, 16),
//                 and below it the screen's chart panes
//   selector row  canvas strip at (4, 212), 232 x 22: three fields, a tap on one chooses its
//                 setting; the last one is always the transfers
//   button row    canvas buttonRow at (4, 234), 232 x 30: the button strip
// The selector row and the button row show the background that lies behind them.
//
// Both take an account and the transfers; a tap on the account's name opens the account drop-down
// (a screen disables the name while its chart takes no account) and a tap on the last selector the
// transfers menu. Every change of a setting enters the screen again (refresh), which computes the
// chart anew.

#include "graphs/GraphData.h"
#include "platform/ui/PopupMenu.h"
#include "shell/StripScreen.h"
#include "store/Records.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace qm::graphs {

class ChartScreen : public shell::StripScreen {
protected:
    static constexpr gfx::Rect chartPlace = gfx::Rect::fromSize(4, 21, 232, 188);
    static constexpr gfx::Rect selectorPlace = gfx::Rect::fromSize(4, 212, 232, 22);
    static constexpr int accountCell = 0;
    static constexpr int headingCell = 1;
    static constexpr int transfersSelector = 2;

    enum class SelectorFrame { Rounded, Plain };

    // Makes the title bar showing heading, the graph title, the selector row (its fields framed
    // or not) and the button strip with the buttons given.
    shell::ButtonStrip& buildFrame(std::u16string_view heading, SelectorFrame frame,
                                   std::initializer_list<shell::StripButton> buttons);

    shell::CompositePane& title() { return *title_; }
    shell::Pane& graphTitle() { return *graphTitle_; }
    shell::CompositePane& selectors() { return *selectors_; }

    // The account itself, or all accounts when it is none or no longer exists (deleted, or the
    // data restored since it was chosen).
    static RecordId existingAccount(RecordId account);
    // Title cell 0 shows the account's name (the All Accounts entry's for all accounts).
    void showAccountName(RecordId account);
    // Checks transfers in the transfers menu and shows its text in the last selector.
    void showTransfers(Transfers transfers);

    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) final;
    // A tap on the heading: the screen's chart menu.
    virtual void actOnHeading() = 0;
    // A tap on one of the first two selectors.
    virtual void actOnSelector(int selector) = 0;

    // The date chooser above selector field `selector`, preset to date; the day chosen.
    std::optional<CalendarDate> chooseDate(int selector, CalendarDate date);
    // Tracks menu over the canvas of cell with its corner `align` at p; the item chosen, 0 when none.
    static int trackMenuAt(int menu, const shell::Pane& cell, gfx::Point p, ui::MenuAlign align);

    // Ends every change of a setting: the screen is entered again and shows the new chart.
    static void refresh();

    RecordId account_ = allAccountsId;
    Transfers transfers_ = Transfers::Include;

private:
    // The account drop-down over the chart area, offering All Accounts, preset to the account.
    void chooseAccount();
    // The transfers menu on the last selector.
    void chooseTransfers();

    shell::CompositePane* title_ = nullptr;
    shell::Pane* graphTitle_ = nullptr;
    shell::CompositePane* selectors_ = nullptr;
    shell::PaneStyle titleLook_;
    shell::PaneStyle accountLook_;
    shell::PaneStyle headingLook_;
    shell::PaneStyle graphTitleLook_;
    shell::PaneStyle behindLook_; // the background picture behind the selector and button rows
    shell::PaneStyle selectorLook_;
};

} // namespace qm::graphs
