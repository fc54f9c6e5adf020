#pragma once
// One account's or category's totals as a small table: the current and ending date, balance and
// number of transactions, and the pending, cleared and reconciled sums of the balance window. It
// is shown in the account and category information popups and below the form of the account
// edit screen, at three sizes; its rows and columns are laid out from its text rectangle.
//
// The cells take no taps: they are disabled, so their texts are drawn in their styles' disabled
// colour, which every style here sets to the colour the text is meant to have.

#include "shell/CompositePane.h"
#include "shell/PaneStyle.h"
#include "store/Records.h"

namespace qm::accounts {

class AccountInfoPane : public shell::CompositePane {
public:
    AccountInfoPane();

    // Sets bounds and text rectangle (canvas coordinates) and lays the table out in the latter.
    void layOut(const gfx::Rect& bounds, const gfx::Rect& textRect);
    // Shows the totals and the date of the latest transaction (0: none, no ending date); default
    // totals show zeros.
    void fill(const WindowTotals& totals, CalendarDate lastDate);

private:
    static constexpr int rowCount = 7;
    static constexpr int columnCount = 3;

    Pane& cellAt(int row, int column) { return *cell(row * columnCount + column); }
    void setAmount(int row, int column, Amount amount);

    shell::PaneStyle frameStyle_;
    shell::PaneStyle labelStyle_;    // right aligned, in column 0 and for the values
    shell::PaneStyle headingStyle_;  // rows 0 and 5: bold and centred
    shell::PaneStyle negativeStyle_; // an amount below zero
    shell::PaneStyle lineStyle_;     // row 4
};

} // namespace qm::accounts
