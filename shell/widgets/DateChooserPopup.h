#pragma once
// The date chooser (screen 19): a month calendar shown as a popup. A screen gives it the date to
// start from (setDate), pops it up, and on a result of 1 reads the day the user chose
// (chosenDate). The first tap on a day selects it, a second tap on the selected day chooses it.
// The arrows in the top corners show the previous and the next month; the title (month and year)
// opens a menu that moves a year or a quarter back or on, or to today. The selected day moves
// with the month shown and is cut to that month's length (31 January becomes 29 February 2004).
// It offers only the days a record can carry (IsStorableDate): a move beyond December 2999 or
// before January 1900 beeps and changes nothing, and 1 January 1900 (date 0, no date) is blank.
//
// The calendar, 128 x 118 pixels, inside a one-pixel black frame:
//   cell 0, 1       the previous-month and next-month arrows, 16 x 16, in the top corners
//   cell 2          the title between them, "Feb 2004"
//   cells 3..9      the weekday headings, two letters each, Sunday first
//   cells 10..51    six weeks of seven days; the cells before the 1st and after the last day are
//                   blank and do nothing when tapped
//
// A double tap is taken as two taps: on a day it selects and chooses it, on an arrow it moves two
// months.
//
// On a desktop keyboard the arrow keys move the selected day by a day (Left, Right) or a week
// (Up, Down), into the neighbouring months too, and Enter chooses the selected day.

#include "shell/CompositePane.h"
#include "shell/PaneStyle.h"
#include "shell/Screen.h"
#include "store/ValueTypes.h"

#include <array>
#include <optional>

namespace qm::shell {

class ScreenHost;

// Opens the host's date chooser at `at` (a place on the host window) on date: the day the user
// chose, or nothing when the calendar was dismissed.
std::optional<CalendarDate> chooseDate(ScreenHost& host, CalendarDate date, gfx::Point at);

class DateChooserPopup : public Screen {
public:
    static constexpr int cellCount = 52;
    static constexpr int firstDayCell = 10;
    static constexpr int dayCells = 42;

    DateChooserPopup();

    // Shows the month of date with its day selected.
    void setDate(CalendarDate date);
    // The selected day of the month shown, at 00:00.
    CalendarDate chosenDate() const;

    void build(ScreenHost& host) override;
    void activate(Activation activation, int argument) override;

    bool penDown(gfx::Point p, Pane& pane) override;
    bool penUp(gfx::Point p, Pane& pane) override;
    bool activate(gfx::Point p, Pane& pane) override;
    bool keyPressed(ui::Key key, Pane& pane) override;

private:
    // Lays the month out: title, blank and numbered day cells, the selected day cut to the month.
    void fill();
    void showMonth(int year, int month);
    void moveMenu();
    void selectDay(int day);
    Pane& dayCell(int day) const;

    CompositePane* calendar_ = nullptr;
    Canvas* canvas_ = nullptr;
    ScreenHost* host_ = nullptr;
    int year_ = 2000;
    int month_ = 1;
    int day_ = 1;
    int firstColumn_ = 0; // the weekday of the 1st, 0 = Sunday
    // The date of each day cell; 0 for a blank cell.
    std::array<CalendarDate, dayCells> dates_{};
    PaneStyle calendarStyle_;
    PaneStyle titleStyle_;   // the arrows and the title, on their pictures
    PaneStyle headingStyle_;
    PaneStyle dayStyle_;
    PaneStyle selectedDayStyle_;
};

} // namespace qm::shell
